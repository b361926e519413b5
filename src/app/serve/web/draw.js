// Draws the session's window stack from its snapshots. Every window is drawn
// the same way: a fresh copy is made from the snapshot and the live document
// is patched to match it (morph.js), control by control, so what the person
// has under way (focus, caret, selection, an open drop list, scroll
// positions, a press of the mouse) stays with the elements that show it.
// A key press changes a few controls: a window, a control or a list row whose
// snapshot is the one drawn last, and that the person has not changed since
// in the page, is left as it stands (a placeholder in the fresh copy), so the
// redraw costs what changed.
// Elements carry no handlers of their own: wire() listens once on the desk
// and turns what a person does into the driver's actions, naming the control
// by its use ("?OK").
//
// Layout rules, the same for every window:
// - a window never reaches past the desk: its body scrolls inside it, and
//   the buttons that sit on the window itself (OK, Cancel, Close, the
//   previewer's) stand in a bar below the body, always in view;
// - a prompt and the control after it form one row; prompts that follow one
//   another over as many fields form a header row over them;
// - a list shows its page of rows with a scrollbar; the wheel and the
//   scrollbar's arrows and track scroll its rows and leave the highlight on
//   its record, the page keys move the highlight, the window model reading
//   rows as they come into view.
import { kept, morph } from './morph.js';

const ICONS = { Exclamation: '\u26a0', Warning: '\u26a0', Question: '?', Information: '\u2139', Hand: '\u26d4', Cross: '\u2716', Tick: '\u2714' };
// One dialog unit is about this many pixels across at the window font's size.
const UNIT = 1.7;
const FIELDS = ['entry', 'spin', 'text', 'droplist', 'dropcombo', 'string', 'check', 'list'];
// Fields that sit side by side in one row.
const INLINE = ['entry', 'spin', 'droplist', 'dropcombo', 'string'];
// A prompt this short between two fields is the unit of the one before ("%", "per", "/Unit").
const suffix = (text) => withoutMarks(text).trim().length <= 5;
// A look-up button stays beside the field it fills.
const lookup = (c) => c.kind === 'button' && withoutMarks(c.text).trim() === '...';
// The arrow pictures of buttons that the program draws no picture of, as
// the arrows they show.
const ARROWS = {
  rarrow: '\u203a', right: '\u203a', larrow: '\u2039', left: '\u2039', rdarrow: '\u00bb', rightall: '\u00bb',
  ldarrow: '\u00ab', leftall: '\u00ab', up: '\u25b2', vcrup: '\u25b2', down: '\u25bc', vcrdown: '\u25bc',
  vcrfirst: '\u2912', vcrlast: '\u2913', vcrnext: '\u203a', vcrback: '\u2039',
};
// Rows one notch of the wheel moves through a list.
const WHEEL_ROWS = 3;

// A column is at least as wide as its heading: a figure under "Change Orders"
// is read whole, not cut to "0\u2026". The heading of a column of icons runs
// on over the blank-headed columns after it (a chart's day number over the
// days up to the next one): those columns keep their width, so the days of
// a chart stay alike, and the heading is read whole over them.
const HEADING_CHARACTER = 7;
const baseWidth = (col) => Math.max(col.width, 8) * UNIT;
const headingWidth = (col) => (col.header || '').length * HEADING_CHARACTER + 10;
// How many columns each heading stands over; 0 for a column under another's.
function headingSpans(columns) {
  const spans = columns.map(() => 1);
  columns.forEach((col, k) => {
    if (!col.iconOnly || !col.header || !spans[k]) return;
    let end = k + 1;
    while (end < columns.length && !columns[end].header && (columns[end].group || '') === (col.group || '')) end += 1;
    spans[k] = end - k;
    for (let under = k + 1; under < end; ++under) spans[under] = 0;
  });
  return spans;
}
function columnWidths(columns) {
  const spans = headingSpans(columns);
  return columns.map((col, k) => {
    const others = columns.slice(k + 1, k + Math.max(spans[k], 1)).reduce((sum, c) => sum + baseWidth(c), 0);
    return Math.max(baseWidth(col), spans[k] ? headingWidth(col) - others : 0);
  });
}
// The keys of a list's rows: the texts and icons each shows (its colours
// may follow its place), the same twice told apart.
function rowKeys(rows) {
  const seen = new Map();
  return rows.map((row) => {
    const text = row.map((cell) => `${cell.text}\u0001${cell.icon || ''}`).join('\u0002');
    const n = seen.get(text) || 0;
    seen.set(text, n + 1);
    return n ? `${text}#${n}` : text;
  });
}

export function withoutMarks(caption) {
  return (caption || '').replace(/&(&?)/g, (m, twice) => (twice ? '&' : ''));
}

// The caption with its access key underlined, as a fragment.
function caption(text) {
  const out = document.createDocumentFragment();
  const s = text || '';
  let plain = '';
  for (let i = 0; i < s.length; ++i) {
    if (s[i] === '&' && s[i + 1] === '&') { plain += '&'; ++i; continue; }
    if (s[i] === '&' && i + 1 < s.length) {
      if (plain) out.append(plain);
      plain = '';
      const u = document.createElement('u');
      u.className = 'key';
      u.textContent = s[++i];
      out.append(u);
      continue;
    }
    plain += s[i];
  }
  if (plain) out.append(plain);
  return out;
}

export function accessKey(text) {
  const m = /&([^&])/.exec((text || '').replace(/&&/g, ''));
  return m ? m[1].toUpperCase() : '';
}

// A drop list's entry (or its headings) as one line of aligned columns: the
// list is drawn in a fixed-pitch font and each column but the last is filled
// out with fixed blanks to `widths` characters.
function columnLine(widths, texts) {
  return texts.map((text, i) => (i + 1 < texts.length ? text.padEnd(widths[i], '\u00a0') : text)).join('');
}

