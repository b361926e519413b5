// The browser test of `vltjc serve`: Debian's chromium, headless, works a
// fresh demo company as two people would. Each step writes a screenshot
// into the screenshot folder; a failing step is named, with its screenshot.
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
execFileSync(vltjc, ['demo', company, '--jobs', '12'], { stdio: 'ignore' });

// ---- the server -------------------------------------------------------------

const server = spawn(vltjc, ['serve', company, '--port', '0', '--grace', '2'], { stdio: ['ignore', 'pipe', 'pipe'] });
let serverLog = '';
server.stderr.on('data', (d) => { serverLog += d; });
const url = await new Promise((resolve, reject) => {
  let out = '';
  server.stdout.on('data', (d) => {
    out += d;
    const m = /open (http\S+)/.exec(out);
    if (m) resolve(m[1]);
  });
  server.on('exit', (code) => reject(new Error(`vltjc serve exited (${code}): ${serverLog}`)));
  setTimeout(() => reject(new Error('vltjc serve printed no address')), WAIT);
});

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

const messageText = (page) => page.evaluate(() => {
  const t = document.querySelector('.window.active.message .text');
  return t ? t.textContent : '';
});

async function signIn(context, user) {
  const page = await context.newPage();
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await page.waitForSelector('#signin:not([hidden])', { timeout: WAIT });
  await page.type('#signin-user', user);
  await page.click('#signin button[type=submit]');
  await waitForTitle(page, /^Job Cost$/);
  return page;
}

// ---- the steps --------------------------------------------------------------

let failed = false;
try {
  const first = await signIn(browser.defaultBrowserContext(), 'ADM');
  const one = { adm: first };
  let jobId = '';
  let jobName = '';
  await step('sign in as ADM', one, async () => {
    check((await first.$eval('#user', (e) => e.textContent)).includes('ADM'), 'the page does not say who signed in');
  });

  await step('open the job list', one, async () => {
    await press(first, 'Job Setup');
    await waitForTitle(first, /^Job Setup$/);
    const ids = await listTexts(first, 'Job ID');
    check(ids.length > 0, 'the job list shows no jobs');
    jobId = ids[0];
    jobName = (await listTexts(first, 'Job Name'))[0];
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
    await waitForTitle(first, /^Print Preview/);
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
    await typeInto(first, '?FileName', '../outside.pdf');
    const said = await first.$eval('#status', (e) => e.textContent);
    check(/outside the company folder/.test(said), `a name outside the company was not refused: the page says "${said}"`);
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
    await first.waitForSelector('#filelist[open] li', { timeout: WAIT });
    const names = await first.$$eval('#filenames li', (items) => items.map((li) => li.firstChild.textContent));
    check(names.includes('Cost vs Budget.pdf'), `the PDF files are ${names.join(', ')}`);
    const index = names.indexOf('Cost vs Budget.pdf');
    await first.click(`#filenames li:nth-child(${index + 1}) button`);
    const file = join(downloads, 'Cost vs Budget.pdf');
    for (let i = 0; i < 100 && !(existsSync(file) && readFileSync(file).subarray(0, 5).toString() === '%PDF-'); ++i)
      await new Promise((resolve) => setTimeout(resolve, 100));
    check(existsSync(file) && readFileSync(file).subarray(0, 5).toString() === '%PDF-', 'no PDF was downloaded');
    await first.click('#filelist-close');
  });
} catch (error) {
  failed = true;
  if (!/^Error/.test(String(error))) console.log(String(error));
} finally {
  await browser.close().catch(() => {});
  server.kill('SIGINT');
  const code = await new Promise((resolve) => server.on('exit', resolve));
  if (!failed && code !== 0) {
    console.log(`FAIL vltjc serve did not stop cleanly on Ctrl+C (exit ${code}): ${serverLog}`);
    failed = true;
  }
}
console.log(failed ? 'the browser test failed' : `all ${stepNumber} steps passed; screenshots in ${shots}`);
process.exit(failed ? 1 : 0);
