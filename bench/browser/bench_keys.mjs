// Key press to redrawn window, measured inside Chromium: `vltjc serve` on
// the 1,000-job demo with 20 browsers signed in, each with the job list
// open. One of them presses Down and Up on the list; the time runs from the
// key event reaching the page to the first frame painted after the window
// was redrawn (the server's answer, the page's patch of the document, style,
// layout and paint).
//   - the others idle: goals median 15 ms or less, 95th percentile 30 ms or less;
//   - five others typing on their lists meanwhile: goal 95th percentile 50 ms or less.
// The machine's load (uptime) is printed with the figures, and beside them
// how the median key divides: from the key to the server's answer reaching
// the page (the server and the connection), and from there to the frame (the
// page: reading the answer, patching the document, style, layout, paint).
//
//   node bench_keys.mjs VLTJC CHROMIUM WORKFOLDER
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

const require = createRequire(join(process.env.NODE_PATH || '.', 'x.js'));
const puppeteer = require('puppeteer-core');

const [vltjc, chromium, work] = process.argv.slice(2);
const JOBS = 1000;
const SESSIONS = 20;
const TYPISTS = 5;
const PRESSES = 200;
const WAIT = 30000;

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const company = join(work, 'company');
rmSync(work, { recursive: true, force: true });
mkdirSync(work, { recursive: true });
execFileSync(vltjc, ['demo', company, '--jobs', String(JOBS)], { stdio: 'ignore' });

const server = spawn(vltjc, ['serve', company, '--port', '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
let out = '';
let address = '';
await new Promise((resolve, reject) => {
  server.stdout.on('data', (d) => {
    out += d;
    const all = [...out.matchAll(/opens? (http\S+)/g)];
    if (all.length) {
      address = all[all.length - 1][1];
      resolve();
    }
  });
  setTimeout(() => reject(new Error('vltjc serve printed no address')), WAIT);
});

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--no-first-run', '--window-size=1280,900'],
  defaultViewport: { width: 1280, height: 900 },
});

// One browser of its own, signed in as ADM with the job list open.
async function session() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  // When each answer reaches the page, before the page reads it.
  await page.evaluateOnNewDocument(() => {
    const listen = WebSocket.prototype.addEventListener;
    WebSocket.prototype.addEventListener = function (type, handler, options) {
      const timed = type === 'message' ? (event) => { window.answered = performance.now(); handler(event); } : handler;
      return listen.call(this, type, timed, options);
    };
  });
  const used = address;
  await page.goto(used, { waitUntil: 'domcontentloaded' });
  for (let i = 0; i < 200 && address === used; ++i) await pause(25);
  await page.waitForSelector('#signin:not([hidden])', { timeout: WAIT });
  await page.type('#signin-user', 'ADM');
  await page.keyboard.press('Enter');
  await page.waitForSelector('.window.active button[data-use="?BrowseJCHeader"]', { timeout: WAIT });
  await page.click('.window.active button[data-use="?BrowseJCHeader"]');
  await page.waitForFunction(() => {
    const t = document.querySelector('.window.active .title');
    return t && t.textContent === 'Job Setup' && document.body.dataset.busy === '0';
  }, { timeout: WAIT });
  await page.focus('.window.active .list');
  return page;
}

// Times each key from its event to the frame painted after the next screen:
// [whole, to the answer], in milliseconds.
async function timeKeys(page, presses) {
  await page.evaluate(() => {
    window.keyTimes = [];
    if (window.timing) return;
    window.timing = true;
    let pressed = 0;
    document.addEventListener('keydown', () => { pressed = performance.now(); }, true);
    new MutationObserver(() => {
      if (!pressed) return;
      const start = pressed;
      const answered = window.answered - start;
      pressed = 0;
      requestAnimationFrame(() => setTimeout(() => {
        window.keyTimes.push([performance.now() - start, answered]);
        if (window.keyTimed) window.keyTimed();
      }, 0));
    }).observe(document.body, { attributes: true, attributeFilter: ['data-screens'] });
  });
  for (let i = 0; i < presses; ++i) {
    // Down to the foot of the page of rows and up again: the list moves its page too.
    const key = Math.floor(i / 30) % 2 === 0 ? 'ArrowDown' : 'ArrowUp';
    await page.keyboard.press(key);
    // Told by the page, not asked at every frame: asking would load the page measured.
    await page.evaluate((n, wait) => window.keyTimes.length > n || new Promise((resolve, reject) => {
      window.keyTimed = resolve;
      setTimeout(() => reject(new Error(`no screen came ${wait} ms after a key`)), wait);
    }), i, WAIT);
    await pause(40);
  }
  return page.evaluate(() => window.keyTimes);
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

function report(label, timed, goals) {
  const times = timed.map(([whole]) => whole);
  const median = percentile(times, 50);
  const p95 = percentile(times, 95);
  const answer = percentile(timed.map(([, answered]) => answered), 50);
  const drawn = percentile(timed.map(([whole, answered]) => whole - answered), 50);
  const shown = (name, value, goal) => `${name} ${value.toFixed(1)} ms (goal ${goal === undefined ? 'none' : `${goal} ms or less`}${goal === undefined ? '' : value <= goal ? ', met' : ', NOT met'})`;
  console.log(`${label}: ${shown('median', median, goals.median)}; ${shown('95th percentile', p95, goals.p95)}; ${times.length} keys`);
  console.log(`  medians of its parts: key to answer (server, connection) ${answer.toFixed(1)} ms, answer to frame (page) ${drawn.toFixed(1)} ms`);
}

try {
  const pages = [];
  for (let i = 0; i < SESSIONS; ++i) pages.push(await session());
  const [measured, ...others] = pages;
  console.log(`bench_keys: ${SESSIONS} sessions signed in on the ${JOBS}-job demo; load ${execFileSync('uptime', { encoding: 'utf8' }).trim()}`);

  report('key press to redrawn window, the others idle', await timeKeys(measured, PRESSES), { median: 15, p95: 30 });

  let typing = true;
  const typists = others.slice(0, TYPISTS).map(async (page, n) => {
    for (let i = n * 7; typing; ++i) {
      await page.keyboard.press(Math.floor(i / 30) % 2 === 0 ? 'ArrowDown' : 'ArrowUp');
      await pause(100);
    }
  });
  const busy = await timeKeys(measured, PRESSES);
  typing = false;
  await Promise.all(typists);
  report(`key press to redrawn window, ${TYPISTS} others typing`, busy, { p95: 50 });
  console.log(`load after: ${execFileSync('uptime', { encoding: 'utf8' }).trim()}`);
} finally {
  await browser.close().catch(() => {});
  server.kill('SIGINT');
  await new Promise((resolve) => server.on('exit', resolve));
  rmSync(work, { recursive: true, force: true });
}