function el(tag, props = {}, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(props)) {
    if (v === undefined || v === null || v === false) continue;
    if (k === 'class') { if (v) e.className = v; }
    // Through the style object: the page's policy refuses style written as an attribute.
    else if (k === 'style') e.style.cssText = v;
    else if (k === 'data') { for (const [name, value] of Object.entries(v)) if (value !== undefined) e.dataset[name] = value; }
    else e.setAttribute(k, v === true ? '' : v);
  }
  e.append(...children);
  return e;
}

// An icon-only cell: a check mark for icons that say on or off, else a dot.
function iconMark(icon) {
  if (!icon) return '';
  if (/off/i.test(icon)) return '\u2610';
  if (/on|check/i.test(icon)) return '\u2611';
  return '\u2022';
}

function colors(node, c) {
  if (!c) return;
  if (c.text) node.style.color = c.text;
  if (c.background) node.style.background = c.background;
}

// Text the person typed into a field that the session does not know yet, as
// the action that tells it; null when there is none.
export function pendingType(input) {
  if (!input || !input.dataset || input.dataset.value === undefined || !input.dataset.use) return null;
  if (input.value === input.dataset.value) return null;
  return { action: 'type', control: input.dataset.use, text: input.value };
}

// Controls the person has changed in the page since the last screen (typed
// into, checked, chose from): drawn afresh, never left as they stand, for
// the page shows what the person did there and the screen what the session
// made of it.
const touched = new Set();
function touch(node) {
  const holder = node && node.closest && node.closest('[data-use]');
  if (holder) touched.add(holder.dataset.use);
}

// The session has been told the field's value.
export function sent(input) {
  input.dataset.value = input.value;
  touch(input);
}

// Kinds drawn from their own snapshot alone (containers draw their members).
const LEAVES = new Set(['entry', 'spin', 'text', 'check', 'droplist', 'dropcombo', 'list', 'button', 'string', 'prompt', 'image', 'progress', 'region']);

// What a window was drawn from, to tell what changed at the next screen.
function drawnFrom(w, index, active) {
  const { controls, ...head } = w;
  return {
    head: JSON.stringify(head), index, active, heldBy: w.heldBy || 0,
    controls: new Map((controls || []).map((c) => [c.id, { text: JSON.stringify(c), control: c }])),
  };
}

class Drawer {
  // `before`: what the window's live element was drawn from (drawnFrom), or
  // null to draw every part.
  constructor(window, pictures, now, before) {
    this.window = window;
    this.pictures = pictures;
    this.controls = window.controls || [];
    this.now = now;
    this.before = before;
  }

  // The snapshot the control's live element was drawn from, when the control
  // is still that.
  unchanged(c) {
    if (!this.before || touched.has(c.use) || this.held(c) || this.before.heldBy === c.id) return null;
    const was = this.before.controls.get(c.id);
    return was && was.text === this.now.controls.get(c.id).text ? was.control : null;
  }

  // The field that held the person's OK press back.
  held(c) {
    return !!this.window.heldBy && this.window.heldBy === c.id && c.kind !== 'button';
  }

  // The control was drawn last from another snapshot: the one it was drawn from.
  previous(c) {
    const was = this.before && !touched.has(c.use) && this.before.controls.get(c.id);
    return was ? was.control : null;
  }

  children(parent) {
    return this.controls.filter((c) => c.parent === parent);
  }

  // A container's controls in order: a prompt starts a row with the fields
  // after it (a short prompt such as "%" or "per" between them stays in the
  // row, after the field it follows); a run of prompts over as many fields
  // becomes a header row over them; strings in a run read as one text;
  // buttons in a run share one bar.
  fill(container, parent, placed = null) {
    const list = this.children(parent).filter((c) => c.kind !== 'tab' && c.visible && !(placed && placed.has(c.id)));
    const run = (i, kind) => { let j = i; while (j < list.length && list[j].kind === kind) ++j; return j; };
    for (let i = 0; i < list.length; ++i) {
      const c = list[i];
      if (c.kind === 'button') {
        const j = run(i, 'button');
        container.append(this.bar(list.slice(i, j)));
        i = j - 1;
        continue;
      }
      if (c.kind === 'string' && list[i + 1] && list[i + 1].kind === 'string') {
        const j = run(i, 'string');
        container.append(this.strings(list.slice(i, j)));
        i = j - 1;
        continue;
      }
      if (c.kind === 'prompt') {
        const j = run(i, 'prompt');
        const prompts = j - i;
        const fields = list.slice(j, j + prompts);
        const after = list[j + prompts];
        // Only as many fields as prompts: with more, which prompt heads which field is not known.
        if (prompts > 1 && fields.length === prompts && fields.every((f) => INLINE.includes(f.kind)) && !(after && INLINE.includes(after.kind))) {
          container.append(this.grid(list.slice(i, j), fields));
          i = j + prompts - 1;
          continue;
        }
        const row = [];
        let k = i + 1;
        while (k < list.length) {
          const next = list[k];
          if (FIELDS.includes(next.kind) && (!row.length || INLINE.includes(next.kind))) { row.push(next); ++k; continue; }
          if (row.length && next.kind === 'prompt' && suffix(next.text)) { row.push(next); ++k; continue; }
          if (row.length && lookup(next)) { row.push(next); ++k; continue; }
          break;
        }
        if (row.length) {
          container.append(this.line(c, row));
          i = k - 1;
          continue;
        }
      }
      if (INLINE.includes(c.kind) && list[i + 1] && lookup(list[i + 1])) {
        container.append(el('div', { class: 'field bare', data: { key: 'field' + c.use } }, this.control(c), this.control(list[i + 1])));
        ++i;
        continue;
      }
      container.append(this.control(c));
    }
  }

