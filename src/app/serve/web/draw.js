// Draws the session's window stack from its snapshots. Every control is
// drawn from what the snapshot says; what a person does goes back through
// `act` as the driver's actions, named by the control's use ("?OK").

const ICONS = { Exclamation: '\u26a0', Warning: '\u26a0', Question: '?', Information: '\u2139', Hand: '\u26d4', Cross: '\u2716', Tick: '\u2714' };
// One dialog unit is about this many pixels across at the window font's size.
const UNIT = 1.7;

export function withoutMarks(caption) {
  return (caption || '').replace(/&(&?)/g, (m, twice) => (twice ? '&' : ''));
}

// The caption with its access key underlined, as a fragment.
function caption(text) {
  const out = document.createDocumentFragment();
  const s = text || '';
  for (let i = 0; i < s.length; ++i) {
    if (s[i] === '&' && s[i + 1] === '&') { out.append('&'); ++i; continue; }
    if (s[i] === '&' && i + 1 < s.length) {
      const u = document.createElement('u');
      u.className = 'key';
      u.textContent = s[++i];
      out.append(u);
      continue;
    }
    out.append(s[i]);
  }
  return out;
}

export function accessKey(text) {
  const m = /&([^&])/.exec((text || '').replace(/&&/g, ''));
  return m ? m[1].toUpperCase() : '';
}

