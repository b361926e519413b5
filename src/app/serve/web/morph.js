// Patches the live document to look like a freshly drawn copy while keeping
// every element that stands for the same thing: an element with a key
// (data-key) stays the element with that key, one without a key stays the
// element of its tag at its place. What the person has under way lives in
// those elements (the focus, a caret and selection, an open drop list, scroll
// positions, a press of the mouse) and so survives the redraw.
//
// Fields: an input's or text area's data-value is the value the session
// knows. A field whose value differs from it holds typing not sent yet, and
// keeps it whatever the fresh copy says; any other field takes the fresh
// value (its caret kept where it was when it has the focus).
//
// Parts the drawer knows to be drawn as they stand come as placeholders
// (kept()): the live element with the placeholder's key stays as it is,
// untouched and unvisited, so an answer costs the parts that changed. A
// placeholder with no live element of its key is drawn then.

const keyOf = (node) => (node.nodeType === 1 ? node.getAttribute('data-key') : null);
const KEPT = 'x-kept';

// A placeholder for the live element keyed `key`, which `patch` brings up
// to date in place when given (a list row takes its new place and colours);
// `draw` makes the element for the case there is none.
export function kept(key, draw, patch = null) {
  const node = document.createElement(KEPT);
  node.setAttribute('data-key', key);
  node.draw = draw;
  node.patch = patch;
  return node;
}

// `fresh` as it goes into the document whole: its placeholders drawn.
function drawn(fresh) {
  if (fresh.draw) return fresh.draw();
  if (fresh.nodeType === 1) for (const node of fresh.querySelectorAll(KEPT)) node.replaceWith(node.draw());
  return fresh;
}

function sameKind(a, b) {
  if (a.nodeType !== b.nodeType) return false;
  if (a.nodeType !== 1) return true;
  return a.tagName === b.tagName && (a.tagName !== 'INPUT' || a.type === b.type);
}

// Styles go through the style object: the page's policy refuses style
// written as an attribute.
function takeAttributes(live, fresh) {
  const wanted = fresh.attributes;
  for (let i = 0; i < wanted.length; ++i) {
    const { name, value } = wanted[i];
    if (name === 'style') {
      if (live.style.cssText !== fresh.style.cssText) live.style.cssText = fresh.style.cssText;
    } else if (live.getAttribute(name) !== value) live.setAttribute(name, value);
  }
  // Holding every attribute wanted, an element with as many holds no other.
  const have = live.attributes;
  if (have.length === wanted.length) return;
  for (let i = have.length - 1; i >= 0; --i) if (!fresh.hasAttribute(have[i].name)) live.removeAttribute(have[i].name);
}

// The field's own value: the fresh one unless the person's typing waits to be sent.
function takeValue(live, fresh) {
  const unsent = live.value !== (live.getAttribute('data-value') ?? live.value);
  takeAttributes(live, fresh);
  const value = fresh.getAttribute('data-value') ?? '';
  if (unsent || live.value === value) return;
  const focused = live === document.activeElement;
  const [start, end] = focused ? [live.selectionStart, live.selectionEnd] : [0, 0];
  live.value = value;
  if (focused && start !== null) live.setSelectionRange(Math.min(start, value.length), Math.min(end, value.length));
}

// Elements that hold no field: when one is drawn as it stands, nothing in it changes.
const PLAIN = new Set(['TR', 'TD', 'TH', 'THEAD', 'COLGROUP', 'LABEL', 'SPAN', 'P', 'LEGEND', 'U', 'IMG']);

function morphNode(live, fresh) {
  if (live.nodeType !== 1) {
    if (live.nodeValue !== fresh.nodeValue) live.nodeValue = fresh.nodeValue;
    return;
  }
  if (PLAIN.has(live.tagName) && !live.querySelector('input,select,textarea') && live.isEqualNode(fresh)) return;
  if (live.tagName === 'TEXTAREA' || (live.tagName === 'INPUT' && !['checkbox', 'radio'].includes(live.type))) {
    takeValue(live, fresh);
    return;
  }
  takeAttributes(live, fresh);
  morphChildren(live, fresh);
  if (live.tagName === 'INPUT') live.checked = fresh.hasAttribute('checked');
  if (live.tagName === 'SELECT') {
    const wanted = [...fresh.options].findIndex((o) => o.hasAttribute('selected'));
    if (live.selectedIndex !== wanted) live.selectedIndex = wanted;
  }
}

function morphChildren(live, fresh) {
  const wantedKeys = new Set();
  for (const child of fresh.childNodes) {
    const key = keyOf(child);
    if (key !== null) wantedKeys.add(key);
  }
  // Keyed elements no longer wanted go first: the rest keep their order
  // without moves (a list whose page moves a row keeps the other rows).
  const keyed = new Map();
  for (const child of [...live.childNodes]) {
    const key = keyOf(child);
    if (key === null) continue;
    if (wantedKeys.has(key)) keyed.set(key, child);
    else live.removeChild(child);
  }
  let cursor = live.firstChild;
  for (let wanted of [...fresh.childNodes]) {
    const key = keyOf(wanted);
    let match = null;
    if (wanted.draw) {
      match = keyed.get(key) || null;
      if (match) {
        keyed.delete(key);
        if (wanted.patch) wanted.patch(match);
        if (match === cursor) cursor = cursor.nextSibling;
        else live.insertBefore(match, cursor);
        continue;
      }
    } else if (key !== null) {
      match = keyed.get(key) || null;
      if (match && !sameKind(match, wanted)) match = null;
      if (match) keyed.delete(key);
    } else if (cursor && keyOf(cursor) === null && sameKind(cursor, wanted)) {
      match = cursor;
    }
    if (!match) {
      wanted = drawn(wanted);
      live.insertBefore(wanted, cursor);
      continue;
    }
    if (match === cursor) cursor = cursor.nextSibling;
    else live.insertBefore(match, cursor);
    morphNode(match, wanted);
  }
  while (cursor) {
    const next = cursor.nextSibling;
    live.removeChild(cursor);
    cursor = next;
  }
}

// Makes `live`'s children those of `fresh`, keeping what can be kept.
export function morph(live, fresh) {
  morphChildren(live, fresh);
}