  strings(list) {
    const text = el('p', { class: 'strings', data: { key: 'text' + list[0].use } });
    list.forEach((c, k) => { if (k) text.append(' '); text.append(this.control(c)); });
    return text;
  }

  // A prompt and the controls it labels as one row.
  line(prompt, controls) {
    const label = el('label', { class: this.held(controls[0]) ? 'prompt holds-ok' : 'prompt', for: 'c' + controls[0].id, data: { use: prompt.use } }, caption(prompt.text));
    const tall = controls.some((c) => c.kind === 'list' || c.kind === 'text');
    return el('div', { class: tall ? 'field tall' : 'field', data: { key: 'field' + controls[0].use } }, label, ...controls.map((c) => this.control(c)));
  }

  bar(buttons) {
    return el('div', { class: 'buttons', data: { key: 'bar' + buttons[0].use } }, ...buttons.map((b) => this.control(b)));
  }

  // Prompts over their fields: each prompt heads the field below it.
  grid(prompts, fields) {
    const grid = el('div', { class: 'grid', data: { key: 'grid' + fields[0].use } });
    grid.style.gridTemplateColumns = `repeat(${fields.length},auto)`;
    prompts.forEach((p, k) => grid.append(el('label', { class: this.held(fields[k]) ? 'prompt head holds-ok' : 'prompt head', for: 'c' + fields[k].id, data: { use: p.use, key: p.use } }, caption(p.text))));
    fields.forEach((f) => grid.append(this.control(f)));
    return grid;
  }

  common(node, c) {
    node.dataset.use = c.use;
    node.dataset.kind = c.kind;
    node.dataset.key = c.use;
    if (c.tip) node.title = c.tip;
    if (this.held(c)) node.classList.add('holds-ok');
    colors(node, c.colors);
    return node;
  }

  control(c) {
    if (LEAVES.has(c.kind) && this.unchanged(c)) return kept(c.use, () => this.whole(() => this.control(c)));
    const draw = this[c.kind];
    return this.common(draw ? draw.call(this, c) : el('span', {}, c.text), c);
  }

  // Draws with every part made afresh: a placeholder found no live element.
  whole(draw) {
    const before = this.before;
    this.before = null;
    try {
      return draw();
    } finally {
      this.before = before;
    }
  }

  prompt(c) { return el('label', { class: 'prompt' }, caption(c.text)); }
  string(c) { return el('span', { class: 'string' }, c.text); }

  entry(c) {
    const picture = c.picture || '';
    const size = /^@[sS](\d+)/.exec(picture);
    const input = el('input', {
      id: 'c' + c.id, type: c.masked ? 'password' : 'text', readonly: c.readOnly, disabled: !c.enabled, required: c.required,
      class: [/^@[nN]/.test(picture) ? 'number' : '', c.error ? 'refused' : ''].join(' ').trim(),
      maxlength: size ? size[1] : undefined, spellcheck: 'false', autocomplete: 'off',
      size: size ? String(Math.min(Math.max(Number(size[1]), 4), 40)) : undefined,
      data: { value: c.text, picture, use: c.use },
    });
    input.value = c.text;
    if (!c.error) return input;
    input.title = c.error;
    return el('span', { class: 'with-error' }, input, el('span', { class: 'entry-error' }, ' ' + c.error));
  }
  spin(c) { return this.entry(c); }

  text(c) {
    const area = el('textarea', { id: 'c' + c.id, readonly: c.readOnly, disabled: !c.enabled, data: { value: c.text, use: c.use } });
    area.value = c.text;
    return area;
  }

  check(c) {
    const box = el('input', { type: 'checkbox', id: 'c' + c.id, checked: !!c.checked, disabled: !c.enabled || c.readOnly, data: { use: c.use, act: 'check' } });
    return el('label', { class: 'check' }, box, ' ', caption(c.text));
  }

  option(c) {
    const set = el('fieldset', { class: 'option', disabled: !c.enabled }, el('legend', {}, caption(c.text)));
    const radios = this.children(c.id).filter((r) => r.kind === 'radio');
    radios.forEach((r, index) => {
      if (!r.visible) return;
      const radio = el('input', { type: 'radio', name: 'o' + c.id, checked: c.selection === index + 1, disabled: !r.enabled || c.readOnly || r.readOnly, data: { use: r.use, act: 'pickRadio' } });
      set.append(this.common(el('label', { class: 'radio' }, radio, ' ', caption(r.text)), r));
    });
    const rest = el('div', { class: 'row' });
    this.fill(rest, c.id);
    if (rest.childElementCount) set.append(rest);
    return set;
  }
  radio() { return el('span'); }  // drawn by its option group

  droplist(c) {
    const columned = (c.columns || []).length > 0;
    const select = el('select', { id: 'c' + c.id, class: columned ? 'columns' : '', disabled: !c.enabled || c.readOnly, data: { use: c.use, act: 'choose' } });
    const headers = (c.columns || []).map((column) => column.header);
    const lines = (c.rows || []).map((row) => row.map((cell) => cell.text));
    // Each column as wide as its longest text, two blanks apart.
    const widths = headers.map((header, i) => Math.max(header.length, ...lines.map((line) => line[i].length)) + 2);
    const options = (c.choices || []).map((choice, index) =>
      el('option', { value: String(index + 1), selected: c.selection === index + 1 }, columned ? columnLine(widths, lines[index]) : withoutMarks(choice)));
    // Nothing chosen shows blank, never the first entry.
    if (!c.selection) select.append(el('option', { value: '0', selected: true, hidden: true, disabled: true }));
    // The headings stand over the entries, as the group's label.
    if (columned) select.append(el('optgroup', { label: columnLine(widths, headers) }, ...options));
    else select.append(...options);
    return select;
  }