function el(tag, props = {}, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(props)) {
    if (v === undefined || v === null || v === false) continue;
    if (k === 'class') e.className = v;
    else if (k === 'data') Object.assign(e.dataset, v);
    else if (k.startsWith('on')) e.addEventListener(k.slice(2), v);
    else if (k in e && typeof v !== 'string') e[k] = v;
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

// A field's typed value goes to the session when it is left or Enter is
// pressed; `pending` tells the key handler what has not been sent yet.
export function pendingType(input) {
  if (!input || !input.dataset || input.dataset.typed === undefined) return null;
  if (input.value === input.dataset.typed) return null;
  return { action: 'type', control: input.dataset.use, text: input.value };
}

class Drawer {
  constructor(window, active, pictures, act) {
    this.window = window;
    this.active = active;
    this.pictures = pictures;
    this.act = active ? act : () => {};
    this.controls = window.controls || [];
  }

  children(parent) {
    return this.controls.filter((c) => c.parent === parent);
  }

  // A container's controls in order: a prompt joins the field after it, and
  // buttons in a run share one bar.
  fill(container, parent) {
    const list = this.children(parent).filter((c) => c.kind !== 'tab');
    let bar = null;
    for (let i = 0; i < list.length; ++i) {
      const c = list[i];
      if (!c.visible) continue;
      if (c.kind === 'button') {
        if (!bar) { bar = el('div', { class: 'buttons' }); container.append(bar); }
        bar.append(this.control(c));
        continue;
      }
      bar = null;
      const next = list[i + 1];
      if (c.kind === 'prompt' && next && next.visible && ['entry', 'spin', 'text', 'droplist', 'dropcombo', 'string'].includes(next.kind)) {
        const input = this.control(next);
        const label = el('label', { for: 'c' + next.id }, caption(c.text));
        container.append(el('div', { class: 'field' }, label, input));
        ++i;
        continue;
      }
      container.append(this.control(c));
    }
  }

  common(node, c) {
    node.dataset.use = c.use;
    node.dataset.kind = c.kind;
    if (c.tip) node.title = c.tip;
    colors(node, c.colors);
    return node;
  }

  control(c) {
    const draw = this[c.kind];
    return this.common(draw ? draw.call(this, c) : el('span', {}, c.text), c);
  }

  prompt(c) { return el('label', { class: 'prompt' }, caption(c.text)); }
  string(c) { return el('span', { class: 'string' }, c.text); }

  entry(c) {
    const picture = c.picture || '';
    const size = /^@[sS](\d+)/.exec(picture);
    const input = el('input', {
      id: 'c' + c.id, type: c.masked ? 'password' : 'text', value: c.text, readOnly: c.readOnly, disabled: !c.enabled, required: c.required,
      class: (/^@[nN]/.test(picture) ? 'number ' : '') + (c.error ? 'refused' : ''),
      maxLength: size ? Number(size[1]) : undefined, spellcheck: false,
      data: { typed: c.text, picture },
    });
    input.dataset.use = c.use;
    input.addEventListener('change', () => {
      const typed = pendingType(input);
      if (typed) { input.dataset.typed = input.value; this.act([typed]); }
    });
    if (!c.error) return input;
    input.title = c.error;
    return el('span', { class: 'with-error' }, input, el('span', { class: 'entry-error' }, ' ' + c.error));
  }
  spin(c) { return this.entry(c); }

  text(c) {
    const area = el('textarea', { id: 'c' + c.id, readOnly: c.readOnly, disabled: !c.enabled, data: { typed: c.text } });
    area.value = c.text;
    area.dataset.use = c.use;
    area.addEventListener('change', () => {
      const typed = pendingType(area);
      if (typed) { area.dataset.typed = area.value; this.act([typed]); }
    });
    return area;
  }

  check(c) {
    const box = el('input', { type: 'checkbox', checked: !!c.checked, disabled: !c.enabled || c.readOnly });
    box.dataset.use = c.use;
    box.addEventListener('change', () => this.act([{ action: 'check', control: c.use, on: box.checked }]));
    return el('label', { class: 'check' }, box, ' ', caption(c.text));
  }

  option(c) {
    const set = el('fieldset', { class: 'option', disabled: !c.enabled }, el('legend', {}, caption(c.text)));
    const radios = this.children(c.id).filter((r) => r.kind === 'radio');
    radios.forEach((r, index) => {
      if (!r.visible) return;
      const radio = el('input', { type: 'radio', name: 'o' + c.id, checked: c.selection === index + 1, disabled: !r.enabled || c.readOnly || r.readOnly });
      radio.dataset.use = r.use;
      radio.addEventListener('change', () => this.act([{ action: 'pickRadio', control: r.use }]));
      set.append(this.common(el('label', { class: 'radio' }, radio, ' ', caption(r.text)), r));
    });
    const rest = el('div', { class: 'row' });
    this.fill(rest, c.id);
    if (rest.childElementCount) set.append(rest);
    return set;
  }
  radio(c) { return el('span'); }  // drawn by its option group

  droplist(c) {
    const select = el('select', { id: 'c' + c.id, disabled: !c.enabled || c.readOnly });
    select.dataset.use = c.use;
    (c.choices || []).forEach((choice, index) => select.append(el('option', { value: String(index + 1), selected: c.selection === index + 1 }, withoutMarks(choice))));
    if (!c.selection) select.selectedIndex = -1;
    select.addEventListener('change', () => this.act([{ action: 'choose', control: c.use, text: c.choices[select.selectedIndex] }]));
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

  list(c) {
    const box = el('div', { class: 'list', tabindex: c.enabled ? '0' : '-1' });
    box.dataset.use = c.use;
    const columns = c.columns || [];
    const table = el('table');
    const widths = el('colgroup', {}, ...columns.map((col) => el('col', { style: `width:${Math.max(col.width, 8) * UNIT}px` })));
    const head = el('tr');
    columns.forEach((col, index) => {
      const arrow = col.sorted === 'ascending' ? ' \u25b2' : col.sorted === 'descending' ? ' \u25bc' : '';
      head.append(el('th', { class: col.align, onclick: () => this.act([{ action: 'clickHeader', control: c.use, column: index + 1 }]) }, col.header + arrow));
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
    table.append(widths, grouped ? el('thead', {}, groups, head) : el('thead', {}, head));
    const body = el('tbody');
    (c.rows || []).forEach((row, r) => {
      const selected = c.selection === r + 1;
      const tr = el('tr', { class: selected ? 'selected' : '', data: { row: String(r + 1) } });
      row.forEach((cell, k) => {
        const col = columns[k] || {};
        const td = el('td', { class: col.align || 'L' }, col.iconOnly ? this.cellIcon(cell.icon) : cell.text);
        if (cell.colors) {
          const shown = selected ? { text: cell.colors.selectedText, background: cell.colors.selectedBackground } : cell.colors;
          colors(td, shown);
        }
        td.addEventListener('contextmenu', (e) => { e.preventDefault(); this.act([{ action: 'click', control: c.use, row: r + 1, column: k + 1, button: 'MouseRight' }]); });
        tr.append(td);
      });
      tr.addEventListener('click', () => { if (!selected) this.act([{ action: 'pick', control: c.use, row: r + 1 }]); });
      tr.addEventListener('dblclick', () => this.act([{ action: 'activate', control: c.use, row: r + 1 }]));
      body.append(tr);
    });
    table.append(body);
    box.append(table);
    if (!(c.rows || []).length) box.append(el('div', { class: 'empty' }, '(no rows)'));
    return box;
  }

  sheet(c) {
    const tabs = this.children(c.id).filter((t) => t.kind === 'tab');
    const sheet = el('div', { class: 'sheet' });
    if (!c.wizard) {
      const strip = el('div', { class: 'tabs', role: 'tablist' });
      tabs.forEach((t, index) => {
        const current = c.selection === index + 1;
        const button = el('button', { type: 'button', role: 'tab', class: current ? 'current' : '', disabled: !t.enabled, onclick: () => { if (!current) this.act([{ action: 'pickTab', control: t.use }]); } }, caption(t.text));
        button.dataset.use = t.use;
        strip.append(button);
      });
      sheet.append(strip);
    }
    const current = tabs[c.selection - 1];
    if (current) {
      const page = el('div', { class: 'tabpage' });
      this.fill(page, current.id);
      sheet.append(page);
    }
    return sheet;
  }

  group(c) {
    const set = el('fieldset', { class: 'group' });
    if (c.text) set.append(el('legend', {}, caption(c.text)));
    this.fill(set, c.id);
    return set;
  }

  button(c) {
    if (this.window.kind === 'menu' && c.text === '-') return el('hr');
    const label = c.text ? caption(c.text) : (c.tip || c.use);
    const b = el('button', { type: 'button', disabled: !c.enabled, class: c.default ? 'default' : '', onclick: () => this.act([{ action: 'press', control: c.use }]) }, label);
    b.dataset.use = c.use;
    return b;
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
    return el('div', { class: 'region', onclick: () => this.act([{ action: 'press', control: c.use }]) }, c.text);
  }
}

function messageBody(d, w) {
  const text = w.controls.find((c) => c.use === '?Text');
  const icon = ICONS[w.icon] || '';
  const main = el('div', { class: 'main' }, el('div', { class: 'text' }, text ? text.text : ''));
  const bar = el('div', { class: 'buttons' });
  for (const c of w.controls) if (c.kind === 'button' && c.visible) bar.append(d.control(c));
  main.append(bar);
  return [el('div', { class: 'icon' }, icon), main];
}

// Draws every window, oldest first; only the active one takes input.
export function drawScreen(desk, screen, pictures, act) {
  desk.replaceChildren();
  const windows = screen.windows || [];
  windows.forEach((w, index) => {
    const active = index === screen.active;
    if (active && index > 0) desk.append(el('div', { class: 'modal-shade' }));
    const d = new Drawer(w, active, pictures, act);
    const frame = el('section', { class: `window ${w.kind} ${active ? 'active' : 'inactive'}`, role: 'dialog', 'aria-label': w.title, data: { procedure: w.procedure || '', index: String(index) } });
    frame.style.left = `${12 + index * 22}px`;
    frame.style.top = `${8 + index * 22}px`;
    if (w.width > 0 && w.kind !== 'menu') frame.style.minWidth = `${Math.max(320, w.width * UNIT)}px`;
    const close = el('button', { class: 'closebox', type: 'button', title: 'Close', 'aria-label': 'Close', onclick: () => d.act([{ action: 'close' }]) }, '\u00d7');
    frame.append(el('div', { class: 'titlebar' }, el('span', { class: 'title' }, w.title), close));
    const body = el('div', { class: 'body' });
    if (w.kind === 'message') body.append(...messageBody(d, w));
    else d.fill(body, 0);
    frame.append(body);
    desk.append(frame);
    if (active) focusWindow(frame, w);
  });
}

function focusWindow(frame, w) {
  const focused = w.controls.find((c) => c.id === w.focus) || w.controls.find((c) => c.focused);
  let target = focused ? frame.querySelector(`[data-use="${CSS.escape(focused.use)}"]`) : null;
  if (target && !target.matches('input,select,textarea,button,.list')) target = target.querySelector('input,select,textarea,button');
  if (!target || target.disabled) target = frame.querySelector('.body input:not([disabled]),.body select:not([disabled]),.body .list,.body button.default,.body button:not([disabled])');
  if (target) target.focus({ preventScroll: true });
}
