// The browser test of `vltjc serve`: Debian's chromium, headless, works a
// fresh demo company as two people would, typing with real key events,
// moving with Tab and the mouse, pressing buttons with an ordinary 100 ms
// click and turning the wheel over lists; after each save it reads the
// stored rows with sqlite3. Each step writes a screenshot into the
// screenshot folder; a failing step is named, with its screenshot.
//
//   node serve_test.mjs VLTJC CHROMIUM WORKFOLDER
//
// Exits 0 when every step passed, 1 when one failed.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

const [vltjc, chromium, work] = process.argv.slice(2);
if (!vltjc || !chromium || !work) {
  console.error('usage: node serve_test.mjs VLTJC CHROMIUM WORKFOLDER');
  process.exit(2);
}
const WAIT = 20000;
const shots = join(work, 'screenshots');
const company = join(work, 'company');
rmSync(work, { recursive: true, force: true });
mkdirSync(shots, { recursive: true });
execFileSync(vltjc, ['demo', company, '--jobs', '25'], { stdio: 'ignore' });
const database = join(company, 'company.db');

// ---- the server -------------------------------------------------------------

const server = spawn(vltjc, ['serve', company, '--port', '0', '--grace', '2'], { stdio: ['ignore', 'pipe', 'pipe'] });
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

function stored(sql) {
  return execFileSync('sqlite3', ['-separator', '|', database, sql], { encoding: 'utf8' }).trim();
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

async function signIn(context, user) {
  const page = await context.newPage();
  const url = address;
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await nextAddress(url);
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

  await step('a redraw keeps elements by key, typing not yet sent, the caret and the drop list choice', one, async () => {
    const failures = await first.evaluate(async () => {
      const { morph } = await import('/morph.js');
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
    const downloads = join(work, 'downloads');
    mkdirSync(downloads, { recursive: true });
    const cdp = await first.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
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