  dropcombo(c) {
    const id = 'l' + c.id;
    const input = this.entry(c);
    const field = input.tagName === 'INPUT' ? input : input.querySelector('input');
    field.setAttribute('list', id);
    const options = el('datalist', { id }, ...(c.choices || []).map((choice) => el('option', { value: withoutMarks(choice) })));
    return el('span', { class: 'combo' }, input, options);
  }

  // A list: its page of rows beside a scrollbar that moves through the
  // whole list (the arrows a row, the track a page, the thumb dragged to a
  // place), the window model reading the rows that come into view.
  list(c) {
    const rows = c.rows || [];
    const box = el('div', { class: 'list', tabindex: c.enabled ? '0' : '-1', data: { use: c.use, selection: String(c.selection || 0) } });
    const bar = el('div', { class: 'scroller', 'aria-hidden': 'true' },
      el('div', { class: 'arrow', data: { scroll: 'Up' } }, '\u25b4'),
      el('div', { class: 'track', data: { scroll: 'track' } }, thumbFor(c.place, rows.length)),
      el('div', { class: 'arrow', data: { scroll: 'Down' } }, '\u25be'));
    const frame = el('div', { class: 'list-frame' }, box, bar);
    // As tall as the page of rows the window model reads, within the window.
    frame.style.height = `${Math.max(4, rows.length) * 18 + 24}px`;
    const columns = c.columns || [];
    const was = this.previous(c);
    const sameColumns = was && JSON.stringify(was.columns) === JSON.stringify(c.columns);
    // As wide as its columns, whatever the rows hold: a page of new rows
    // lays out the rows alone, never the window around the list.
    const table = el('table', { style: `width:${columnWidths(columns).reduce((sum, width) => sum + width, 0)}px` });
    table.append(sameColumns ? kept('cols', () => this.listColumns(columns)) : this.listColumns(columns));
    table.append(sameColumns ? kept('head', () => this.listHead(columns)) : this.listHead(columns));
    // A row is kept by what it shows: when the page moves, the rows still
    // in it stay where they are in the document, in their new places in the
    // list (taking the colours of those places).
    const shown = new Map();
    if (sameColumns) rowKeys(was.rows || []).forEach((key, r) => shown.set(key, `${was.selection === r + 1}${JSON.stringify(was.rows[r])}`));
    const body = el('tbody');
    // Rows are dragged only where another list of the window takes them.
    const draggable = c.enabled && this.controls.some((x) => x !== c && x.kind === 'list' && rowDragId(x));
    rowKeys(rows).forEach((key, r) => {
      const selected = c.selection === r + 1;
      const draw = () => this.listRow(columns, rows[r], r, selected, key, draggable);
      const before = shown.get(key);
      if (before === undefined) return body.append(draw());
      const same = before === `${selected}${JSON.stringify(rows[r])}`;
      body.append(kept(key, draw, (tr) => {
        if (tr.dataset.row !== String(r + 1)) tr.dataset.row = String(r + 1);
        if (tr.draggable !== draggable) tr.draggable = draggable;
        if (!same) this.paintRow(tr, rows[r], selected);
      }));
    });
    table.append(body);
    box.append(table);
    if (!rows.length) box.append(el('div', { class: 'empty' }, '(no rows)'));
    return frame;
  }

  listColumns(columns) {
    return el('colgroup', { data: { key: 'cols' } }, ...columnWidths(columns).map((width) => el('col', { style: `width:${width}px` })));
  }

  listHead(columns) {
    const head = el('tr');
    const spans = headingSpans(columns);
    columns.forEach((col, index) => {
      if (!spans[index]) return;
      const arrow = col.sorted === 'ascending' ? ' \u25b2' : col.sorted === 'descending' ? ' \u25bc' : '';
      const span = spans[index] > 1 ? String(spans[index]) : undefined;
      head.append(el('th', { class: col.align, colspan: span, data: { column: String(index + 1) } }, col.header + arrow));
    });
    // Column group headings over runs of columns that share one.
    const groups = el('tr');
    for (let k = 0; k < columns.length;) {
      let span = 1;
      while (k + span < columns.length && (columns[k + span].group || '') === (columns[k].group || '')) span += 1;
      groups.append(el('th', { colspan: String(span), class: 'group' }, columns[k].group || ''));
      k += span;
    }
    const grouped = columns.some((col) => col.group);
    return el('thead', { data: { key: 'head' } }, ...(grouped ? [groups, head] : [head]));
  }

  listRow(columns, row, r, selected, key, draggable) {
    const tr = el('tr', { draggable: draggable ? 'true' : undefined, data: { row: String(r + 1), key } });
    row.forEach((cell, k) => {
      const col = columns[k] || {};
      tr.append(el('td', { class: col.align || 'L', data: { column: String(k + 1) } }, col.iconOnly ? this.cellIcon(cell.icon) : cell.text));
    });
    this.paintRow(tr, row, selected);
    return tr;
  }

  // A row's highlight and its cells' colours, on a row showing its texts.
  paintRow(tr, row, selected) {
    tr.className = selected ? 'selected' : '';
    row.forEach((cell, k) => {
      const td = tr.cells[k];
      const shown = cell.colors && (selected ? { text: cell.colors.selectedText, background: cell.colors.selectedBackground } : cell.colors);
      td.style.color = (shown && shown.text) || '';
      td.style.background = (shown && shown.background) || '';
    });
  }

