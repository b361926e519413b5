// The browser test of `vltjc serve`: Debian's chromium, headless, works a
// fresh demo company as two people would, typing with real key events,
// moving with Tab and the mouse, pressing buttons with an ordinary 100 ms
// click and turning the wheel over lists; after each save it reads the
// stored rows with sqlite3. It opens every entry of the main menu from one
// table of cases, drags rows and files as a person does, and checks that no
// file was ever opened on the server's desktop. Each step writes a
// screenshot into the screenshot folder; a failing step is named, with its
// screenshot.
//
//   node serve_test.mjs VLTJC CHROMIUM WORKFOLDER
//
// Exits 0 when every step passed, 1 when one failed.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

const [vltjc, chromium, workGiven] = process.argv.slice(2);
if (!vltjc || !chromium || !workGiven) {
  console.error('usage: node serve_test.mjs VLTJC CHROMIUM WORKFOLDER');
  process.exit(2);
}
// Absolute: the browser takes dropped files by full path, and the server names stored files so.
const work = resolve(workGiven);
const WAIT = 20000;
const shots = join(work, 'screenshots');
const company = join(work, 'company');
rmSync(work, { recursive: true, force: true });
mkdirSync(shots, { recursive: true });
execFileSync(vltjc, ['demo', company, '--jobs', '25'], { stdio: 'ignore' });
const database = join(company, 'company.db');
// A bigger company for a long run (a detail listing of every job), made
// while the other steps run: big enough that the run outlasts the steps that
// watch it and cancel it, however fast the report engine lays pages out.
const longRunCompany = join(work, 'long-run');
const longRunMade = new Promise((resolve, reject) => {
  const made = spawn(vltjc, ['demo', longRunCompany, '--jobs', '500'], { stdio: 'ignore' });
  made.on('exit', (code) => (code === 0 ? resolve() : reject(new Error(`vltjc demo exited with ${code}`))));
});
longRunMade.catch(() => {});  // awaited by its step

// ---- the server -------------------------------------------------------------

// The desktop's opener, as the server finds it on its PATH, leaves a mark
// when anything asks it to open a file: a browser session never should.
const opener = join(work, 'opener');
const openerMark = join(work, 'opener-ran');
mkdirSync(opener);
writeFileSync(join(opener, 'xdg-open'), `#!/bin/sh\necho "$@" >> '${openerMark}'\n`, { mode: 0o755 });
const serverEnv = { ...process.env, PATH: `${opener}:${process.env.PATH}` };
delete serverEnv.VLTJC_SHELL_OPEN;  // the opener is launched, not only noted
execFileSync('sh', ['-c', 'xdg-open probe'], { env: serverEnv });
if (!existsSync(openerMark)) throw new Error('the stand-in opener on the PATH leaves no mark');
rmSync(openerMark);

const server = spawn(vltjc, ['serve', company, '--port', '0', '--grace', '5'], { stdio: ['ignore', 'pipe', 'pipe'], env: serverEnv });
let serverLog = '';
server.stderr.on('data', (d) => { serverLog += d; });
// Each address signs one browser in; the server prints the next one.
let address = '';
let serverOut = '';
await new Promise((resolve, reject) => {
  server.stdout.on('data', (d) => {
    serverOut += d;
    const all = [...serverOut.matchAll(/opens? (http\S+)/g)];
    if (all.length) {
      address = all[all.length - 1][1];
      resolve();
    }
  });
  server.on('exit', (code) => reject(new Error(`vltjc serve exited (${code}): ${serverLog}`)));
  setTimeout(() => reject(new Error('vltjc serve printed no address')), WAIT);
});
async function nextAddress(used) {
  for (let i = 0; i < 100 && address === used; ++i) await new Promise((resolve) => setTimeout(resolve, 50));
  check(address !== used, 'the server printed no address for the next browser');
  return address;
}

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--no-first-run', '--window-size=1280,900'],
  defaultViewport: { width: 1280, height: 900 },
});

// ---- helpers ----------------------------------------------------------------

let stepNumber = 0;
async function step(name, pages, work) {
  ++stepNumber;
  const label = `${String(stepNumber).padStart(2, '0')}-${name.replace(/[^A-Za-z0-9]+/g, '-')}`;
  try {
    await work();
    for (const [who, page] of Object.entries(pages)) await page.screenshot({ path: join(shots, `${label}-${who}.png`) });
    console.log(`ok   ${stepNumber} ${name}`);
  } catch (error) {
    for (const [who, page] of Object.entries(pages))
      await page.screenshot({ path: join(shots, `${label}-${who}-FAILED.png`) }).catch(() => {});
    console.log(`FAIL ${stepNumber} ${name}: ${error.message}`);
    console.log(`     screenshots: ${join(shots, label)}-*-FAILED.png`);
    error.step = name;
    throw error;
  }
}

function check(condition, text) {
  if (!condition) throw new Error(text);
}

// Does `work` and waits for the screen it brings (the page is idle again).
async function settled(page, work) {
  const before = await page.evaluate(() => Number(document.body.dataset.screens));
  await work();
  await page.waitForFunction((n) => Number(document.body.dataset.screens) > n && document.body.dataset.busy === '0', { timeout: WAIT }, before);
}

const topTitle = (page) => page.evaluate(() => {
  const w = document.querySelector('.window.active .title');
  return w ? w.textContent : '';
});

async function waitForTitle(page, pattern) {
  await page.waitForFunction((source) => {
    const w = document.querySelector('.window.active .title');
    return w && new RegExp(source).test(w.textContent) && document.body.dataset.busy === '0';
  }, { timeout: WAIT }, pattern.source).catch(async () => {
    throw new Error(`waited for a window /${pattern.source}/; the top window is "${await topTitle(page)}"`);
  });
}

