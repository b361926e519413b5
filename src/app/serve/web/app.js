// The page: signs in, keeps the WebSocket to the user session, draws each
// screen it sends, and turns keys and clicks into the driver's actions.
import { accessKey, drawScreen, pendingType, sent, wire } from './draw.js';

const $ = (id) => document.getElementById(id);
const page = {
  socket: null,
  resume: sessionStorage.getItem('vltjc-resume'),
  pictures: new Map(),
  screen: null,
  waiting: false,  // an answer is due (to an action, or the next screen of a run)
  queued: [],      // actions made while waiting
  ended: false,
};
const MAX_ACTIONS = 16;

function status(text, problem = false) {
  $('status').textContent = text || '';
  $('status').classList.toggle('problem', problem);
}

function setBusy(busy) {
  document.body.dataset.busy = busy ? '1' : '0';
}

function send(message) {
  if (page.socket && page.socket.readyState === WebSocket.OPEN) page.socket.send(JSON.stringify(message));
}

// Actions go in order; those made while an answer is due follow with it.
function act(actions) {
  page.queued.push(...actions);
  flush();
}

function flush() {
  if (page.waiting || !page.queued.length) return;
  const actions = page.queued.splice(0, MAX_ACTIONS);
  page.pressed = actions.some((a) => a.action === 'press');
  page.waiting = true;
  setBusy(true);
  send({ type: 'act', actions });
  // Work that shows no window of its own may take a while: say so when it is long.
  clearTimeout(page.working);
  page.working = setTimeout(() => { if (page.waiting) status('Working\u2026'); }, 400);
}

// While the session works (a report runs and shows its progress), the page
// asks for each next screen as soon as it has drawn one; actions made
// meanwhile (Cancel) go out first.
function follow(screen) {
  if (page.waiting || page.queued.length || !screen.working || screen.finished) return;
  page.waiting = true;
  setBusy(true);
  send({ type: 'screen', after: screen.serial });
}

function activeWindow() {
  return page.screen && page.screen.active >= 0 ? page.screen.windows[page.screen.active] : null;
}

// A picture as the address of its bytes in the page: drawn from a short
// address, an icon in every row of a list costs no decoding of its data again.
function pictureAddress(file, data) {
  const [head, base64] = data.split(',', 2);
  const bytes = Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0));
  const old = page.pictures.get(file);
  if (old) URL.revokeObjectURL(old);
  page.pictures.set(file, URL.createObjectURL(new Blob([bytes], { type: head.slice(5).split(';')[0] })));
}

function showScreen(message) {
  for (const [file, data] of Object.entries(message.pictures || {})) pictureAddress(file, data);
  // A field that held OK back is shown when the person pressed OK, not when
  // Enter went through a drop list to OK (it moves on, as the window means).
  if (!page.pressed) for (const w of message.windows || []) w.heldBy = 0;
  page.screen = message;
  drawScreen($('desk'), message, page.pictures);
  document.body.dataset.screens = String(Number(document.body.dataset.screens) + 1);
  const top = activeWindow();
  document.title = top ? `${top.title} - Job Cost` : 'Job Cost';
  if (message.refused) status('Not done: ' + message.refused, true);
  else if (message.failure) status(message.failure, true);
  else if (message.help) status(`Help topic "${message.help.join('", "')}": no help viewer is installed.`);
  else if (top && top.heldBy && heldPrompt()) status(`Not saved: "${heldPrompt()}" holds OK back.`, true);
  else status(top ? '' : 'Working\u2026');
  if (message.finished) sessionEnded(message.failure ? 'The session stopped: ' + message.failure : 'The session has ended.');
}

// The prompt of the field that held the last OK press back, as drawn.
function heldPrompt() {
  const label = document.querySelector('.window.active label.holds-ok');
  return label ? label.textContent.trim() : '';
}

function sessionEnded(text) {
  page.ended = true;
  page.resume = null;
  sessionStorage.removeItem('vltjc-resume');
  $('ended-text').textContent = text;
  $('ended').hidden = false;
  $('files').hidden = true;
  setBusy(false);
}

function receive(message) {
  switch (message.type) {
    case 'signin':
      // The proxy signs people in: a refusal without a user name asks for one.
      page.resume = null;
      sessionStorage.removeItem('vltjc-resume');
      $('signin').hidden = false;
      if (page.askedWithName) $('signin-problem').textContent = message.refused;
      $('signin-user').focus();
      setBusy(false);
      break;
    case 'welcome':
      page.resume = message.resume;
      sessionStorage.setItem('vltjc-resume', message.resume);
      $('signin').hidden = true;
      $('ended').hidden = true;
      $('user').textContent = 'Signed in as ' + message.user;
      $('files').hidden = false;
      page.ended = false;
      break;
    case 'screen':
      page.waiting = false;
      clearTimeout(page.working);
      setBusy(false);
      showScreen(message);
      // Files the windows gave the person: fetched at once, each to be saved or viewed here.
      for (const offer of message.offers || []) send({ type: 'offer', number: offer.number });
      flush();
      follow(message);
      followFocus();
      break;
    case 'files':
      showFiles(message.files);
      break;
    case 'file':
      save(message.name, message.data);
      break;
    default:
      break;
  }
}