  sheet(c) {
    const tabs = this.children(c.id).filter((t) => t.kind === 'tab');
    const sheet = el('div', { class: 'sheet' });
    if (!c.wizard) {
      const strip = el('div', { class: 'tabs', role: 'tablist' });
      tabs.forEach((t, index) => {
        const current = c.selection === index + 1;
        strip.append(el('button', { type: 'button', role: 'tab', class: current ? 'current' : '', disabled: !t.enabled || !t.visible, data: { use: t.use, key: t.use, act: current ? undefined : 'pickTab' } }, caption(t.text)));
      });
      sheet.append(strip);
    }
    const current = tabs[c.selection - 1];
    if (current) {
      const page = el('div', { class: 'tabpage', data: { key: 'page' + current.use, tab: current.use } });
      this.fill(page, current.id);
      sheet.append(page);
    }
    return sheet;
  }

  group(c) {
    const set = el('fieldset', { class: 'group' });
    if (c.text) set.append(el('legend', {}, caption(c.text)));
    const placed = new Set();
    if (c.grid) set.append(this.layoutGrid(c, placed));
    this.fill(set, c.id, placed);
    return set;
  }

  // A group the window model lays out as a grid: each column's heading over
  // it, each row's heading before it. The controls go in in the window's
  // order, each put in its row and column, so Tab moves as in the window.
  layoutGrid(c, placed) {
    const { columns, rows } = c.grid;
    const grid = el('div', { class: 'grid layout', data: { key: 'grid' + c.use } });
    grid.style.gridTemplateColumns = `auto repeat(${columns.length},auto)`;
    const places = [];
    const firstIn = (ids) => ids.find((id) => id) || 0;
    columns.forEach((id, k) => { if (id) places.push({ id, row: 1, column: k + 2, labels: firstIn(rows.map((r) => r.cells[k])) }); });
    rows.forEach((r, n) => {
      if (r.heading) places.push({ id: r.heading, row: n + 2, column: 1, labels: firstIn(r.cells), rowHead: true });
      r.cells.forEach((id, k) => { if (id) places.push({ id, row: n + 2, column: k + 2 }); });
    });
    places.sort((a, b) => a.id - b.id);
    for (const place of places) {
      placed.add(place.id);
      const x = this.controls.find((y) => y.id === place.id);
      if (!x || !x.visible) continue;
      const node = this.control(x);
      if (x.kind === 'prompt') {
        node.classList.add(place.rowHead ? 'row-head' : 'head');
        if (place.labels) node.setAttribute('for', 'c' + place.labels);
      }
      node.style.gridRow = String(place.row);
      node.style.gridColumn = String(place.column);
      grid.append(node);
    }
    return grid;
  }

  button(c) {
    if (this.window.kind === 'menu' && c.text === '-') return el('hr');
    const picture = c.icon && this.pictures.get(c.icon);
    const glyph = c.icon && ARROWS[c.icon.replace(/^~/, '').replace(/\.(ico|png)$/i, '').toLowerCase()];
    const label = c.text ? caption(c.text)
      : picture ? el('img', { src: picture, alt: c.tip || '', class: 'button-icon' })
      : glyph ? el('span', { class: 'button-glyph', 'aria-label': c.tip || '' }, glyph)
      : (c.tip || '');
    return el('button', { type: 'button', disabled: !c.enabled, class: c.default ? 'default' : '', data: { act: 'press' } }, label);
  }

  // An icon drawn into the program shows as its picture, any other as a mark.
  cellIcon(icon) {
    const picture = icon && this.pictures.get(icon);
    return picture ? el('img', { src: picture, alt: '', class: 'cell-icon' }) : iconMark(icon);
  }

  image(c) {
    const picture = this.pictures.get(c.icon);
    if (!picture) return el('div', { class: 'image missing' }, c.icon ? `(picture ${c.icon.split('/').pop()})` : '');
    const img = el('img', { src: picture, alt: c.tip || 'picture' });
    if (c.box && c.box[2] > 0 && c.box[3] > 0) img.style.width = `${c.box[2] * UNIT}px`;
    return el('div', { class: 'image' }, img);
  }

  progress(c) {
    return el('progress', { max: String(Math.max(1, c.high - c.low)), value: String(Number(c.value) - c.low) });
  }

  region(c) {
    return el('div', { class: 'region', data: { act: 'press' } }, c.text);
  }
}

// The thumb's size and place show the page's among all the list's rows
// (the window model's `place`; without one the page is all there is).
function thumbFor(place, shown) {
  const total = Math.max(place ? place.total : shown, shown);
  const before = place ? Math.min(place.before, total - shown) : 0;
  return el('div', { class: 'thumb', data: { scroll: 'thumb', before: String(before), total: String(total), shown: String(shown) } });
}

// Sizes and places a drawn thumb by what it tells. Through its style
// properties: the page's policy refuses style attributes.
function placeThumb(thumb) {
  const total = Number(thumb.dataset.total);
  const shown = Number(thumb.dataset.shown);
  const size = total ? Math.max(shown / total, 0.06) : 1;
  const top = total > shown ? (Number(thumb.dataset.before) / (total - shown)) * (1 - size) : 0;
  thumb.style.top = `${(top * 100).toFixed(3)}%`;
  thumb.style.height = `${(size * 100).toFixed(3)}%`;
}

function messageBody(d, w) {
  const text = w.controls.find((c) => c.use === '?Text');
  const icon = ICONS[w.icon] || '';
  const buttons = w.controls.filter((c) => c.kind === 'button' && c.visible);
  const main = el('div', { class: 'main' }, el('div', { class: 'text' }, text ? text.text : ''));
  if (buttons.length) main.append(d.bar(buttons));
  return [el('div', { class: 'icon' }, icon), main];
}