// Drags a file of the person's machine (made with `content`) onto the job
// form's Attachments tab, as the browser gets such a drag.
// Job Setup's job 100003, changed, on its Attachments tab, as a person gets there.
async function openAttachmentsOf100003(page) {
  await personPress(page, '?BrowseJCHeader');
  await waitForTitle(page, /^Job Setup$/);
  await pickRow(page, '100003', 'Job ID');
  await press(page, 'Change');
  await waitForTitle(page, /^Changing a Job +\(100003/);
  await perform(page, [{ tab: '?Tab11' }]);
}

async function dropFileOnAttachments(page, name, content) {
  const dropped = join(work, name);
  writeFileSync(dropped, content);
  const tab = await (await page.$('.window.active .tabpage[data-tab="?Tab11"]')).boundingBox();
  const at = { x: tab.x + tab.width / 2, y: tab.y + tab.height / 2 };
  const data = { items: [], files: [dropped], dragOperationsMask: 1 };
  await settled(page, async () => {
    await page.mouse.dragEnter(at, data);
    await page.mouse.dragOver(at, data);
    await page.mouse.drop(at, data);
  });
}

// A button of the active window by its caption as read.
async function press(page, text) {
  const handle = await page.evaluateHandle((wanted) => [...document.querySelectorAll('.window.active button')]
    .find((b) => b.textContent.replace(/\s+/g, ' ').trim() === wanted && !b.disabled), text);
  const button = handle.asElement();
  check(button, `the window "${await topTitle(page)}" has no enabled button "${text}"`);
  await settled(page, () => button.click());
}

async function typeInto(page, use, text) {
  const field = await page.$(`.window.active input[data-use="${use}"]`);
  check(field, `the window "${await topTitle(page)}" has no field ${use}`);
  await field.click({ clickCount: 3 });
  await field.press('Backspace');
  await field.type(text);
  await settled(page, () => page.keyboard.press('Tab'));
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The page has nothing under way: no answer due, and none for a while.
async function idle(page) {
  for (let quiet = 0; quiet < 3;) {
    await page.waitForFunction(() => document.body.dataset.busy === '0', { timeout: WAIT });
    await pause(60);
    quiet = (await page.evaluate(() => document.body.dataset.busy === '0')) ? quiet + 1 : 0;
  }
}

// An ordinary click: the mouse goes down on the element, stays 100 ms, comes up.
async function personClick(page, selector) {
  const handle = await page.$(selector);
  check(handle, `the window "${await topTitle(page)}" has nothing at ${selector}`);
  const box = await handle.boundingBox();
  check(box, `${selector} is not shown`);
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await pause(100);
  await page.mouse.up();
}

// A button of the active window by its use, pressed with an ordinary click.
async function personPress(page, use) {
  await personClick(page, `.window.active button[data-use="${use}"]`);
}

// What a person does in a window, one move at a time, as a browser sees it:
// { click: use } clicks into a field and selects its text (a triple click),
// { type: text } types key by key, { key: name } presses a key, { tab: use }
// picks a tab with the mouse.
async function perform(page, moves) {
  for (const move of moves) {
    if (move.click) await page.click(`.window.active [data-use="${move.click}"]`, { clickCount: 3 });
    if (move.tab) await personClick(page, `.window.active .tabs button[data-use="${move.tab}"]`);
    if (move.type) await page.keyboard.type(move.type, { delay: 30 });
    if (move.key) await page.keyboard.press(move.key);
    if (move.tab) await idle(page);
  }
}

function stored(sql, file = database) {
  return execFileSync('sqlite3', ['-separator', '|', file, sql], { encoding: 'utf8' }).trim();
}

// Another `vltjc serve`, of the company in `folder`: its address of the
// moment, the next one after a sign-in, and a stop as by Ctrl+C.
async function serveAnother(folder) {
  const child = spawn(vltjc, ['serve', folder, '--port', '0', '--grace', '2'], { stdio: ['ignore', 'pipe', 'pipe'] });
  const served = {
    address: '',
    log: '',
    async next(used) {
      for (let i = 0; i < 100 && served.address === used; ++i) await pause(50);
      check(served.address !== used, 'the server printed no address for the next browser');
    },
    stop: () => new Promise((resolve) => {
      if (child.exitCode !== null || child.signalCode !== null) return resolve();
      child.on('exit', resolve);
      child.kill('SIGINT');
    }),
  };
  let out = '';
  child.stderr.on('data', (d) => { served.log += d; });
  child.stdout.on('data', (d) => {
    out += d;
    const all = [...out.matchAll(/opens? (http\S+)/g)];
    if (all.length) served.address = all[all.length - 1][1];
  });
  for (let i = 0; i < 200 && !served.address && child.exitCode === null; ++i) await pause(50);
  check(served.address, `vltjc serve ${folder} printed no address: ${served.log}`);
  return served;
}

// Where an element stands against the page's viewport.
const shownWhole = (page, selector) => page.$eval(selector, (e) => {
  const r = e.getBoundingClientRect();
  return r.top >= 0 && r.left >= 0 && r.bottom <= window.innerHeight && r.right <= window.innerWidth;
});

// The texts of a list column, by its header.
async function listTexts(page, header) {
  const texts = await page.evaluate((wanted) => {
    const list = document.querySelector('.window.active .list');
    if (!list) return null;
    const k = [...list.querySelectorAll('thead th')].findIndex((th) => th.textContent.replace(/[\u25b2\u25bc]/g, '').trim() === wanted);
    if (k < 0) return null;
    return [...list.querySelectorAll('tbody tr')].map((tr) => tr.children[k].textContent.trim());
  }, header);
  check(texts, `the window "${await topTitle(page)}" has no list with a column "${header}"`);
  return texts;
}

async function pickRow(page, text, header) {
  const rows = await listTexts(page, header);
  const index = rows.indexOf(text);
  check(index >= 0, `the list has no row "${text}" (it shows ${rows.join(', ')})`);
  const row = `.window.active .list tbody tr:nth-child(${index + 1})`;
  if (!(await page.$eval(row, (tr) => tr.classList.contains('selected')))) await settled(page, () => page.click(row));
  return index + 1;
}

// The active window's list thumb: its place as drawn (pixels) and as told.
const thumbPlace = (page) => page.$eval('.window.active .scroller .thumb', (thumb) => {
  const track = thumb.parentElement.clientHeight;
  return {
    top: thumb.offsetTop, height: thumb.offsetHeight, track, room: track - thumb.offsetHeight,
    before: Number(thumb.dataset.before), total: Number(thumb.dataset.total), shown: Number(thumb.dataset.shown),
  };
});

const messageText = (page) => page.evaluate(() => {
  const t = document.querySelector('.window.active.message .text');
  return t ? t.textContent : '';
});

// Back to the window titled `title`: the top window is closed with its
// Cancel, Close or Exit button (Esc where it has none) and a question
// answered Yes, OK or Undo (pending values are not saved), as often as it takes.
async function backTo(page, title) {
  for (let i = 0; i < 8 && (await topTitle(page)) !== title; ++i) {
    const message = await page.$('.window.active.message');
    const uses = message ? ['?Yes', '?OK', '?Undo'] : ['?Cancel', '?Close', '?Exit'];
    let button = null;
    for (const use of uses) button = button || await page.$(`.window.active button[data-use="${use}"]:not([disabled])`);
    if (button) await settled(page, () => button.click());
    else await settled(page, () => page.keyboard.press('Escape'));
  }
  await waitForTitle(page, new RegExp(`^${title.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`));
}

// Files the page saves, as the person's browser would keep them.
const downloads = join(work, 'downloads');
async function allowDownloads(page) {
  mkdirSync(downloads, { recursive: true });
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
}
async function downloaded(name, test) {
  const file = join(downloads, name);
  for (let i = 0; i < 100 && !(existsSync(file) && test(readFileSync(file))); ++i) await pause(100);
  check(existsSync(file), `the browser was offered no file ${name}`);
  check(test(readFileSync(file)), `${name} does not hold what it should`);
}

// A file typed into the export dialog that opens at `use` and saved: the
// browser is offered it.
async function exportTo(page, use, name, test) {
  await personPress(page, use);
  await waitForTitle(page, /^Export Report$/);
  await typeInto(page, '?FileName', name);
  await press(page, 'Save');
  await downloaded(name, test);
}

// Signs in at the test's server, or at another one (serveAnother).
async function signIn(context, user, served = null) {
  const page = await context.newPage();
  const url = served ? served.address : address;
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  if (served) await served.next(url);
  else await nextAddress(url);
  await page.waitForSelector('#signin:not([hidden])', { timeout: WAIT });
  await page.type('#signin-user', user);
  await page.click('#signin button[type=submit]');
  await waitForTitle(page, /^Job Cost$/);
  return page;
}

// ---- the steps --------------------------------------------------------------

let failed = false;
try {
  const firstAddress = address;
  const first = await signIn(browser.defaultBrowserContext(), 'adm');
  const one = { adm: first };
  let jobId = '';
  let jobName = '';
  await step('sign in as adm: the user ID whatever its case', one, async () => {
    check((await first.$eval('#user', (e) => e.textContent)).includes('ADM'), 'the page does not say who signed in');
  });

  await step('a redraw keeps elements by key, typing not yet sent, the caret and the drop list choice, and leaves parts that stand as drawn untouched', one, async () => {
    const failures = await first.evaluate(async () => {
      const { kept, morph } = await import('/morph.js');
      const make = (html) => Object.assign(document.createElement('div'), { innerHTML: html });
      const live = make('<p data-key="a">A</p><input data-key="f" data-value="old"><input data-key="g" data-value="x">'
        + '<select data-key="s"><option>1</option><option selected>2</option></select><p data-key="b">B</p>');
      document.body.append(live);
      const [a, f, g, select, b] = live.children;
      f.value = 'typed';  // the person's typing, not sent
      g.value = 'x';  // as the session knows it
      g.focus();
      g.setSelectionRange(1, 1);
      morph(live, make('<p data-key="b">B2</p><p data-key="a">A</p><input data-key="f" data-value="new">'
        + '<input data-key="g" data-value="xyz"><select data-key="s"><option selected>1</option><option>2</option></select>'));
      const out = [];
      if (live.children[0] !== b || live.children[1] !== a) out.push('keyed elements were not kept in their new order');
      if (b.textContent !== 'B2') out.push('a kept element did not take its new text');
      if (live.children[2] !== f || f.value !== 'typed') out.push(`typing not sent was overwritten: "${f.value}"`);
      if (g.value !== 'xyz' || document.activeElement !== g || g.selectionStart !== 1) out.push('the focused field lost its focus or caret');
      if (select.selectedIndex !== 0) out.push('the drop list did not take its new choice');
      live.remove();

      // Placeholders: the live element of their key stays, unvisited, and
      // takes its patch; one whose key has no live element is drawn.
      const rows = make('<p data-key="1">one</p><p data-key="2">two</p><p data-key="3">three</p>');
      document.body.append(rows);
      const [, two, three] = rows.children;
      const drawn = (key, text) => () => {
        const p = Object.assign(document.createElement('p'), { textContent: text });
        p.dataset.key = key;
        return p;
      };
      const page = document.createElement('div');
      page.append(kept('2', drawn('2', 'drawn again'), (p) => { p.dataset.row = '1'; }), kept('3', drawn('3', 'drawn again')), kept('4', drawn('4', 'four')));
      morph(rows, page);
      const texts = [...rows.children].map((p) => p.textContent).join(',');
      if (texts !== 'two,three,four') out.push(`placeholders gave ${texts}`);
      if (rows.children[0] !== two || rows.children[1] !== three) out.push('the elements kept by placeholders were replaced');
      if (two.dataset.row !== '1' || three.dataset.row !== undefined) out.push('a placeholder\'s patch went astray');
      if (rows.querySelector('x-kept')) out.push('a placeholder was left in the document');
      rows.remove();

      // What the person changed in the page gives way to the session's answer
      // even when the answer is the screen drawn before (the change refused).
      const { drawScreen, sent, wire } = await import('/draw.js');
      const desk = document.createElement('main');
      document.body.append(desk);
      wire(desk, () => {});
      const screen = {
        active: 0,
        windows: [{ kind: 'window', title: 'Refusing', serial: 1e9, focus: 1, selections: 0, controls: [
          { id: 1, kind: 'entry', use: '?Name', text: 'Stored', parent: 0, visible: true, enabled: true },
          { id: 2, kind: 'check', use: '?Flag', text: 'Flag', checked: false, parent: 0, visible: true, enabled: true }] }],
      };
      drawScreen(desk, screen, new Map());
      const name = desk.querySelector('input[data-use="?Name"]');
      const flag = desk.querySelector('input[data-use="?Flag"]');
      name.value = 'Typed';
      name.dispatchEvent(new Event('input', { bubbles: true }));
      sent(name);
      flag.click();
      drawScreen(desk, JSON.parse(JSON.stringify(screen)), new Map());
      if (name.value !== 'Stored') out.push(`a refused typing stayed in the field: "${name.value}"`);
      if (flag.checked) out.push('a refused check stayed checked');
      desk.remove();
      return out;
    });
    check(!failures.length, failures.join('; '));
  });

  await step('the start address signs in one browser only', one, async () => {
    const other = await (await browser.createBrowserContext()).newPage();
    const answer = await other.goto(firstAddress, { waitUntil: 'domcontentloaded' });
    check(answer.status() === 403, `the used address answered ${answer.status()}`);
    check(/has been used/.test(await other.evaluate(() => document.body.textContent)), 'the refusal does not say the address was used');
    await other.close();
  });

  await step('open the job list', one, async () => {
    await press(first, 'Job Setup');
    await waitForTitle(first, /^Job Setup$/);
    const ids = await listTexts(first, 'Job ID');
    check(ids.length > 0, 'the job list shows no jobs');
    jobId = ids[0];
    jobName = (await listTexts(first, 'Job Name'))[0];
  });

  await step('the wheel scrolls the job list to the jobs past its first page', one, async () => {
    const list = '.window.active .list';
    check(!(await listTexts(first, 'Job ID')).includes('100025'), 'the first page already shows the last job');
    check(await first.$('.window.active .list-frame .scroller .thumb'), 'the list shows no scrollbar');
    const box = await (await first.$(list)).boundingBox();
    await first.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    for (let notch = 0; notch < 10; ++notch) {
      await first.mouse.wheel({ deltaY: 100 });
      await pause(30);
    }
    await idle(first);
    const ids = await listTexts(first, 'Job ID');
    check(ids.includes('100025'), `after the wheel the list shows ${ids[0]} to ${ids[ids.length - 1]}`);
    // The thumb stands where the page stands among all the stored jobs.
    const all = stored('select JobID from JCHeader order by JobID').split('\n');
    const thumb = await thumbPlace(first);
    check(thumb.total === all.length && thumb.before === all.indexOf(ids[0]),
      `the thumb says ${thumb.before} of ${thumb.total} before the page; the page starts at job ${all.indexOf(ids[0]) + 1} of ${all.length}`);
    check(Math.abs(thumb.top - thumb.room * (thumb.before / (thumb.total - thumb.shown))) <= 2 && thumb.top > 0,
      `the thumb is ${thumb.top}px down a track of ${thumb.room}px spare for ${thumb.before} of ${thumb.total - thumb.shown} rows`);
    check(Math.abs(thumb.height - thumb.track * (thumb.shown / thumb.total)) <= 2, `the thumb is ${thumb.height}px of ${thumb.track}px for ${thumb.shown} of ${thumb.total} rows`);
    for (let notch = 0; notch < 10; ++notch) await first.mouse.wheel({ deltaY: -100 });
    await idle(first);
    check((await listTexts(first, 'Job ID')).includes(jobId), 'the wheel does not bring the first job back');
  });

  await step('dragging the scrollbar\'s thumb to a place moves the list there', one, async () => {
    const all = stored('select JobID from JCHeader order by JobID').split('\n');
    const start = await thumbPlace(first);
    check(start.before === 0, `the list does not start at its first job: ${start.before} before it`);
    const thumb = await (await first.$('.window.active .scroller .thumb')).boundingBox();
    await first.mouse.move(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2);
    await first.mouse.down();
    await first.mouse.move(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2 + start.room / 2, { steps: 8 });
    await first.mouse.up();
    await idle(first);
    const wanted = Math.round(((start.top + start.room / 2) / start.room) * (start.total - start.shown));
    const first_ = (await listTexts(first, 'Job ID'))[0];
    check(first_ === all[wanted], `dragged half way the list starts at ${first_}, not ${all[wanted]}`);
    check((await thumbPlace(first)).before === wanted, 'the thumb does not stand where the list went');
    await first.focus('.window.active .list');
    await settled(first, () => first.keyboard.press('Home'));
  });

  await step('the locator box takes typing and moves the highlight', one, async () => {
    await first.click('.window.active input[data-use="?JobLocator"]');
    await idle(first);
    await first.keyboard.type('100014', { delay: 40 });
    await idle(first);
    const shown = await first.$eval('.window.active input[data-use="?JobLocator"]', (e) => e.value);
    check(shown === '100014', `the locator box shows "${shown}"`);
    const highlighted = await first.$eval('.window.active .list tr.selected td:nth-child(2)', (e) => e.textContent);
    check(highlighted === '100014', `the highlight is on ${highlighted}`);
    await settled(first, () => first.keyboard.press('Enter'));
    await waitForTitle(first, /^Changing a Job +\(100014/);
    await personPress(first, '?Cancel');
    await waitForTitle(first, /^Job Setup$/);
    await first.focus('.window.active .list');
    await settled(first, () => first.keyboard.press('Home'));
  });

  await step('open a job', one, async () => {
    await pickRow(first, jobId, 'Job ID');
    await press(first, 'Change');
    await waitForTitle(first, /^Changing a Job/);
  });

  const newName = 'Renamed in the browser';
  await step('the calculator key opens the calculator and Esc closes it', one, async () => {
    await first.click('.window.active input[data-use="?JCH:JobName"]');
    await settled(first, () => first.keyboard.down('Control').then(() => first.keyboard.press('K')).then(() => first.keyboard.up('Control')));
    await waitForTitle(first, /^Calculator$/);
    await settled(first, () => first.keyboard.press('Escape'));
    await waitForTitle(first, /^Changing a Job/);
  });

  await step('change its name and save', one, async () => {
    await typeInto(first, '?JCH:JobName', newName);
    await press(first, 'OK');
    await waitForTitle(first, /^Job Setup$/);
  });

  await step('see the change in the list', one, async () => {
    const names = await listTexts(first, 'Job Name');
    check(names.includes(newName), `the list shows ${names.join(', ')}, not "${newName}" (was "${jobName}")`);
  });

  await step('a right click on the highlighted job opens its popup menu', one, async () => {
    await pickRow(first, jobId, 'Job ID');
    await settled(first, () => first.click('.window.active .list tbody tr.selected td:nth-child(2)', { button: 'right' }));
    const items = await first.$$eval('.window.active.menu button', (buttons) => buttons.map((b) => b.textContent.trim()));
    check(items.length > 0, `no popup menu opened; the top window is "${await topTitle(first)}"`);
    await first.screenshot({ path: join(shots, `${String(stepNumber).padStart(2, '0')}-the-popup-menu-adm.png`) });
    await settled(first, () => first.keyboard.press('Escape'));
    await waitForTitle(first, /^Job Setup$/);
  });

  await step('a duplicate job ID gets the warning', one, async () => {
    await press(first, 'Insert');
    await waitForTitle(first, /^Adding a Job/);
    if ((await first.$('.window.active.message'))) await press(first, 'OK');
    await typeInto(first, '?JCH:JobID', jobId);
    await waitForTitle(first, /^Duplicate Job Number Entered$/);
    check((await messageText(first)).includes(`Job ${jobId} already exists`), `the warning says "${await messageText(first)}"`);
    await press(first, 'OK');
    await settled(first, () => first.keyboard.press('Escape'));
    await waitForTitle(first, /^Job Setup$/);
  });

  // Typing as a person does, in the forms that lose typing first: each case
  // opens its form from the job list, types, moves with Tab and the mouse,
  // presses OK with an ordinary click and reads what was stored.
  const forms = [
    {
      name: 'the job form keeps typing across a click, Tab and a click on OK',
      open: async (page) => {
        await pickRow(page, '100007', 'Job ID');
        await personPress(page, '?Change');
        await waitForTitle(page, /^Changing a Job +\(100007/);
      },
      moves: [{ click: '?JCH:JobName' }, { type: 'Typed By A Person' }, { click: '?JCH:CustomerContact' }, { type: 'Pat Lee' },
        { key: 'Tab' }, { type: '125000' }],
      fits: true,
      back: /^Job Setup$/,
      sql: "select JobName, CustomerContact, EstimatedSalesPrice from JCHeader where JobID = '100007'",
      stored: 'Typed By A Person|Pat Lee|12500000',
    },
    {
      name: 'the budget-line form keeps typing across a click into the next field',
      open: async (page) => {
        await pickRow(page, '100001', 'Job ID');
        await personPress(page, '?Change');
        await waitForTitle(page, /^Changing a Job +\(100001/);
        await perform(page, [{ tab: '?Tab2' }]);
        await personPress(page, '?CHANGE:3');
        await waitForTitle(page, /^Changing a Cost Code Budget/);
      },
      moves: [{ click: '?JCC:BillingCode' }, { type: 'BC-7' }, { click: '?JCC:OriginalBudget' }, { type: '1500' }],
      fits: true,
      back: /^Changing a Job +\(100001/,
      after: async (page) => {
        await personPress(page, '?OK');
        await waitForTitle(page, /^Job Setup$/);
      },
      sql: "select BillingCode, OriginalBudget from JCCost where JobID = '100001' and CostCode = '013110' and CostType = 'G'",
      stored: 'BC-7|150000',
    },
    {
      name: 'a definition form keeps typing across Tab, a tab and a click',
      open: async (page) => {
        await personPress(page, '?Close');
        await waitForTitle(page, /^Job Cost$/);
        await personPress(page, '?BrowseJCAnalysisLimits');
        await waitForTitle(page, /^Job Analysis Reports$/);
        await personPress(page, '?Change');
        await waitForTitle(page, /^Changing/);
      },
      moves: [{ click: '?JCL:ReportTitle' }, { type: 'Typed Title' }, { key: 'Tab' }, { tab: '?Special' },
        { click: '?JCL:CTDEXCEPTION' }, { type: '2500' }],
      back: /^Job Analysis Reports$/,
      after: async (page) => {
        await settled(page, () => page.keyboard.press('Escape'));
        await waitForTitle(page, /^Job Cost$/);
        await press(page, 'Job Setup');
        await waitForTitle(page, /^Job Setup$/);
      },
      sql: "select ReportTitle, CTDEXCEPTION from JCLimits where ReportTitle like 'Typed%' or CTDEXCEPTION = 250000",
      stored: 'Typed Title|250000',
    },
  ];
  for (const form of forms) {
    await step(form.name, one, async () => {
      await form.open(first);
      await idle(first);
      if (form.fits) {
        check(await shownWhole(first, '.window.active'), `the window "${await topTitle(first)}" reaches past the page`);
        check(await shownWhole(first, '.window.active button[data-use="?OK"]'), 'OK is not in view');
      }
      await perform(first, form.moves);
      await personPress(first, '?OK');
      await waitForTitle(first, form.back);
      const saved = stored(form.sql);
      check(saved === form.stored, `stored "${saved}", typed "${form.stored}"`);
      if (form.after) await form.after(first);
    });
  }

  await step('the budget-line form draws its Budget grid, each heading over its column, and a cell stores its own field', one, async () => {
    await pickRow(first, '100001', 'Job ID');
    await personPress(first, '?Change');
    await waitForTitle(first, /^Changing a Job +\(100001/);
    await perform(first, [{ tab: '?Tab2' }]);
    await personPress(first, '?CHANGE:3');
    await waitForTitle(first, /^Changing a Cost Code Budget/);
    await idle(first);
    const layout = await first.evaluate(() => {
      const w = document.querySelector('.window.active');
      const box = (e) => e.getBoundingClientRect();
      const prompt = (group, text) => [...w.querySelectorAll(`fieldset [data-use]`)]
        .find((e) => e.tagName === 'LABEL' && e.textContent.trim() === text && e.closest('fieldset').querySelector('legend').textContent === group);
      const field = (use) => w.querySelector(`input[data-use="${use}"]`);
      const out = [];
      const columns = { Quantity: ['?JCC:OriginalUnitBudget', '?JCC:ChangeOrderUnits', '?JCC:CurrentUnitBudget'],
        'Unit Name': ['?JCC:UnitName'], 'Unit Cost': ['?JCC:UnitCost'], Amount: ['?JCC:OriginalBudget', '?JCC:ChangeOrders', '?JCC:CurrentBudget'] };
      for (const [head, uses] of Object.entries(columns)) {
        const h = prompt('Budget', head);
        if (!h) { out.push(`no heading "${head}"`); continue; }
        for (const use of uses) {
          const f = field(use);
          const a = box(h);
          const b = f && box(f);
          if (!b || a.bottom > b.top || a.left < b.left - 2 || a.right > b.right + 2) out.push(`"${head}" is not over ${use}`);
        }
      }
      const rows = { Original: '?JCC:OriginalUnitBudget', 'Change Orders': '?JCC:ChangeOrderUnits', Current: '?JCC:CurrentUnitBudget' };
      for (const [head, use] of Object.entries(rows)) {
        const a = box(prompt('Budget', head));
        const b = box(field(use));
        const middle = (b.top + b.bottom) / 2;
        if (!(a.right <= b.left && a.top <= middle && middle <= a.bottom)) out.push(`"${head}" is not before ${use}`);
      }
      for (const [use, text] of [['?JCC:Description', 'Description'], ['?JCC:VendorNo', 'Vendor']]) {
        const row = field(use).closest('.field');
        const label = row && row.querySelector('label.prompt');
        if (!label || label.textContent.trim() !== text) out.push(`${use} has no prompt "${text}"`);
      }
      return out;
    });
    check(!layout.length, layout.join('; '));
    // The cell a person finds under "Quantity" on the "Change Orders" row, by where it is drawn.
    const cell = await first.evaluate(() => {
      const w = document.querySelector('.window.active');
      const label = (text) => [...w.querySelectorAll('fieldset .grid label')].find((e) => e.textContent.trim() === text && e.closest('fieldset').querySelector('legend').textContent === 'Budget');
      const column = label('Quantity').getBoundingClientRect();
      const row = label('Change Orders').getBoundingClientRect();
      const x = (column.left + column.right) / 2;
      const y = (row.top + row.bottom) / 2;
      const found = [...w.querySelectorAll('fieldset .grid input')].find((e) => {
        const r = e.getBoundingClientRect();
        return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
      });
      return found ? found.dataset.use : '';
    });
    check(cell, 'no field stands under "Quantity" on the "Change Orders" row');
    await perform(first, [{ click: cell }, { type: '42' }, { key: 'Tab' }]);
    await idle(first);
    await personPress(first, '?OK');
    await waitForTitle(first, /^Changing a Job +\(100001/);
    const saved = stored("select ChangeOrderUnits from JCCost where JobID = '100001' and CostCode = '013110' and CostType = 'G'");
    check(saved === '4200', `typed 42 under Quantity on the Change Orders row; stored change-order units ${saved}`);
    await personPress(first, '?OK');
    await waitForTitle(first, /^Job Setup$/);
  });

  // Two people: ADM holds a job for change; ACC is told it is in use.
  const second = await signIn(await browser.createBrowserContext(), 'ACC');
  const both = { adm: first, acc: second };
  await step('a second browser signs in as ACC and opens the job list', both, async () => {
    await press(second, 'Job Setup');
    await waitForTitle(second, /^Job Setup$/);
  });

  await step('ADM holds a job for change', both, async () => {
    await pickRow(first, jobId, 'Job ID');
    await press(first, 'Change');
    await waitForTitle(first, /^Changing a Job/);
  });

  await step('ACC gets the held-record warning', both, async () => {
    await pickRow(second, jobId, 'Job ID');
    await press(second, 'Change');
    check(await second.$('.window.active.message'), `ACC's top window is "${await topTitle(second)}", not a warning`);
    const said = `${await topTitle(second)}: ${await messageText(second)}`;
    check(/Record Retrieval Error|in use|held|not available/i.test(said), `the warning says "${said}"`);
    await press(second, 'OK');
    await waitForTitle(second, /^Job Setup$/);
  });

  await step('ADM closes the job and ACC can open it', both, async () => {
    await press(first, 'Cancel');
    await waitForTitle(first, /^Job Setup$/);
    await press(second, 'Change');
    await waitForTitle(second, /^Changing a Job/);
    await press(second, 'Cancel');
    await waitForTitle(second, /^Job Setup$/);
  });

  await step('print the Cost vs Budget definition to the previewer', one, async () => {
    await settled(first, () => first.keyboard.press('Escape'));
    await waitForTitle(first, /^Job Cost$/);
    await press(first, 'Job Analysis Reports');
    await waitForTitle(first, /^Job Analysis Reports$/);
    await pickRow(first, 'Cost vs Budget - All Jobs', 'Report Title');
    await press(first, 'Print');
    // Titled with the report's own title, as its pages print it.
    await waitForTitle(first, /^Print Preview - Cost vs Budget Job Cost Analysis$/);
  });

  await step('see page 1', one, async () => {
    const pageOf = await first.$eval('.window.active [data-use="?PageOf"]', (e) => e.textContent);
    check(/^Page 1 of \d+$/.test(pageOf), `the previewer says "${pageOf}"`);
    await first.waitForFunction(() => {
      const img = document.querySelector('.window.active .image img');
      return img && img.complete && img.naturalWidth > 300;
    }, { timeout: WAIT });
  });

  await step('make the PDF through the file dialog, confined to the company folder', one, async () => {
    await press(first, 'Generate PDF File');
    await waitForTitle(first, /^PDF File Name and Location$/);
    const said = await first.$$eval('.window.active [data-kind="string"]', (all) => all.map((e) => e.textContent).join(' | '));
    check(/Folder: Company folder/.test(said) && /PDF Files \(\*\.pdf\)/.test(said), `the file dialog shows ${said}`);
    check(!said.includes(company), 'the file dialog shows the server\'s path');
    await typeInto(first, '?FileName', '../outside.pdf');
    const status = await first.$eval('#status', (e) => e.textContent);
    check(/outside the company folder/.test(status), `a name outside the company was not refused: the page says "${status}"`);
    await typeInto(first, '?FileName', 'Cost vs Budget.pdf');
    await press(first, 'Save');
    await waitForTitle(first, /^View PDF\?$/);
    await press(first, 'No');
    await waitForTitle(first, /^Job Analysis Reports$/);
  });

  await step('download the PDF', one, async () => {
    await allowDownloads(first);
    await first.click('#files');
    await first.waitForSelector('#filelist[open] tr', { timeout: WAIT });
    const rows = await first.$$eval('#filenames tr', (items) => items.map((tr) => [...tr.children].map((td) => td.textContent)));
    check(rows.length && rows[0][0] === 'Cost vs Budget.pdf', `the newest PDF is not first: ${rows.map((r) => r[0]).join(', ')}`);
    check(/\d/.test(rows[0][1]) && /(bytes|KB|MB)$/.test(rows[0][2]), `the PDF shows no date or size: ${rows[0].join(' | ')}`);
    const closeTop = await first.$eval('#filelist-close', (b) => b.getBoundingClientRect().top);
    const listTop = await first.$eval('#filenames', (b) => b.getBoundingClientRect().top);
    check(closeTop < listTop, 'Close is not above the list');
    await first.click('#filenames tr:nth-child(1) button');
    const file = join(downloads, 'Cost vs Budget.pdf');
    for (let i = 0; i < 100 && !(existsSync(file) && readFileSync(file).subarray(0, 5).toString() === '%PDF-'); ++i)
      await new Promise((resolve) => setTimeout(resolve, 100));
    check(existsSync(file) && readFileSync(file).subarray(0, 5).toString() === '%PDF-', 'no PDF was downloaded');
    await first.click('#filelist-close');
  });

  await longRunMade;
  stored(`update JCLimits set SELECTEDJOBS = 0, ReportTitle = 'Detail Listing - Every Job'
          where ReportTitle = 'Detail Listing - First Three Jobs'`, join(longRunCompany, 'company.db'));
  const longServer = await serveAnother(longRunCompany);
  try {
    const runner = await signIn(await browser.createBrowserContext(), 'adm', longServer);
    const bystander = await signIn(await browser.createBrowserContext(), 'acc', longServer);
    const both = { adm: runner, acc: bystander };
    const filesBefore = readdirSync(longRunCompany).sort().join(', ');
    await step('a detail listing of every job shows its progress while it works; another session answers meanwhile', both, async () => {
      await press(runner, 'Job Cost Detail Listings');
      await waitForTitle(runner, /^Job Cost Detail Listing$/);
      await pickRow(runner, 'Detail Listing - Every Job', 'Report Title');
      // Each screen the page draws during the run: when, and the count it shows.
      await runner.evaluate(() => {
        window.runSeen = [];
        new MutationObserver(() => {
          const w = document.querySelector('.window.active');
          const m = w && /(\d+) of (\d+) records processed/.exec(w.textContent);
          if (m) window.runSeen.push({ at: performance.now(), done: Number(m[1]), total: Number(m[2]), bar: !!w.querySelector('progress') });
        }).observe(document.body, { attributes: true, attributeFilter: ['data-screens'] });
      });
      // Not press(): its answer is the run's first screen, and the page stays busy while the run works.
      await runner.click('.window.active button[data-use="?Print"]');
      await runner.waitForFunction(() => new Set(window.runSeen.map((s) => s.done)).size >= 4, { timeout: WAIT });
      await runner.screenshot({ path: join(shots, `${String(stepNumber).padStart(2, '0')}-the-run-at-work-adm.png`) });
      await press(bystander, 'Job Setup');
      await waitForTitle(bystander, /^Job Setup$/);
      const seen = await runner.evaluate(() => window.runSeen);
      check(seen.every((s) => s.bar), 'the progress window shows no bar');
      check(seen.every((s, i) => i === 0 || s.done >= seen[i - 1].done), `the count went back: ${seen.map((s) => s.done).join(', ')}`);
      const last = seen[seen.length - 1];
      check(last.done < last.total, `the run ended before Cancel (${last.done} of ${last.total})`);
      check(await runner.evaluate(() => /records processed/.test(document.querySelector('.window.active').textContent)),
        'the run is no longer shown while the other session works');
      const span = (last.at - seen[0].at) / 1000;
      console.log(`     the page drew ${seen.length - 1} screens of the run in ${span.toFixed(2)} s (${((seen.length - 1) / span).toFixed(1)} a second)`);
    });

    await step('Cancel stops the run after the frame\'s questions, and nothing is written', both, async () => {
      await press(runner, 'Cancel');
      check(await messageText(runner) === 'Are you sure you want to CANCEL this Report?', `the question is "${await messageText(runner)}"`);
      await press(runner, 'Yes');
      check(/Preview Report generated so far\?/.test(await messageText(runner)), `the question is "${await messageText(runner)}"`);
      const asked = Date.now();
      await press(runner, 'No');
      await waitForTitle(runner, /^Job Cost Detail Listing$/);
      console.log(`     the run ended ${Date.now() - asked} ms after the last answer`);
      const filesAfter = readdirSync(longRunCompany).sort().join(', ');
      check(filesAfter === filesBefore, `the company folder held ${filesBefore} and now holds ${filesAfter}`);
    });
  } finally {
    await longServer.stop();
  }

  // ---- every entry of the main menu ------------------------------------------

  // Each entry: the window it opens and, where the entry has one, its main
  // action. A definitions list makes a definition and saves it (the stored
  // row read back); some print it to the previewer and export it; each
  // designed form opens its layout in the designer, the job listing's also
  // printed; files the windows give the person arrive as downloads.
  const definition = (table, field) => async (page, title) => {
    const made = `Browser ${title}`.slice(0, 40);
    await press(page, 'Insert');
    await waitForTitle(page, /^Adding/);
    await typeInto(page, `?${field}:ReportTitle`, made);
    await personPress(page, '?OK');
    await waitForTitle(page, new RegExp(`^${title.replace('/', '\\/')}$`));
    const rows = stored(`select count(*) from ${table} where ReportTitle = '${made.replace(/'/g, "''")}'`);
    check(rows === '1', `${rows} rows saved with the title "${made}"`);
    return made;
  };
  const printed = (save) => async (page, title) => {
    const made = await save(page, title);
    await pickRow(page, made, 'Report Title');
    await press(page, 'Print');
    await waitForTitle(page, /Print Preview/);
    const pageOf = await page.$eval('.window.active [data-use="?PageOf"]', (e) => e.textContent);
    check(/^Page 1 of \d+$/.test(pageOf), `the previewer says "${pageOf}"`);
    return made;
  };
  const jcl = definition('JCLimits', 'JCL');
  const menu = [
    { entry: '?BrowseJCHeader', title: 'Job Setup',
      action: (page) => exportTo(page, '?SendTo', 'Job list.txt', (bytes) => bytes.includes('100001')) },
    { entry: '?BrowseJCCode', title: 'Cost Codes' },
    { entry: '?CloseJobBrowse', title: 'Job Closing' },
    { entry: '?BrowseFieldReport', title: 'Field Reports' },
    { entry: '?BrowseCPSJob', title: 'Critical Path Scheduling Job Selection' },
    { entry: '?BrowseJobParameters', title: 'Change Settings for Bonding Report Printing' },
    { entry: '?ResetPriorYear', title: 'Reset Prior Year Figures' },
    { entry: '?BrowsePRWageRate', title: 'Lookup Wage Rate Tables',
      action: (page) => exportTo(page, '?SENDTO', 'Wage rates.txt', (bytes) => /\b1000\d\d\b/.test(bytes.toString())) },
    { entry: '?BrowseJCAnalysisLimits', title: 'Job Analysis Reports',
      action: async (page, title) => {
        await printed(jcl)(page, title);
        await exportTo(page, '?ExportThisReport', 'Analysis.txt', (bytes) => bytes.includes('Report Parameters:'));
      } },
    { entry: '?BrowseJCSummaryLimits', title: 'Job Summary Reports', action: printed(jcl) },
    { entry: '?BrowseJCUnitLimits', title: 'Unit Price Report', action: jcl },
    { entry: '?BrowseJCDetailLimits', title: 'Job Cost Detail Listing', action: jcl },
    { entry: '?BrowseJCBondingLimits', title: 'Financial Status / Bonding Report', action: jcl },
    { entry: '?BrowseCPSLimits', title: 'Critical Path Scheduling Reports', action: jcl },
    { entry: '?BrowseChangeOrderListLimits', title: 'Change Order Listing', action: jcl },
    { entry: '?BrowseFieldReportLimits', title: 'Field Report Worksheet Printing', action: jcl },
    { entry: '?BrowseJobListLimits', title: 'Job Listing', action: printed(jcl) },
    { entry: '?BrowseJCCodeListLimits', title: 'Code Dictionary Listing', action: printed(jcl) },
    { entry: '?BrowseJobTotalsByClassLimits', title: 'Job Totals by Classification', action: jcl },
    { entry: '?BrowseEquipmentUsageByJobLimits', title: 'Equipment Usage by Job', action: jcl },
    { entry: '?BrowseUniversalReportLimits', title: 'Universal Job Reports', action: definition('APLimits', 'APL') },
    ...[['?PrintChangeOrdersDW', 'Change Order Listing', 'change_orders.form'],
      ['?PrintCodeListDW', 'Cost Code Listing', 'cost_code_list.form'],
      ['?PrintJCAnalysis', 'Job Cost Analysis', 'budget_line_analysis.form'],
      ['?PrintJCDetailDW', 'Job Cost Detail', 'job_cost_detail.form'],
      ['?PrintJobListDW', 'Job Listing', 'job_list.form'],
      ['?PrintJCSummaryDW', 'Job Cost Summary', 'job_cost_summary.form'],
      ['?PrintOwnerChangeOrderDW', 'Owner Change Order', 'owner_change_order.form'],
      ['?PrintSubChangeOrderDW', 'Subcontract Change Order', 'subcontract_change_order.form'],
      ['?PrintSubcontractDW', 'Subcontract', 'subcontract.form']].map(([entry, title, form]) => ({
      entry, title,
      action: async (page) => {
        await pickRow(page, form, 'File');
        if (form === 'job_list.form') {
          await press(page, 'Print');
          if ((await topTitle(page)) === 'Print preview') await press(page, 'Yes');  // to the screen
          await waitForTitle(page, /Print Preview/);
          await backTo(page, title);
        }
        await press(page, 'Design');
        await waitForTitle(page, /^Report Designer - /);
        await backTo(page, title);
      },
    })),
  ];
  await step('the menu offers every entry of the table, enabled for adm', one, async () => {
    await backTo(first, 'Job Cost');
    const offered = await first.$$eval('.window.active button[data-use]', (all) => all.filter((b) => !b.disabled).map((b) => b.dataset.use));
    check(offered.length === menu.length && menu.every((c) => offered.includes(c.entry)),
      `the menu offers ${offered.join(', ')}`);
  });
  await allowDownloads(first);
  for (const c of menu) {
    await step(`menu: ${c.entry.slice(1)} opens "${c.title}"${c.action ? ' and does its main action' : ''}`, one, async () => {
      await personPress(first, c.entry);
      await waitForTitle(first, new RegExp(`^${c.title.replace('/', '\\/')}$`));
      if (c.action) await c.action(first, c.title);
      await backTo(first, 'Job Cost');
    });
  }

  await step('a PDF the previewer made is offered to the browser when the person views it', one, async () => {
    await personPress(first, '?BrowseJCAnalysisLimits');
    await waitForTitle(first, /^Job Analysis Reports$/);
    await pickRow(first, 'Cost vs Budget - All Jobs', 'Report Title');
    await press(first, 'Print');
    await waitForTitle(first, /Print Preview/);
    await press(first, 'Generate PDF File');
    await waitForTitle(first, /^PDF File Name and Location$/);
    await typeInto(first, '?FileName', 'Viewed.pdf');
    await press(first, 'Save');
    await waitForTitle(first, /^View PDF\?$/);
    await press(first, 'Yes');
    await downloaded('Viewed.pdf', (bytes) => bytes.subarray(0, 5).toString() === '%PDF-');
    await backTo(first, 'Job Cost');
  });

  // ---- drops -------------------------------------------------------------------

  await step('a file dropped on the Attachments tab is stored as Insert stores it', one, async () => {
    await openAttachmentsOf100003(first);
    await dropFileOnAttachments(first, 'Site photo.jpg', 'not really a photo');
    await waitForTitle(first, /^Attach\?$/);
    await press(first, 'Yes');
    await waitForTitle(first, /^Changing a Job/);
    check((await listTexts(first, 'Description')).includes('Site photo.jpg'), 'the tab\'s list does not show the file');
    const row = stored("select FileName, ImageType, RecordID from Images where Type = 'JCHeader' and StringID = '100003' and Caption = 'Site photo.jpg'");
    const [file, type, id] = row.split('|');
    // Kept relative to the company folder, so a copy of the company shows its own file.
    check(file === 'Dropped Files/Site photo.jpg' && type === 'Bitmap', `the stored row is "${row}"`);
    check(readFileSync(join(company, 'Attachments', id), 'utf8') === 'not really a photo', 'the attachment store holds no copy');
    await press(first, 'Cancel');
    await backTo(first, 'Job Setup');
  });

  await step('a cost code dragged between the phase\'s lists is unlinked and linked again', one, async () => {
    await pickRow(first, '100001', 'Job ID');
    await press(first, 'Change');
    await waitForTitle(first, /^Changing a Job +\(100001/);
    await perform(first, [{ tab: '?Tab8' }]);
    await first.click('.window.active [data-use="?PHASELISTDRAW"] tbody tr:nth-child(1)');
    await idle(first);
    await personPress(first, '?CHANGE:2');
    await waitForTitle(first, /^Changing a Scheduled Value/);
    const phase = await first.$eval('.window.active [data-use="?JCP:PhaseNumber"]', (e) => (e.value ?? e.textContent).trim());
    await personPress(first, '?EditCostCodes');
    await waitForTitle(first, /^Cost Code Selection$/);
    const cells = (use) => first.$$eval(`.window.active [data-use="${use}"] tbody tr td:first-child`, (all) => all.map((td) => td.textContent.trim()));
    // Every budget line of the demo's jobs is linked: a code leaves first, then comes back.
    const code = (await cells('?AssignedList'))[0];
    check(code, 'the phase has no code linked');
    const links = () => stored(`select count(*) from JCBillCode where JobID = '100001' and Phase = ${Number(phase)} and CostCode = '${code}'`);
    check(links() === '1', `${code} is not linked as the demo has it`);
    const drag = async (from, to) => {
      const source = await first.$(`.window.active [data-use="${from}"] tbody tr:nth-child(${(await cells(from)).indexOf(code) + 1})`);
      const target = await first.$(`.window.active [data-use="${to}"]`);
      // The browser hands the drag to the page as its own drag events, each
      // step waiting for the one before (the drag starts only once the page
      // has taken dragstart), so a busy machine cannot lose the drop between
      // a quick mouse down and up.
      await first.setDragInterception(true);
      try {
        const start = await source.clickablePoint();
        const end = await target.clickablePoint();
        await settled(first, () => first.mouse.dragAndDrop(start, end, { delay: 100 }));
      } finally {
        await first.setDragInterception(false);
      }
      await idle(first);
    };
    await drag('?AssignedList', '?AvailableList');
    check((await cells('?AvailableList')).includes(code), `${code} is not in the available list`);
    check(links() === '0', `${code} was not unlinked`);
    await drag('?AvailableList', '?AssignedList');
    check((await cells('?AssignedList')).includes(code), `${code} is not back in the assigned list`);
    check(links() === '1', `${code} was not linked again`);
    await backTo(first, 'Job Cost');
  });

  // ---- new job's lists, fresh menu entries, designed forms to PDF

  // The texts of a column of the active window's list `use`, by its header.
  const columnOf = (page, use, header) => page.$eval(`.window.active .list[data-use="${use}"]`, (list, wanted) => {
    const k = [...list.querySelectorAll('thead th')].findIndex((th) => th.textContent.replace(/[\u25b2\u25bc]/g, '').trim() === wanted);
    return k < 0 ? null : [...list.querySelectorAll('tbody tr')].map((tr) => tr.children[k].textContent.trim());
  }, header);
  // A drop list's choice picked by its text, as the browser's own list does.
  const choose = async (page, use, text) => {
    const select = `.window.active select[data-use="${use}"]`;
    const value = await page.$eval(select, (e, wanted) => {
      const option = [...e.options].find((o) => o.textContent.trim() === wanted);
      return option ? option.value : null;
    }, text);
    check(value, `the drop list ${use} offers no "${text}"`);
    await settled(page, () => page.select(select, value));
  };

  // Whether the active window holds the control `use`, once the page is idle.
  const waitForControl = (page, use) => page.waitForFunction((wanted) => document.body.dataset.busy === '0'
    && !!document.querySelector(`.window.active [data-use="${wanted}"]`), { timeout: WAIT }, use);

  await step('a new job\'s Budget tab lists its lines as they are added, and its Attachments tab the files dropped on it', one, async () => {
    const budgetCode = stored('select CostCode from JCCode order by CostCode limit 1');
    await personPress(first, '?BrowseJCHeader');
    await waitForTitle(first, /^Job Setup$/);
    await personPress(first, '?Insert');
    await waitForTitle(first, /^(Adding a Job|Duplicate Job Number Entered)/);
    if (await first.$('.window.active.message')) await press(first, 'OK');
    await waitForTitle(first, /^Adding a Job/);
    const id = '100090';
    await perform(first, [{ click: '?JCH:JobID' }, { type: id }, { key: 'Tab' }, { click: '?JCH:JobName' }, { type: 'Lines Listed As Added' }, { key: 'Tab' }]);
    await idle(first);
    await perform(first, [{ tab: '?Tab2' }]);
    const lines = [['Labor', '18000', '18,000.00'], ['Material', '50500', '50,500.00']];
    for (const [type, amount] of lines) {
      await personPress(first, '?INSERT:3');
      await waitForTitle(first, /^Adding a Cost Code Budget/);
      await perform(first, [{ click: '?JCC:CostCode' }, { type: budgetCode }, { key: 'Tab' }]);
      await idle(first);
      await choose(first, '?TEMPTYPE', type);
      await perform(first, [{ click: '?JCC:OriginalBudget' }, { type: amount }, { key: 'Tab' }]);
      await idle(first);
      await personPress(first, '?OK');
      await waitForTitle(first, /^Adding a Job/);
      const shown = await columnOf(first, '?BROWSE:2', 'Original Budget');
      check(shown && shown.includes(lines.find((l) => l[0] === type)[2]), `after the ${type} line the list shows ${shown && shown.length ? shown.join(', ') : '(no rows)'}`);
    }
    const shown = await columnOf(first, '?BROWSE:2', 'Original Budget');
    check(shown.length === 2, `the Budget tab lists ${shown.join(', ')}`);
    await perform(first, [{ tab: '?Tab11' }]);
    await dropFileOnAttachments(first, 'New job plan.pdf', '%PDF-1.4 a plan');
    await waitForTitle(first, /^Attach\?$/);
    await press(first, 'Yes');
    await waitForTitle(first, /^Adding a Job/);
    const files = await columnOf(first, '?IMAGELIST', 'Description');
    check(files && files.includes('New job plan.pdf'), `the Attachments tab lists ${files && files.length ? files.join(', ') : '(no rows)'}`);
    await personPress(first, '?OK');
    await waitForTitle(first, /^Job Setup$/);
    const budgets = stored(`select OriginalBudget from JCCost where JobID = '${id}' order by OriginalBudget`);
    check(budgets === '1800000\n5050000', `stored budgets ${budgets.replace(/\n/g, ', ')}`);
    const attached = stored(`select count(*) from Images where Type = 'JCHeader' and StringID = '${id}' and Caption = 'New job plan.pdf'`);
    check(attached === '1', `${attached} attachment rows stored for the new job`);
    await backTo(first, 'Job Cost');
  });

  await step('each menu entry opens fresh: Field Progress after a job\'s schedule asks for its job, and another is picked', one, async () => {
    await personPress(first, '?BrowseCPSJob');
    await waitForTitle(first, /^Critical Path Scheduling Job Selection$/);
    await pickRow(first, '100005', 'Job ID');
    await personPress(first, '?ViewCriticalPath');
    await waitForTitle(first, /^Critical Path Setup for Job 100005/);
    await backTo(first, 'Job Cost');
    await personPress(first, '?BrowseFieldReport');
    await waitForTitle(first, /^Field Reports$/);
    const job = await first.$eval('.window.active input[data-use="?JobIDLimit"]', (e) => ({ value: e.value, disabled: e.disabled }));
    check(!job.disabled && job.value.trim() === '', `Field Reports opens on job "${job.value}"${job.disabled ? ', its job entry disabled' : ''}`);
    await perform(first, [{ click: '?JobIDLimit' }, { type: '100007' }, { key: 'Tab' }]);
    await idle(first);
    const name = await first.$eval('.window.active [data-use="?JCH:JobName"]', (e) => (e.value ?? e.textContent).trim());
    const storedName = stored("select JobName from JCHeader where JobID = '100007'");
    check(name === storedName, `Field Reports shows "${name}" for job 100007 ("${storedName}")`);
    await backTo(first, 'Job Cost');
  });

  await step('Job Closing without the ledger\'s posting program offers no ledger transactions, says why, and closes the job', one, async () => {
    const closed = '100024';
    await personPress(first, '?CloseJobBrowse');
    await waitForControl(first, '?Run');
    await pickRow(first, closed, 'Job ID');
    await personPress(first, '?Tag');
    await idle(first);
    await personPress(first, '?Run');
    await waitForControl(first, '?MakeGLTransactions');
    const box = await first.$eval('.window.active input[data-use="?MakeGLTransactions"]', (e) => ({ checked: e.checked, disabled: e.disabled }));
    check(!box.checked && box.disabled, `the ledger box is ${box.checked ? 'ticked' : 'clear'} and ${box.disabled ? 'disabled' : 'enabled'}`);
    const why = await first.$eval('.window.active [data-use="?Prompt2"]', (e) => e.textContent);
    check(/posting program is not installed/.test(why), `the window says "${why}"`);
    await personPress(first, '?Proceed');
    await waitForTitle(first, /^Job Closing Settings$/);
    await personPress(first, '?Proceed');
    await waitForControl(first, '?Run');
    const row = stored(`select Closed, DateClosed > 0 from JCHeader where JobID = '${closed}'`);
    check(row === '1|1', `job ${closed} is stored as ${row}`);
    await backTo(first, 'Job Cost');
  });

  await step('a designed form\'s previewer makes the PDF and the export the browser is offered', one, async () => {
    await personPress(first, '?PrintJobListDW');
    await waitForTitle(first, /^Job Listing$/);
    await pickRow(first, 'job_list.form', 'File');
    await personPress(first, '?Print');
    await waitForTitle(first, /Print Preview/);
    await press(first, 'Generate PDF File');
    await waitForTitle(first, /^PDF File Name and Location$/);
    await typeInto(first, '?FileName', 'Job list form.pdf');
    await press(first, 'Save');
    await waitForTitle(first, /^View PDF\?$/);
    await press(first, 'Yes');
    await downloaded('Job list form.pdf', (bytes) => bytes.subarray(0, 5).toString() === '%PDF-');
    const text = execFileSync('pdftotext', [join(downloads, 'Job list form.pdf'), '-'], { encoding: 'utf8' });
    const name = stored("select JobName from JCHeader where JobID = '100002'");
    check(text.includes(name), `the PDF does not name job 100002, "${name}"`);
    await waitForTitle(first, /^Job Listing$/);
    await personPress(first, '?Print');
    await waitForTitle(first, /Print Preview/);
    await press(first, 'Export This Report');
    await waitForTitle(first, /^Export Report$/);
    await typeInto(first, '?FileName', 'Job list form.txt');
    await press(first, 'Save');
    await downloaded('Job list form.txt', (bytes) => bytes.toString().includes(name));
    await backTo(first, 'Job Cost');
  });

  // A PDF of some 750 pages, made on the 500-job company.
  await longRunMade;
  const pdfServer = await serveAnother(longRunCompany);
  try {
    const maker = await signIn(await browser.createBrowserContext(), 'adm', pdfServer);
    await step('a PDF being made shows its pages as they are written', { adm: maker }, async () => {
      await personPress(maker, '?BrowseJCAnalysisLimits');
      await waitForTitle(maker, /^Job Analysis Reports$/);
      await pickRow(maker, 'Job Status - All Jobs, with Notes', 'Report Title');
      // Not press(): its answer is the run's first screen, and the page follows the run.
      await personPress(maker, '?Print');
      await maker.waitForFunction(() => /Print Preview/.test((document.querySelector('.window.active .title') || {}).textContent || '')
        && document.body.dataset.busy === '0', { timeout: 6 * WAIT });
      await maker.evaluate(() => {
        window.pdfSeen = [];
        new MutationObserver(() => {
          const w = document.querySelector('.window.active');
          const title = w ? w.querySelector('.title').textContent : '';
          const m = /Page (\d+) of (\d+)/.exec(w ? w.textContent : '');
          if (title.startsWith('Generating PDF: ')) window.pdfSeen.push({ title, page: m ? Number(m[1]) : 0, total: m ? Number(m[2]) : 0, cancel: !!w.querySelector('button:not([disabled])') });
        }).observe(document.body, { attributes: true, attributeFilter: ['data-screens'] });
      });
      await press(maker, 'Generate PDF File');
      await waitForTitle(maker, /^PDF File Name and Location$/);
      await typeInto(maker, '?FileName', 'Job status.pdf');
      await press(maker, 'Save');
      await waitForTitle(maker, /^View PDF\?$/);
      await press(maker, 'No');
      await waitForTitle(maker, /^Job Analysis Reports$/);
      const file = join(longRunCompany, 'Job status.pdf');
      const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [file], { encoding: 'utf8' }))[1]);
      const seen = await maker.evaluate(() => window.pdfSeen);
      check(seen.length > 0, 'the page showed no "Generating PDF" window while the PDF was made');
      // Named as the file boxes name it, never by the server's path.
      check(seen.every((s) => s.title === 'Generating PDF: Company folder/Job status.pdf' && s.total === pages && s.page >= 1 && s.cancel),
        `the page showed ${JSON.stringify(seen)} for a PDF of ${pages} pages`);
      check(seen.every((s, i) => i === 0 || s.page >= seen[i - 1].page), `the pages went back: ${seen.map((s) => s.page).join(', ')}`);
    });
  } finally {
    await pdfServer.stop();
  }
  // ---- a dropped tab comes back
  const tabs = {};
  await step('a tab closed by mistake comes back in a new tab of the browser with its unsaved edit', tabs, async () => {
    const context = browser.defaultBrowserContext();
    const root = `${new URL(address).origin}/`;
    const closing = tabs.adm = await context.newPage();
    await closing.goto(root, { waitUntil: 'domcontentloaded' });
    await closing.waitForSelector('#signin:not([hidden])', { timeout: WAIT });
    await closing.type('#signin-user', 'adm');
    await closing.click('#signin button[type=submit]');
    await waitForTitle(closing, /^Job Cost$/);
    await press(closing, 'Job Setup');
    await waitForTitle(closing, /^Job Setup$/);
    await pickRow(closing, '100009', 'Job ID');
    await press(closing, 'Change');
    await waitForTitle(closing, /^Changing a Job +\(100009/);
    const name = () => stored("select JobName from JCHeader where JobID = '100009'");
    const before = name();
    const edit = 'Typed before the tab closed';
    await typeInto(closing, '?JCH:JobName', edit);
    // A new tab, the job's tab closed by mistake, the server's address typed into the new one.
    const reopened = await context.newPage();
    await closing.close();
    tabs.adm = reopened;
    await reopened.goto(root, { waitUntil: 'domcontentloaded' });
    await waitForTitle(reopened, /^Changing a Job +\(100009/);
    const shown = await reopened.$eval('.window.active input[data-use="?JCH:JobName"]', (e) => e.value);
    check(shown === edit, `the form came back with the name "${shown}", not the unsaved "${edit}"`);
    check(name() === before, 'the edit was stored before OK');
    await press(reopened, 'OK');
    await waitForTitle(reopened, /^Job Setup$/);
    check(name() === edit, `OK stored "${name()}"`);
    await reopened.screenshot({ path: join(shots, `${String(stepNumber).padStart(2, '0')}-the-new-tab-adm.png`) });
    // Back to the first tab: a tab behind another draws nothing to take a picture of.
    await reopened.close();
    await first.bringToFront();
    tabs.adm = first;
  });

  // ---- what a desktop does: keys, drop lists, deep windows, captions

  // The screen of a small laptop, 1280x800: every window must fit it.
  await first.setViewport({ width: 1280, height: 800 });
  const fits = async (what) => {
    check(await shownWhole(first, '.window.active'), `${what}: the window "${await topTitle(first)}" reaches past the screen`);
    const buttons = await first.$$eval('.window.active .foot button', (all) => all.map((b) => {
      const r = b.getBoundingClientRect();
      return { text: b.textContent.trim(), shown: r.top >= 0 && r.bottom <= window.innerHeight && r.right <= window.innerWidth };
    }));
    const hidden = buttons.filter((b) => !b.shown).map((b) => b.text);
    check(!hidden.length, `${what}: out of reach: ${hidden.join(', ')}`);
    const shifted = await first.$eval('#desk', (d) => d.scrollTop + d.scrollLeft);
    check(shifted === 0, `${what}: the desk is shifted by ${shifted}px`);
  };

  await step('a window four deep fits the screen with its buttons in view; Tab and the wheel leave the desk where it is', one, async () => {
    await personPress(first, '?BrowseJCHeader');
    await waitForTitle(first, /^Job Setup$/);
    await pickRow(first, '100001', 'Job ID');
    await personPress(first, '?Change');
    await waitForTitle(first, /^Changing a Job +\(100001/);
    await perform(first, [{ tab: '?Tab3' }]);
    await first.click('.window.active [data-use="?LIST"] tbody tr:nth-child(1)').catch(() => {});
    await idle(first);
    await personPress(first, '?CHANGE');
    await waitForTitle(first, /^Changing a Change Order/);
    await personPress(first, '?PrintChangeOrder');
    await waitForTitle(first, /Print Preview/);
    check(!/Print Preview - Print/.test(await topTitle(first)), `the previewer is titled "${await topTitle(first)}"`);
    await fits('the previewer');
    for (let k = 0; k < 8; ++k) await first.keyboard.press('Tab');
    await idle(first);
    await fits('after Tab');
    const image = await (await first.$('.window.active .body')).boundingBox();
    await first.mouse.move(image.x + image.width / 2, image.y + image.height / 2);
    for (let notch = 0; notch < 6; ++notch) await first.mouse.wheel({ deltaY: 100 });
    await idle(first);
    await fits('after the wheel');
    await backTo(first, 'Job Cost');
  });

  const shownChoice = (use) => first.$eval(`.window.active select[data-use="${use}"]`, (s) => (s.selectedIndex < 0 ? '' : s.options[s.selectedIndex].textContent.trim()));

  await step('a new budget line\'s Cost Type shows blank; OK says which field holds it back; Down on the list chooses', one, async () => {
    await personPress(first, '?BrowseJCHeader');
    await waitForTitle(first, /^Job Setup$/);
    await pickRow(first, '100001', 'Job ID');
    await personPress(first, '?Change');
    await waitForTitle(first, /^Changing a Job +\(100001/);
    await perform(first, [{ tab: '?Tab2' }]);
    await personPress(first, '?INSERT:3');
    await waitForTitle(first, /^Adding a Cost Code Budget/);
    check(await shownChoice('?TEMPTYPE') === '', `the unchosen Cost Type shows "${await shownChoice('?TEMPTYPE')}"`);
    await perform(first, [{ click: '?JCC:CostCode' }, { type: '013120' }, { key: 'Tab' }]);
    await idle(first);
    await personPress(first, '?OK');
    await idle(first);
    const held = await first.evaluate(() => {
      const label = document.querySelector('.window.active label.holds-ok');
      const field = document.querySelector('.window.active .holds-ok:not(label)');
      return { label: label ? label.textContent.trim() : '', field: field ? field.dataset.use : '', status: document.getElementById('status').textContent };
    });
    check(held.field && held.label && held.status.includes(held.label), `OK refused without showing why: ${JSON.stringify(held)}`);
    await first.focus('.window.active select[data-use="?TEMPTYPE"]');
    await idle(first);
    await settled(first, () => first.keyboard.press('ArrowDown'));
    const chosen = await shownChoice('?TEMPTYPE');
    check(chosen !== '', 'Down on the focused Cost Type chose nothing');
    await backTo(first, 'Job Cost');
  });
  await step('one click on OK saves after a drop combo is typed into and left with a click', one, async () => {
    await personPress(first, '?BrowseJCHeader');
    await waitForTitle(first, /^Job Setup$/);
    await pickRow(first, '100009', 'Job ID');
    await personPress(first, '?Change');
    await waitForTitle(first, /^Changing a Job +\(100009/);
    await perform(first, [{ click: '?JCH:Classification' }, { type: 'Typed Class' }]);
    await personPress(first, '?OK');
    await waitForTitle(first, /^Job Setup$/);
    const saved = stored("select Classification from JCHeader where JobID = '100009'");
    check(saved === 'Typed Class', `one OK stored the classification "${saved}"`);
    await backTo(first, 'Job Cost');
  });
  await step('the locator takes new typing after a click into it or Ctrl+A, and never loses the first key', one, async () => {
    await personPress(first, '?BrowseJCHeader');
    await waitForTitle(first, /^Job Setup$/);
    const locator = '.window.active input[data-use="?JobLocator"]';
    const highlighted = () => first.$eval('.window.active .list tr.selected td:nth-child(2)', (e) => e.textContent);
    const shown = () => first.$eval(locator, (e) => e.value);
    // Typed at once after the click, before the page hears back.
    await first.click(locator);
    await first.keyboard.type('100010', { delay: 5 });
    await idle(first);
    check(await shown() === '100010' && await highlighted() === '100010', `typed 100010: the box shows "${await shown()}", the highlight ${await highlighted()}`);
    await first.click(locator);
    await idle(first);
    await first.keyboard.type('100020', { delay: 40 });
    await idle(first);
    check(await shown() === '100020' && await highlighted() === '100020', `clicked and typed 100020: the box shows "${await shown()}", the highlight ${await highlighted()}`);
    await first.keyboard.down('Control');
    await first.keyboard.press('a');
    await first.keyboard.up('Control');
    await idle(first);
    await first.keyboard.type('100005', { delay: 40 });
    await idle(first);
    check(await shown() === '100005' && await highlighted() === '100005', `Ctrl+A and 100005: the box shows "${await shown()}", the highlight ${await highlighted()}`);
    // A pause in the typing is the person's own: typing after it is a new search.
    await pause(1500);
    await first.keyboard.type('100012', { delay: 40 });
    await idle(first);
    check(await shown() === '100012' && await highlighted() === '100012', `a pause and 100012: the box shows "${await shown()}", the highlight ${await highlighted()}`);
    await backTo(first, 'Job Cost');
  });
  await step('field progress keeps each value\'s and quantity\'s changed mark however the row is left, and Tab stays in the list', one, async () => {
    // Opened on a job another window left behind, its job cannot be typed:
    // that job is taken then, and the next opening asks afresh.
    for (let k = 0; k < 2; ++k) {
      await personPress(first, '?BrowseFieldReport');
      await waitForTitle(first, /^Field Reports$/);
      if (await first.$('.window.active input[data-use="?JobIDLimit"]:not([disabled])')) break;
      await backTo(first, 'Job Cost');
    }
    await typeInto(first, '?JobIDLimit', '100007');
    await idle(first);
    const codes = await listTexts(first, 'Cost Code');
    const start = codes.indexOf('013120L');
    check(start >= 0, `job 100007 lists no 013120L (it lists ${codes.join(', ')})`);
    // Each case edits the next row: the editing goes on row by row, Down in
    // the same cell, Tab past the last cell in the first. Stored: the value,
    // the quantity (in cents) and their changed marks.
    const cases = [
      { at: '?ValueCell', moves: [{ type: '30' }, { key: 'Tab' }, { type: '7' }, { key: 'ArrowDown' }], stored: '3000|700|1|1' },
      { at: '?QuantityCell', moves: [{ click: '?ValueCell' }, { type: '25' }, { key: 'ArrowDown' }], stored: '2500|0|1|1' },
      { at: '?ValueCell', moves: [{ type: '20' }, { key: 'Tab' }, { type: '5' }, { key: 'Tab' }], stored: '2000|500|1|1' },
      { at: '?ValueCell', moves: [{ type: '15' }, { key: 'ArrowDown' }], stored: '1500|0|1|0' },
    ];
    await first.click(`.window.active .list tbody tr:nth-child(${start + 1})`);
    await idle(first);
    await personPress(first, '?Update');
    await idle(first);
    for (const [k, c] of cases.entries()) {
      const code = codes[start + k];
      const focused = await first.evaluate(() => document.activeElement.dataset.use);
      check(focused === c.at, `row ${code} is not edited in ${c.at} (the focus is on ${focused})`);
      for (const move of c.moves) {
        if (move.click) await first.click(`.window.active input[data-use="${move.click}"]`, { clickCount: 3 });
        if (move.type) await first.keyboard.type(move.type, { delay: 30 });
        if (move.key) await first.keyboard.press(move.key);
        await idle(first);
      }
      const saved = stored(`select FieldReportValue, FieldReportQuantity, FieldReportValueChanged, FieldReportQuantityChanged
        from JCCost where JobID = '100007' and EntryMask = '${code}'`);
      check(saved === c.stored, `row ${code}: ${c.moves.map((m) => m.type || m.key || 'click ' + m.click).join(' ')} stored ${saved}, not ${c.stored}`);
    }
    const focused = await first.evaluate(() => document.activeElement.dataset.use);
    check(focused === '?ValueCell', `after the last Tab the focus is on ${focused}, not the next row's value`);
    await settled(first, () => first.keyboard.press('Escape'));
    await backTo(first, 'Job Cost');
  });

  // What the active window shows a person as captions and prompts that reads
  // as a control's internal name, on every tab of it.
  const internalNames = async () => {
    const found = [];
    const tabs = await first.$$eval('.window.active .tabs button', (all) => all.filter((b) => !b.disabled).map((b) => b.dataset.use));
    for (const tab of [null, ...tabs]) {
      if (tab) await settled(first, () => first.click(`.window.active .tabs button[data-use="${tab}"]`)).catch(() => {});
      found.push(...await first.$$eval('.window.active button, .window.active label, .window.active legend, .window.active th',
        (all) => all.map((e) => e.textContent.trim()).filter((t) => /^\?/.test(t))));
    }
    return [...new Set(found)];
  };
  // The window's body holds what it shows without scrolling: no list sits under the buttons.
  const holdsAll = () => first.$eval('.window.active .body', (b) => b.scrollHeight <= b.clientHeight + 1);

  await step('no window the menu reaches, nor those they open, shows a control\'s internal name; each fits the screen', one, async () => {
    const entries = await first.$$eval('.window.active button[data-use]', (all) => all.filter((b) => !b.disabled).map((b) => b.dataset.use));
    const seen = [];
    for (const entry of entries) {
      await personPress(first, entry);
      await first.waitForFunction(() => document.body.dataset.busy === '0' && !/^Job Cost$/.test(document.querySelector('.window.active .title').textContent), { timeout: 20000 });
      await idle(first);
      const title = await topTitle(first);
      for (const name of await internalNames()) seen.push(`${title}: ${name}`);
      await backTo(first, 'Job Cost');
    }
    // The job form and the windows it opens that show icon buttons.
    await personPress(first, '?BrowseJCHeader');
    await waitForTitle(first, /^Job Setup$/);
    await pickRow(first, '100001', 'Job ID');
    await personPress(first, '?Change');
    await waitForTitle(first, /^Changing a Job +\(100001/);
    for (const name of await internalNames()) seen.push(`job form: ${name}`);
    const jobTitle = await topTitle(first);
    const opened = [
      { tab: '?Tab2', button: '?DUPLICATEBUTTON', title: /^Duplicate Cost Code Budgets$/ },
      { tab: '?Tab8', button: null, title: /^Cost Code Selection$/ },
      { tab: '?Tab2', button: '?QUICKBUDGETENTRY', title: /^Quick Budget Entry/, fits: true },
      { tab: '?Tab2', button: '?VIEWITEMS', title: /Item/, fits: true },
    ];
    for (const o of opened) {
      await perform(first, [{ tab: o.tab }]);
      if (o.button) await personPress(first, o.button);
      else {
        // A phase's codes: its Change, then "Edit Cost Codes".
        await first.click('.window.active [data-use="?PHASELISTDRAW"] tbody tr:nth-child(1)');
        await idle(first);
        await personPress(first, '?CHANGE:2');
        await waitForTitle(first, /^Changing a Scheduled Value/);
        await personPress(first, '?EditCostCodes');
      }
      // Questions on the way are answered with their last button ("Current Job", "No").
      await idle(first);
      for (let k = 0; k < 3 && await first.$('.window.active.message') && !o.title.test(await topTitle(first)); ++k)
        await settled(first, () => first.$$eval('.window.active.message button', (all) => all[all.length - 1].click()));
      await waitForTitle(first, o.title);
      await idle(first);
      const title = await topTitle(first);
      for (const name of await internalNames()) seen.push(`${title}: ${name}`);
      if (o.fits) check(await holdsAll(), `"${title}" hides part of what it holds below its buttons`);
      await backTo(first, jobTitle);
    }
    check(!seen.length, `internal names shown: ${seen.join('; ')}`);
    const icon = await first.evaluate(async () => {
      const link = document.querySelector('link[rel="icon"]');
      const answer = await fetch(link ? link.href : '/favicon.ico');
      return { status: answer.status, type: answer.headers.get('content-type') };
    });
    check(icon.status === 200 && /^image\//.test(icon.type), `the page's icon is answered ${icon.status} ${icon.type}`);
    await backTo(first, 'Job Cost');
  });

  await first.setViewport({ width: 1280, height: 900 });

  // ---- what a person reads is whole: names, codes, the chart's days, a picker's scrollbar, the schedule's previewer

  await first.setViewport({ width: 1280, height: 800 });
  // The cells of a list's column (by its heading) whose text runs past them.
  const cutCells = (header) => first.evaluate((wanted) => {
    const heading = [...document.querySelectorAll('.window.active .list thead th[data-column]')]
      .find((th) => th.textContent.replace(/[\u25b2\u25bc]/g, '').trim() === wanted);
    if (!heading) return null;
    return [...document.querySelectorAll(`.window.active .list tbody td[data-column="${heading.dataset.column}"]`)]
      .filter((td) => td.scrollWidth > td.clientWidth).map((td) => td.textContent);
  }, header);
  // Whether `text`, at its field's full width, fits the cells of the column as the page writes them.
  const roomFor = (header, text) => first.evaluate((wanted, full) => {
    const heading = [...document.querySelectorAll('.window.active .list thead th[data-column]')]
      .find((th) => th.textContent.replace(/[\u25b2\u25bc]/g, '').trim() === wanted);
    const td = heading && document.querySelector(`.window.active .list tbody td[data-column="${heading.dataset.column}"]`);
    if (!td) return null;
    const style = getComputedStyle(td);
    const pen = document.createElement('canvas').getContext('2d');
    pen.font = style.font;
    return pen.measureText(full).width <= td.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  }, header, text);

  await step('Job Closing shows each job\'s name whole, one as long as the name field holds too', one, async () => {
    const longest = 'Colorado Springs Distribution Center and Warehouse';
    check(longest.length === 50, 'the fixture\'s name is not as long as the field');
    stored(`update JCHeader set JobName = '${longest}' where JobID = '100003'`);
    await personPress(first, '?CloseJobBrowse');
    await waitForControl(first, '?Run');
    const names = await listTexts(first, 'Job Name');
    check(names.includes(longest), `Job Closing lists the names ${names.join(', ')}`);
    const cut = await cutCells('Job Name');
    check(cut && !cut.length, `names cut: ${cut && cut.join(', ')}`);
    await backTo(first, 'Job Cost');
  });

  await step('the subcontract choosers show each cost code whole, one of all its 14 characters too', one, async () => {
    const choosers = [
      { entry: '?PrintSubcontractDW', title: 'Subcontract', form: 'subcontract.form', chooser: /^Select a Subcontract to Print$/ },
      { entry: '?PrintSubChangeOrderDW', title: 'Subcontract Change Order', form: 'subcontract_change_order.form',
        chooser: /^Select a Subcontract Change Order to Print$/ },
    ];
    for (const c of choosers) {
      await personPress(first, c.entry);
      await waitForTitle(first, new RegExp(`^${c.title}$`));
      await pickRow(first, c.form, 'File');
      await personPress(first, '?Print');
      await waitForTitle(first, c.chooser);
      check((await listTexts(first, 'Cost Code')).length > 0, `"${c.chooser.source}" lists no cost code`);
      const cut = await cutCells('Cost Code');
      check(cut && !cut.length, `${c.title}: cost codes cut: ${cut && cut.join(', ')}`);
      check(await roomFor('Cost Code', '01-3120-0100-S'), `${c.title}: a cost code of 14 characters is cut`);
      await backTo(first, 'Job Cost');
    }
  });

  // The schedule of job 100005, opened to change it as from the menu.
  const openSchedule = async () => {
    await personPress(first, '?BrowseCPSJob');
    await waitForTitle(first, /^Critical Path Scheduling Job Selection$/);
    await pickRow(first, '100005', 'Job ID');
    await personPress(first, '?ViewCriticalPath');
    await waitForTitle(first, /^Critical Path Setup for Job 100005/);
  };

  await step('the schedule\'s chart shows its two-digit days whole over days of one width', one, async () => {
    await openSchedule();
    const chart = await first.evaluate(() => {
      const list = document.querySelector('.window.active [data-use="?List"]');
      const days = [...list.querySelectorAll('thead th')].filter((th) => /^\d+$/.test(th.textContent.trim()));
      const row = list.querySelector('tbody tr');
      // Sixty days follow the activity and its description.
      const widths = [...row.children].slice(2, 62).map((td) => Math.round(td.getBoundingClientRect().width * 10) / 10);
      return {
        numbers: days.map((th) => th.textContent.trim()),
        cut: days.filter((th) => th.scrollWidth > th.clientWidth).map((th) => th.textContent.trim()),
        widths: [...new Set(widths)],
      };
    });
    for (const day of ['10', '20', '30']) check(chart.numbers.includes(day), `the chart's days are ${chart.numbers.join(' ')}`);
    check(!chart.cut.length, `days cut: ${chart.cut.join(' ')}`);
    check(chart.widths.length === 1, `the chart's days are of widths ${chart.widths.join(', ')}px`);
    await backTo(first, 'Job Cost');
  });

  await step('the activity picker\'s scrollbar, End and PgDn follow the activities it lists', one, async () => {
    await openSchedule();
    await first.click('.window.active [data-use="?List"] tbody tr:nth-child(1)');
    await idle(first);
    await personPress(first, '?Change');
    await waitForControl(first, '?InsertPrerequisite');
    await personPress(first, '?InsertPrerequisite');
    await waitForTitle(first, /^Select an Activity$/);
    const others = Number(stored("select count(*) from JCAct where JobID = '100005'")) - 1;
    const rows = await listTexts(first, 'Activity Description');
    check(rows.length === others, `the picker lists ${rows.length} of the job's ${others} other activities`);
    let thumb = await thumbPlace(first);
    check(thumb.total === others && thumb.shown === others && thumb.before === 0, `the scrollbar tells ${JSON.stringify(thumb)}`);
    check(Math.abs(thumb.height - thumb.track) <= 1, `the thumb is ${thumb.height}px of a ${thumb.track}px track`);
    await first.focus('.window.active [data-use="?List"]');
    const highlightedRow = () => first.$eval('.window.active .list tbody tr.selected', (tr) => Number(tr.dataset.row));
    for (const key of ['End', 'PageDown']) {
      await first.keyboard.press(key);
      await idle(first);
      await first.waitForFunction((n) => document.body.dataset.busy === '0'
        && document.querySelector('.window.active .list tbody tr.selected')?.dataset.row === String(n), { timeout: WAIT }, others).catch(() => {});
      thumb = await thumbPlace(first);
      const highlighted = await highlightedRow();
      check(highlighted === others && thumb.total === others && thumb.before === 0,
        `after ${key} row ${highlighted} is highlighted and the scrollbar tells ${JSON.stringify(thumb)}`);
    }
    await backTo(first, 'Job Cost');
  });

  await step('the schedule\'s Print Reports previewer fits the screen, its buttons in view, and Close closes it', one, async () => {
    await openSchedule();
    await personPress(first, '?PrintReports');
    await waitForTitle(first, /^Critical Path Scheduling Reports$/);
    await first.click('.window.active .list tbody tr:nth-child(1)');
    await idle(first);
    await personPress(first, '?Print');
    await waitForTitle(first, /Print Preview/);
    await fits('the schedule\'s previewer');
    const buttons = await first.$$eval('.window.active .foot button', (all) => all.map((b) => b.textContent.replace(/\s+/g, ' ').trim()));
    for (const name of ['Print', 'Generate PDF File', 'Close'])
      check(buttons.includes(name), `the previewer's buttons are ${buttons.join(', ')}`);
    const close = await first.evaluateHandle(() => [...document.querySelectorAll('.window.active .foot button')]
      .find((b) => b.textContent.replace(/\s+/g, ' ').trim() === 'Close'));
    const box = await close.asElement().boundingBox();
    await settled(first, async () => {
      await first.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      await first.mouse.down();
      await pause(100);
      await first.mouse.up();
    });
    await waitForTitle(first, /^Critical Path Scheduling Reports$/);
    await backTo(first, 'Job Cost');
  });
  await first.setViewport({ width: 1280, height: 900 });

  // ---- attachments named by a person -------------------------------------------

  await step('Insert attaches a name typed in the company folder, Browse opens the file dialog, a name outside is refused in the window, and an uploaded copy goes with its attachment', one, async () => {
    writeFileSync(join(company, 'Attachment Files', 'Typed plan.txt'), 'typed plan');
    const rows = (caption) => stored(`select FileName || '|' || RecordID from Images where Type = 'JCHeader' and StringID = '100003' and Caption = '${caption}'`);
    await openAttachmentsOf100003(first);
    const listed = (caption) => first.waitForFunction((wanted) => document.body.dataset.busy === '0'
      && [...document.querySelectorAll('.window.active [data-use="?IMAGELIST"] tbody td:first-child')].some((td) => td.textContent.trim() === wanted),
    { timeout: WAIT }, caption);

    await perform(first, [{ click: '?AttachName' }, { type: 'Attachment Files/Typed plan.txt' }]);
    await personPress(first, '?INSERTIMAGE');
    await listed('Typed plan.txt');
    const [file, id] = rows('Typed plan.txt').split('|');
    check(file === 'Attachment Files/Typed plan.txt', `the typed name is stored as "${file}"`);
    check(readFileSync(join(company, 'Attachments', id), 'utf8') === 'typed plan', 'the attachment store holds no copy of the typed file');

    await perform(first, [{ click: '?AttachName' }, { type: '../outside.txt' }]);
    await personPress(first, '?INSERTIMAGE');
    await waitForTitle(first, /^File Not Attached$/);
    const told = await messageText(first);
    check(/"\.\.\/outside\.txt" is outside the company folder/.test(told), `the window says "${told}"`);
    check(!told.includes(company), 'the refusal shows the server\'s path');
    await press(first, 'OK');
    await waitForTitle(first, /^Changing a Job/);

    await personPress(first, '?LookupAttachment');
    await waitForTitle(first, /^Select one or more files to Attach$/);
    await press(first, 'Cancel');
    await waitForTitle(first, /^Changing a Job/);

    await dropFileOnAttachments(first, 'Dropped note.txt', 'dropped note');
    await waitForTitle(first, /^Attach\?$/);
    await press(first, 'Yes');
    await listed('Dropped note.txt');
    const [copy] = rows('Dropped note.txt').split('|');
    check(copy.startsWith('Dropped Files/') && existsSync(join(company, copy)), `the uploaded copy is stored as "${copy}"`);
    for (const caption of ['Dropped note.txt', 'Typed plan.txt']) {
      await pickRow(first, caption, 'Description');
      await personPress(first, '?DELETEIMAGE');
      await waitForTitle(first, /^Confirm Delete$/);
      await press(first, 'Yes');
      await waitForTitle(first, /^Changing a Job/);
      check(rows(caption) === '', `the attachment "${caption}" is still stored`);
    }
    check(!existsSync(join(company, copy)), `the uploaded copy ${copy} stayed after its attachment was deleted`);
    check(existsSync(join(company, 'Attachment Files', 'Typed plan.txt')), 'the file named by path was removed');
    await backTo(first, 'Job Cost');
  });

  // ---- the wheel over a list scrolls its rows, the highlight stays on its job

  await step('the wheel scrolls the job list\'s rows and leaves the highlight on its job; a click picks a row; Down comes back to it', one, async () => {
    await personPress(first, '?BrowseJCHeader');
    await waitForTitle(first, /^Job Setup$/);
    const all = stored('select JobID from JCHeader order by JobID').split('\n');
    const last = all[all.length - 1];
    const throughAll = Math.ceil(all.length / 3) + 2;  // notches of three rows
    // Jobs Change takes (a closed job is only looked at).
    const open = stored('select JobID from JCHeader where Closed = 0 order by JobID').split('\n');
    const picked = open[0];
    const list = '.window.active .list';
    // The rows the list shows and the one it highlights (null: none of them).
    const shown = async () => {
      const ids = await listTexts(first, 'Job ID');
      const at = await first.$$eval(`${list} tbody tr`, (rows) => rows.findIndex((tr) => tr.classList.contains('selected')));
      return { ids, highlighted: at >= 0 ? ids[at] : null };
    };
    const wheelUntil = async (deltaY, notches, job, present) => {
      const box = await (await first.$(list)).boundingBox();
      await first.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      for (let notch = 0; notch < notches; ++notch) {
        await first.mouse.wheel({ deltaY });
        await pause(30);
      }
      await first.waitForFunction((id, wanted) => document.body.dataset.busy === '0' &&
        [...document.querySelectorAll('.window.active .list tbody tr')].some((tr) => [...tr.children].some((td) => td.textContent.trim() === id)) === wanted,
      { timeout: WAIT }, job, present);
      await idle(first);
    };
    const formJob = () => first.$eval('.window.active input[data-use="?JCH:JobID"]', (e) => e.value.trim());

    await pickRow(first, picked, 'Job ID');
    check((await shown()).highlighted === picked, `the highlight is not on ${picked}`);
    await wheelUntil(100, 3, picked, false);
    let now = await shown();
    check(now.highlighted === null, `after the wheel the list highlights ${now.highlighted}`);
    const place = await thumbPlace(first);
    check(place.before > 0 && now.ids[0] === all[place.before], `the page starts at ${now.ids[0]}, the thumb says ${place.before} rows before it`);
    // Change works on the highlighted job, not on the rows the wheel brought.
    await personPress(first, '?Change');
    await waitForTitle(first, new RegExp(`^Changing a Job +\\(${picked}`));
    check(await formJob() === picked, `the form shows job ${await formJob()}`);
    await personPress(first, '?Cancel');
    await waitForTitle(first, /^Job Setup$/);
    now = await shown();
    check(now.highlighted === picked && now.ids.includes(picked), `back from the form the list shows ${now.ids[0]}… with ${now.highlighted} highlighted`);

    // To the end: the last full page, and no further.
    await wheelUntil(100, throughAll, last, true);
    now = await shown();
    const end = await thumbPlace(first);
    check(now.ids[now.ids.length - 1] === last && end.before === end.total - end.shown && now.highlighted === null,
      `at the end the list shows ${now.ids[0]} to ${now.ids[now.ids.length - 1]} (${end.before} of ${end.total} before), highlighting ${now.highlighted}`);
    await first.mouse.wheel({ deltaY: 100 });
    await idle(first);
    check(JSON.stringify((await shown()).ids) === JSON.stringify(now.ids), 'the wheel went past the last page');

    // A click picks the row under the mouse.
    const clicked = open.filter((id) => id !== last).pop();
    await pickRow(first, clicked, 'Job ID');
    check((await shown()).highlighted === clicked, `the click highlights ${(await shown()).highlighted}`);
    await personPress(first, '?Change');
    await waitForTitle(first, new RegExp(`^Changing a Job +\\(${clicked}`));
    check(await formJob() === clicked, `the form shows job ${await formJob()}, not the clicked ${clicked}`);
    await personPress(first, '?Cancel');
    await waitForTitle(first, /^Job Setup$/);

    // Scrolled back to the start, Down brings the highlight's row into view and moves on.
    await wheelUntil(-100, throughAll, all[0], true);
    check((await shown()).highlighted === null, 'the highlighted job is still on the first page');
    await first.focus(list);
    await settled(first, () => first.keyboard.press('ArrowDown'));
    now = await shown();
    const next = all[all.indexOf(clicked) + 1];
    check(now.highlighted === next && now.ids.includes(clicked), `Down after the wheel highlights ${now.highlighted}, not ${next}`);
    await backTo(first, 'Job Cost');
  });

  await step('no file was opened on the server\'s desktop', one, async () => {
    check(!existsSync(openerMark), `the server ran its opener: ${existsSync(openerMark) ? readFileSync(openerMark, 'utf8') : ''}`);
  });
} catch (error) {
  failed = true;
  if (!error.step) console.log(`FAIL outside the steps: ${error.stack}`);
} finally {
  await browser.close().catch(() => {});
  const code = server.exitCode ?? server.signalCode ?? await new Promise((resolve) => {
    server.on('exit', resolve);
    server.kill('SIGINT');
  });
  if (!failed && code !== 0) {
    console.log(`FAIL vltjc serve did not stop cleanly on Ctrl+C (exit ${code}): ${serverLog}`);
    failed = true;
  }
}
console.log(failed ? 'the browser test failed' : `all ${stepNumber} steps passed; screenshots in ${shots}`);
process.exit(failed ? 1 : 0);