function connect() {
  setBusy(true);
  const socket = new WebSocket(`${location.protocol === 'https:' ? 'wss' : 'ws'}://${location.host}/ws`);
  page.socket = socket;
  socket.addEventListener('open', () => {
    page.askedWithName = false;
    send(page.resume ? { type: 'resume', id: page.resume } : { type: 'signin' });
  });
  socket.addEventListener('message', (event) => receive(JSON.parse(event.data)));
  socket.addEventListener('close', () => {
    page.waiting = false;
    if (page.ended) return;
    status('The connection was lost; connecting again\u2026', true);
    setTimeout(connect, 1000);
  });
}

$('signin').addEventListener('submit', (event) => {
  event.preventDefault();
  page.askedWithName = true;
  $('signin-problem').textContent = '';
  send({ type: 'signin', user: $('signin-user').value.trim() });
});

$('again').addEventListener('click', () => {
  $('ended').hidden = true;
  page.ended = false;
  if (page.socket) page.socket.close();
  connect();
});

// The window model hears where the person put the focus (a click or Tab into
// another control), once the session is idle: its Selected event runs, and a
// window that selects another control (a list's locator box hands the focus
// to its list) is followed by the next screen.
let toldFocus = null;
function followFocus() {
  const top = activeWindow();
  const node = document.activeElement;
  if (!top || page.waiting || page.queued.length || !node || !node.closest('.window.active')) return;
  const holder = node.closest('[data-use]');
  const c = holder && top.controls.find((x) => x.use === holder.dataset.use);
  if (!c || !c.enabled || !c.visible || !['entry', 'spin', 'text', 'dropcombo', 'droplist', 'check', 'radio'].includes(c.kind)) return;
  const focused = top.controls.find((x) => x.id === top.focus);
  // Told once while the window's focus stays where it was: a control the
  // window does not let take the focus is not asked about again and again.
  const said = `${top.serial}:${c.use}:${top.focus}`;
  if ((focused && focused.use === c.use) || toldFocus === said) return;
  toldFocus = said;
  act([{ action: 'focus', control: c.use }]);
}
// Each time the focus comes into a control it is told again: a click into a
// locator's box that handed the focus on before starts a new search.
$('desk').addEventListener('focusin', () => {
  toldFocus = null;
  followFocus();
});
// The desk never scrolls: a window fits it and scrolls inside itself, and a
// field the focus reaches is brought into view there, not by shifting the desk.
$('desk').addEventListener('scroll', () => { $('desk').scrollTop = 0; $('desk').scrollLeft = 0; });
wire($('desk'), act, status);

// ---- PDF files ------------------------------------------------------------

$('files').addEventListener('click', () => send({ type: 'files' }));
$('filelist-close').addEventListener('click', () => $('filelist').close());

// The company's PDFs, newest first, each with its date and size.
function showFiles(files) {
  const list = $('filenames');
  list.replaceChildren();
  if (!files.length) list.append(Object.assign(document.createElement('tr'), { textContent: 'No PDF files yet.' }));
  const when = new Intl.DateTimeFormat(undefined, { dateStyle: 'medium', timeStyle: 'short' });
  for (const file of files) {
    const row = document.createElement('tr');
    const cell = (text, className) => Object.assign(document.createElement('td'), { textContent: text, className });
    const button = Object.assign(document.createElement('button'), { type: 'button', textContent: 'Download' });
    button.addEventListener('click', () => send({ type: 'download', name: file.name }));
    const action = document.createElement('td');
    action.append(button);
    row.append(cell(file.name, 'name'), cell(when.format(new Date(file.modified * 1000)), 'date'), cell(sizeText(file.size), 'size'), action);
    list.append(row);
  }
  if (!$('filelist').open) $('filelist').showModal();
}

function sizeText(bytes) {
  if (bytes < 1024) return `${bytes} bytes`;
  if (bytes < 1024 * 1024) return `${Math.round(bytes / 1024)} KB`;
  return `${(bytes / 1024 / 1024).toFixed(1)} MB`;
}