// The window's own buttons: those at its top level but look-ups. A menu
// keeps its items in its body.
function footButtons(w) {
  if (w.kind === 'menu' || w.kind === 'message') return [];
  return (w.controls || []).filter((c) => c.parent === 0 && c.kind === 'button' && c.visible && !lookup(c));
}

function drawWindow(w, index, active, pictures, now, before) {
  const d = new Drawer(w, pictures, now, before);
  const frame = el('section', {
    class: `window ${w.kind} ${active ? 'active' : 'inactive'}`, role: 'dialog', 'aria-label': w.title,
    data: { procedure: w.procedure || '', index: String(index), key: `w${w.serial}` },
  });
  frame.style.left = `${12 + index * 22}px`;
  frame.style.top = `${8 + index * 22}px`;
  // However deep it stands, the window ends inside the desk (style.css).
  frame.style.setProperty('--shift', `${index * 22}px`);
  if (w.width > 0 && w.kind !== 'menu') frame.style.minWidth = `min(${Math.max(320, w.width * UNIT)}px, calc(100% - ${24 + index * 22}px))`;
  const close = el('button', { class: 'closebox', type: 'button', title: 'Close', 'aria-label': 'Close', data: { act: 'close' } }, '\u00d7');
  frame.append(el('div', { class: 'titlebar' }, el('span', { class: 'title' }, w.title), close));
  const body = el('div', { class: 'body', data: { key: 'body' } });
  const foot = footButtons(w);
  if (w.kind === 'message') body.append(...messageBody(d, w));
  else {
    const shown = new Set(foot);
    d.controls = d.controls.filter((c) => !shown.has(c));
    d.fill(body, 0);
  }
  frame.append(body);
  if (foot.length) frame.append(el('div', { class: 'foot', data: { key: 'foot' } }, d.bar(foot)));
  return frame;
}

// The screen drawn last on a desk; `from` what each window (by serial) was drawn from.
function drawnOn(desk) {
  if (!desk.drawn) desk.drawn = { windows: [], active: -1, from: new Map() };
  return desk.drawn;
}

// Whether the window's live element shows `now` as it stands.
function standsAsDrawn(now, before) {
  if (!before || now.head !== before.head || now.index !== before.index || now.active !== before.active) return false;
  if (now.controls.size !== before.controls.size) return false;
  for (const [id, { text, control }] of now.controls) {
    const was = before.controls.get(id);
    if (!was || was.text !== text || touched.has(control.use)) return false;
  }
  return true;
}

// Draws every window, oldest first; only the active one takes input. The
// focus moves only when the active window is another one than before or its
// procedure selected a control (`selections` changed); the person's focus
// stays where it is otherwise. A screen that brings pictures draws every
// part afresh: a part drawn without its picture takes it.
export function drawScreen(desk, screen, pictures) {
  const windows = screen.windows || [];
  const withPictures = Object.keys(screen.pictures || {}).length > 0;
  const drawn = drawnOn(desk);
  const fresh = document.createElement('main');
  const from = new Map();
  windows.forEach((w, index) => {
    const active = index === screen.active;
    if (active && index > 0) fresh.append(el('div', { class: 'modal-shade', data: { key: 'shade' } }));
    const now = drawnFrom(w, index, active);
    const before = withPictures ? null : drawn.from.get(w.serial) || null;
    from.set(w.serial, now);
    const draw = (base) => drawWindow(w, index, active, pictures, now, base);
    fresh.append(standsAsDrawn(now, before) ? kept(`w${w.serial}`, () => draw(null)) : draw(before));
  });
  const before = drawn.windows[drawn.active];
  const scrolled = listsShown(desk);
  morph(desk, fresh);
  touched.clear();
  drawn.from = from;
  fitLists(desk);
  keepHighlightsInView(desk, scrolled);
  for (const thumb of desk.querySelectorAll('.window .scroller .thumb')) placeThumb(thumb);
  drawn.windows = windows;
  drawn.active = screen.active;
  const top = windows[screen.active];
  if (!top) return;
  const frame = desk.querySelector(`.window[data-key="w${top.serial}"]`);
  const lost = !frame.contains(document.activeElement);
  if (!before || before.serial !== top.serial || before.selections !== top.selections || lost) focusWindow(frame, top);
}

// A window's lists give up height, each in proportion to what it has
// beyond the least a list shows, until the window's body holds all its
// controls without scrolling: a second list never hides under the buttons.
const LEAST_LIST = 80;
function fitLists(desk) {
  for (const body of desk.querySelectorAll('.window .body')) {
    const frames = [...body.querySelectorAll('.list-frame')];
    if (!frames.length) continue;
    for (const f of frames) f.style.maxHeight = '';
    const over = body.scrollHeight - body.clientHeight;
    if (over <= 0) continue;
    const heights = frames.map((f) => f.offsetHeight);
    const spare = heights.map((h) => Math.max(0, h - LEAST_LIST));
    const room = spare.reduce((sum, h) => sum + h, 0);
    if (!room) continue;
    frames.forEach((f, k) => { f.style.maxHeight = `${Math.max(LEAST_LIST, heights[k] - Math.ceil((over * spare[k]) / room))}px`; });
  }
}

function listsShown(desk) {
  const out = new Map();
  for (const box of desk.querySelectorAll('.window.active .list')) out.set(box, box.dataset.selection);
  return out;
}

// A list whose highlight moved scrolls it into view, inside the list alone.
function keepHighlightsInView(desk, before) {
  for (const box of desk.querySelectorAll('.window.active .list')) {
    if (before.get(box) === box.dataset.selection) continue;
    const row = box.querySelector('tbody tr.selected');
    if (!row) continue;
    const head = box.querySelector('thead');
    const top = row.offsetTop - (head ? head.offsetHeight : 0);
    if (top < box.scrollTop) box.scrollTop = top;
    else if (row.offsetTop + row.offsetHeight > box.scrollTop + box.clientHeight) box.scrollTop = row.offsetTop + row.offsetHeight - box.clientHeight;
  }
}

function focusWindow(frame, w) {
  const focused = w.controls.find((c) => c.id === w.focus) || w.controls.find((c) => c.focused);
  let target = focused ? frame.querySelector(`[data-use="${CSS.escape(focused.use)}"]`) : null;
  if (target && !target.matches('input,select,textarea,button,.list')) target = target.querySelector('input,select,textarea,button,.list');
  if (!target || target.disabled) target = frame.querySelector('.body input:not([disabled]),.body select:not([disabled]),.body .list,.foot button.default,.body button:not([disabled])');
  if (!target) return;
  if (target !== document.activeElement) target.focus({ preventScroll: !target.closest('.body') });
  // As on a desktop, a field the window puts the focus on has its text
  // selected, even when it had the focus: what is typed replaces it (a cell
  // edited in place, a row further on, starts afresh).
  if (target.tagName === 'INPUT' && target.type === 'text' && !target.readOnly) target.select();
}

// Files from the person's machine are dropped under this drag id; a row of
// a list is dropped on another list under the id that list takes from rows
// (the one it takes that is not for files).
const FILE_DROP = '~FILE';
// What one drop of files may bring, all files together: the server refuses more.
const MAX_UPLOAD = 10 * 1024 * 1024;
function rowDragId(c) {
  return (c.drops || []).find((id) => id !== FILE_DROP) || null;
}

// The control of the active window that takes files dropped at `node`: the
// control there or the tab whose page holds it.
function fileTarget(node) {
  const frame = node.closest && node.closest('.window.active');
  if (!frame) return null;
  const drawn = drawnOn(frame.parentNode);
  const top = drawn.windows[drawn.active];
  if (!top) return null;
  for (let n = node; n && n !== frame; n = n.parentElement) {
    const use = n.dataset && (n.dataset.tab || n.dataset.use);
    const c = use && top.controls.find((x) => x.use === use);
    if (c && c.visible && c.enabled && (c.drops || []).includes(FILE_DROP)) return c;
  }
  return null;
}

// A file's bytes as base64, for the JSON message.
function fileBase64(file) {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result).replace(/^data:[^,]*,/, ''));
    reader.onerror = () => reject(reader.error);
    reader.readAsDataURL(file);
  });
}

// The control of the active window an element stands for, with its snapshot.
function controlOf(node) {
  const holder = node.closest && node.closest('[data-use]');
  const frame = node.closest && node.closest('.window.active');
  if (!holder || !frame) return null;
  const drawn = drawnOn(frame.parentNode);
  const top = drawn.windows[drawn.active];
  const c = top && top.controls.find((x) => x.use === holder.dataset.use);
  return c ? { node: holder, control: c } : null;
}