function save(name, data) {
  const bytes = Uint8Array.from(atob(data), (ch) => ch.charCodeAt(0));
  const type = /\.pdf$/i.test(name) ? 'application/pdf' : 'application/octet-stream';
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = Object.assign(document.createElement('a'), { href: url, download: name });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

// ---- keys -----------------------------------------------------------------

const NAMES = { Escape: 'Esc', PageUp: 'PgUp', PageDown: 'PgDn', ArrowUp: 'Up', ArrowDown: 'Down', ArrowLeft: 'Left', ArrowRight: 'Right', ' ': 'Space' };
const LIST_KEYS = new Set(['Up', 'Down', 'PgUp', 'PgDn', 'Home', 'End', 'Enter', 'Insert', 'Delete', 'Ctrl+A']);
// Keys that move a drop list's choice; a combo keeps Home and End for its text.
const DROP_KEYS = new Set(['Up', 'Down', 'PgUp', 'PgDn', 'Home', 'End']);
const COMBO_KEYS = new Set(['Up', 'Down', 'PgUp', 'PgDn']);
// Typing on a list after this long a pause (in milliseconds) is a new search.
const LOCATOR_PAUSE = 1000;
let lastTyped = -Infinity;  // when a character was last typed anywhere on the desk
// Keys the window model gives a meaning in every window: help, spelling,
// the calculator, the field history, closing.
const WINDOW_KEYS = new Set(['F1', 'F7', 'Ctrl+K', "Ctrl+'", 'Esc']);

function keyName(event) {
  let key = NAMES[event.key] || event.key;
  if (['Control', 'Shift', 'Alt', 'Meta'].includes(key)) return null;
  if (key.length === 1) key = key.toUpperCase();
  const mods = (event.ctrlKey ? 'Ctrl+' : '') + (event.altKey ? 'Alt+' : '') + (event.shiftKey && key.length > 1 ? 'Shift+' : '');
  return mods + key;
}

// Keys a text field keeps for its own editing.
const EDIT_KEYS = new Set(['Space', 'Backspace', 'Delete', 'Left', 'Right', 'Home', 'End', 'Tab', 'Shift+Tab', 'Shift+Left', 'Shift+Right', 'Shift+Home', 'Shift+End', 'Ctrl+A', 'Ctrl+C', 'Ctrl+V', 'Ctrl+X', 'Ctrl+Z', 'Ctrl+Left', 'Ctrl+Right']);

function editing(target, name) {
  if (!target.matches || !target.matches('input,textarea,select')) return false;
  return name.length === 1 || EDIT_KEYS.has(name) || (target.tagName === 'TEXTAREA' && name === 'Enter');
}

function wantedByWindow(top, name) {
  if (WINDOW_KEYS.has(name) || /^F\d+$/.test(name)) return true;
  return top.controls.some((c) => (c.keys || []).includes(name) || (c.alerts || []).includes(name));
}

document.addEventListener('keydown', (event) => {
  const top = activeWindow();
  if (!top || $('filelist').open || !$('signin').hidden) return;
  const name = keyName(event);
  if (!name) return;
  const typedBefore = performance.now() - lastTyped;
  if (name.length === 1 && !event.ctrlKey && !event.altKey) lastTyped = performance.now();
  const target = event.target;
  const frame = target.closest ? target.closest('.window.active') : null;
  const use = frame && target.dataset ? target.dataset.use || '' : '';
  const before = [];
  const typed = pendingType(target);
  if (typed) before.push(typed);
  const told = () => { if (typed) sent(target); };

  // Alt+letter presses the button or picks the tab whose caption marks it.
  if (event.altKey && !event.ctrlKey && name.length === 5) {
    const letter = name.slice(4);
    const c = top.controls.find((x) => ['button', 'tab', 'check'].includes(x.kind) && x.visible && x.enabled && accessKey(x.text) === letter);
    if (c) {
      event.preventDefault();
      told();
      act([...before, c.kind === 'tab' ? { action: 'pickTab', control: c.use } : c.kind === 'check' ? { action: 'check', control: c.use, on: !c.checked } : { action: 'press', control: c.use }]);
      return;
    }
  }
  // A focused drop list takes the keys that move its choice; a field edited
  // in a list (Tab to its next cell) and any field that listens for a key
  // the page would keep get it from the window model.
  const own = use && top.controls.find((x) => x.use === use);
  const moves = own && (own.kind === 'droplist' ? DROP_KEYS : own.kind === 'dropcombo' ? COMBO_KEYS : null);
  if ((moves && moves.has(name)) || (own && name.length > 1 && (own.alerts || []).includes(name))) {
    event.preventDefault();
    told();
    act([...before, { action: 'key', key: name, control: use }]);
    return;
  }
  if (editing(target, name)) return;
  const inList = target.classList && target.classList.contains('list');
  let send = false;
  if (inList && (LIST_KEYS.has(name) || wantedByWindow(top, name))) send = true;
  else if (inList && name.length === 1 && !event.ctrlKey && !event.altKey) {
    // Typing on a list goes to its locator; after a pause it is a new
    // search, as if the locator's text had been selected.
    event.preventDefault();
    const fresh = typedBefore > LOCATOR_PAUSE;
    act([...(fresh ? [{ action: 'key', key: 'Ctrl+A', control: use }] : []), { action: 'type', control: use, text: event.key }]);
    return;
  } else if (name === 'Enter' && target.tagName !== 'TEXTAREA' && target.tagName !== 'BUTTON') send = true;
  else if (wantedByWindow(top, name)) send = true;
  if (!send) return;
  event.preventDefault();
  told();
  act([...before, { action: 'key', key: name, control: use }]);
});

connect();