// What people do on the desk, as the driver's actions. `act` takes a list of
// actions; a field's unsent typing goes first. `say` puts a refusal made
// here in the status line.
export function wire(desk, act, say) {
  const withTyped = (actions) => {
    const typed = pendingType(document.activeElement);
    if (typed && document.activeElement.closest('.window.active')) {
      sent(document.activeElement);
      return [typed, ...actions];
    }
    return actions;
  };

  desk.addEventListener('click', (event) => {
    const target = event.target;
    const frame = target.closest('.window.active');
    if (!frame) return;
    const acting = target.closest('[data-act]');
    if (acting && acting.dataset.act === 'close') return act(withTyped([{ action: 'close' }]));
    const found = controlOf(target);
    if (!found) return;
    const { control } = found;
    if (acting && !acting.disabled && (acting.dataset.act === 'press' || acting.dataset.act === 'pickTab')) {
      act(withTyped([{ action: acting.dataset.act, control: control.use }]));
      return;
    }
    if (control.kind === 'list') {
      const header = target.closest('th');
      if (header) return act(withTyped([{ action: 'clickHeader', control: control.use, column: Number(header.dataset.column) }]));
      const row = target.closest('tr[data-row]');
      if (row && Number(row.dataset.row) !== control.selection) act(withTyped([{ action: 'pick', control: control.use, row: Number(row.dataset.row) }]));
    }
  });

  desk.addEventListener('dblclick', (event) => {
    const found = controlOf(event.target);
    const row = event.target.closest('tr[data-row]');
    if (found && row && found.control.kind === 'list') act([{ action: 'activate', control: found.control.use, row: Number(row.dataset.row) }]);
  });

  desk.addEventListener('contextmenu', (event) => {
    const found = controlOf(event.target);
    const cell = event.target.closest('td[data-column]');
    if (!found || !cell || found.control.kind !== 'list') return;
    event.preventDefault();
    const row = cell.closest('tr[data-row]');
    act([{ action: 'click', control: found.control.use, row: Number(row.dataset.row), column: Number(cell.dataset.column), button: 'MouseRight' }]);
  });

  // What the person changes in a control is the page's until the next screen says otherwise.
  desk.addEventListener('input', (event) => touch(event.target));
  desk.addEventListener('change', (event) => {
    const target = event.target;
    touch(target);
    if (!target.closest('.window.active')) return;
    const use = target.dataset.use;
    if (target.dataset.act === 'check') return act([{ action: 'check', control: use, on: target.checked }]);
    if (target.dataset.act === 'pickRadio') return act([{ action: 'pickRadio', control: use }]);
    if (target.dataset.act === 'choose') {
      const found = controlOf(target);
      const choice = found && found.control.choices[Number(target.value) - 1];
      if (choice !== undefined) act([{ action: 'choose', control: use, text: choice }]);
      return;
    }
    const typed = pendingType(target);
    if (typed) {
      sent(target);
      act([typed]);
    }
  });

  // Dragging: a list's row onto another list that takes rows (the row is
  // picked, then dropped, as on the desktop), or files from the person's
  // machine onto a control that takes them (sent with their bytes).
  let dragged = null;
  const rowTarget = (node) => {
    const found = dragged && controlOf(node);
    if (!found || found.control.kind !== 'list' || found.control.use === dragged.use || !found.control.enabled) return null;
    const id = rowDragId(found.control);
    return id ? { control: found.control, id } : null;
  };
  const carriesFiles = (event) => event.dataTransfer && [...event.dataTransfer.types].includes('Files');
  desk.addEventListener('dragstart', (event) => {
    const row = event.target.closest && event.target.closest('.window.active tr[data-row]');
    const found = row && controlOf(row);
    if (!found) return;
    dragged = { use: found.control.use, row: Number(row.dataset.row), selection: found.control.selection };
    event.dataTransfer.effectAllowed = 'move';
    event.dataTransfer.setData('text/plain', row.textContent);
  });
  desk.addEventListener('dragend', () => { dragged = null; });
  desk.addEventListener('dragover', (event) => {
    if (dragged ? rowTarget(event.target) : carriesFiles(event) && fileTarget(event.target)) {
      event.preventDefault();
      event.dataTransfer.dropEffect = dragged ? 'move' : 'copy';
    }
  });
  desk.addEventListener('drop', async (event) => {
    if (dragged) {
      const target = rowTarget(event.target);
      const from = dragged;
      dragged = null;
      if (!target) return;
      event.preventDefault();
      const pick = from.row !== from.selection ? [{ action: 'pick', control: from.use, row: from.row }] : [];
      act(withTyped([...pick, { action: 'drop', control: target.control.use, drag: target.id }]));
      return;
    }
    const target = carriesFiles(event) && fileTarget(event.target);
    if (!target) return;
    event.preventDefault();
    const files = [...event.dataTransfer.files];
    const total = files.reduce((sum, file) => sum + file.size, 0);
    if (!files.length) return;
    if (total > MAX_UPLOAD) {
      say(`Not done: the dropped files are larger than ${MAX_UPLOAD / 1024 / 1024} MB together`, true);
      return;
    }
    const sent = await Promise.all(files.map(async (file) => ({ name: file.name, data: await fileBase64(file), modified: file.lastModified })));
    act(withTyped([{ action: 'dropFiles', control: target.use, files: sent }]));
  });

  // The list's scrollbar scrolls the rows: the arrows a row, the track a
  // page, the thumb to where it is let go; the focus stays where it is.
  let drag = null;
  desk.addEventListener('mousedown', (event) => {
    const part = event.target.closest('.window.active [data-scroll]');
    if (!part || event.button !== 0) return;
    event.preventDefault();
    const list = part.closest('.list-frame').querySelector('.list');
    const what = part.dataset.scroll;
    const scroll = (rows) => act([{ action: 'scroll', control: list.dataset.use, rows }]);
    if (what === 'Up' || what === 'Down') return scroll(what === 'Up' ? -1 : 1);
    const thumb = part.closest('.scroller').querySelector('.thumb');
    if (what === 'track') {
      const middle = thumb.getBoundingClientRect();
      const page = Math.max(1, Number(thumb.dataset.shown));
      return scroll(event.clientY < middle.top ? -page : page);
    }
    drag = { thumb, track: part.closest('.track'), startY: event.clientY, offset: 0, scroll };
  });
  // The thumb follows the pointer; where it is let go, the list goes.
  document.addEventListener('mousemove', (event) => {
    if (!drag) return;
    const room = drag.track.clientHeight - drag.thumb.offsetHeight;
    drag.offset = Math.min(Math.max(event.clientY - drag.startY, -drag.thumb.offsetTop), room - drag.thumb.offsetTop);
    drag.thumb.style.transform = `translateY(${drag.offset}px)`;
  });
  document.addEventListener('mouseup', () => {
    if (!drag) return;
    const { thumb, track, offset, scroll } = drag;
    drag = null;
    thumb.style.transform = '';
    if (!offset) return;
    const room = track.clientHeight - thumb.offsetHeight;
    const spare = Number(thumb.dataset.total) - Number(thumb.dataset.shown);
    const target = room > 0 ? Math.round(((thumb.offsetTop + offset) / room) * spare) : 0;
    const rows = target - Number(thumb.dataset.before);
    if (rows) scroll(rows);
  });

  // The wheel over a list scrolls its rows, the highlight staying on its
  // record: the window model reads the rows that come into view. Within a
  // page that does not fit, the list scrolls first.
  let wheel = 0;
  desk.addEventListener('wheel', (event) => {
    const box = event.target.closest('.window.active .list');
    if (!box || event.ctrlKey) return;
    const down = event.deltaY > 0;
    const canScroll = down ? box.scrollTop + box.clientHeight < box.scrollHeight - 1 : box.scrollTop > 0;
    if (canScroll) return;
    event.preventDefault();
    // A notch is 100 pixels, or 3 lines.
    wheel += (event.deltaMode === 0 ? event.deltaY / 100 : event.deltaMode === 1 ? event.deltaY / 3 : event.deltaY) * WHEEL_ROWS;
    const rows = Math.trunc(wheel);
    if (!rows) return;
    wheel -= rows;
    const steps = Math.min(Math.abs(rows), 3 * WHEEL_ROWS);
    act([{ action: 'scroll', control: box.dataset.use, rows: rows > 0 ? steps : -steps }]);
  }, { passive: false });
}
