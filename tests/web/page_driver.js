// Drives the browser edition in Debian's Chromium, headless, through
// puppeteer-core (or Firefox ESR, through WebDriver BiDi): opens
// build-web/tulvar.html from disk or from a server, optionally on a held
// clock, plays it with named PC keys, reads the screen cell by cell (code,
// glyph, CGA colours) from the page's copy of the program's frame, and waits
// for what should show. Shared by the browser tests, the browser benchmarks
// and the screenshot of the page.
//
// The held clock (openPage({ clock: true })): performance.now, Date,
// setTimeout and clearTimeout in the page are the test's, installed before
// the page's scripts, so the program's pauses end only when the test lets
// time pass, and a scan reseeds from a fixed time of day. A test then plays
// a script of keys and reads the screen between them, and nothing depends
// on how fast the machine is:
//   const { page } = await openPage({ clock: { timeOfDay: [12, 0, 0, 0] } });
//   await settleProgram(page);                  // the intro's first frame, its 1.5 s hold waiting
//   await advanceClock(page, 1500);             // the hold is over, the search bar's first pause waiting
//   await runUntilWaiting(page);                // the intro done, the menu waiting for a key
//   await playKeys(page, ['Down', 'Enter']);    // each key, then the clock run until the program waits for a key
//   const cells = await readCells(page);        // 2000 x { code, glyph, fg, bg }
'use strict';

const path = require('path');
const puppeteer = require('puppeteer-core');

const kRepository = path.resolve(__dirname, '..', '..');
const kDefaultPage = path.join(kRepository, 'build-web', 'tulvar.html');
const kChromium = process.env.CHROMIUM || '/usr/bin/chromium';
const kFirefox = process.env.FIREFOX || '/usr/bin/firefox-esr';

// The CGA palette, 24-bit, indexed by colour code: the colours the screen's
// pixels must have.
const kCgaColours = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];
const kCga = {
  black: 0, blue: 1, green: 2, cyan: 3, red: 4, magenta: 5, brown: 6, lightGray: 7,
  darkGray: 8, lightBlue: 9, lightGreen: 10, lightCyan: 11, lightRed: 12, lightMagenta: 13, yellow: 14, white: 15,
};

function pagePath() {
  return path.resolve(process.env.TULVAR_PAGE || kDefaultPage);
}

// A browser of its own for each page: a second tab in the same browser
// would hide the first one, and a hidden page's timers are slowed down.
// `touch` makes it a touch device, `scale` its device pixel ratio (in
// Chromium the browser's own, as a display of that ratio gives it, not an
// emulated one, whose device pixel boxes are the CSS ones); `url`
// opens the page from there instead of from disk; `firefox` uses Firefox
// ESR. Page errors and console errors are collected in `errors`.
// `beforeLoad`: a function, or a list of them, run in the page before its
// own scripts.
// `clock`: true or { timeOfDay: [hours, minutes, seconds, hundredths],
// dayStandsStill } holds the page's clock (see holdClock). `waitForProgram`: false returns as soon
// as the page has loaded, before its script has run (a page that cannot
// start).
async function openPage({
  width = 1024, height = 768, touch = false, scale = 1, beforeLoad = null, url = null, firefox = false,
  clock = null, waitForProgram = true,
} = {}) {
  const browser = await puppeteer.launch(firefox ? {
    browser: 'firefox',
    executablePath: kFirefox,
    headless: true,
    protocolTimeout: 120000,
  } : {
    executablePath: kChromium,
    headless: true,
    // Root (CI) needs --no-sandbox; containers often have a small /dev/shm.
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--disable-gpu', '--no-first-run', '--mute-audio',
      `--force-device-scale-factor=${scale}`],
    protocolTimeout: 120000,
  });
  const page = (await browser.pages())[0] || (await browser.newPage());
  const errors = [];
  page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console error: ${message.text()}`);
  });
  page.on('requestfailed', (request) => errors.push(`request failed: ${request.url()}`));
  await setWindow(page, { width, height, touch, firefox, scale });
  // Each function runs in the page before its own scripts.
  if (clock) {
    const { timeOfDay = kHeldTimeOfDay, dayStandsStill = false } = clock === true ? {} : clock;
    await page.evaluateOnNewDocument(holdClock, timeOfDay, dayStandsStill);
  }
  for (const script of [].concat(beforeLoad || [])) await page.evaluateOnNewDocument(script);
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  const started = Date.now();
  await page.goto(url || 'file://' + pagePath(), { waitUntil: 'load' });
  if (waitForProgram) await page.waitForFunction(() => window.tulvar !== undefined, { timeout: 30000 });
  return { browser, page, errors, requests, started };
}

// A test's page (openPage's options), its browser closed however the test
// ends; no page error may have happened and nothing may have been fetched
// but the page itself.
async function withPage(options, body) {
  const assert = require('node:assert/strict');
  const session = await openPage(options);
  try {
    await body(session);
    assert.deepEqual(session.errors, [], 'errors in the page');
    const page = (options.url || 'file://' + pagePath()).replace(/\?.*$/, '');
    const fetched = session.requests.filter((url) => url.replace(/\?.*$/, '') !== page && !url.startsWith('data:'));
    assert.deepEqual(fetched, [], 'the page fetched something');
  } finally {
    await session.browser.close();
  }
}

// How many of a test file's pages run side by side: TULVAR_WEB_JOBS, or
// the cores this process may use (at least 2, at most 8).
function pagesAtOnce() {
  const asked = Number(process.env.TULVAR_WEB_JOBS);
  return asked > 0 ? asked : Math.max(2, Math.min(8, require('os').availableParallelism()));
}

// The page's window: width x height CSS pixels, a touch device or not. In
// Chromium the device pixel ratio is the browser's (openPage's `scale`).
function setWindow(page, { width, height, touch = false, firefox = false, scale = 1 }) {
  return page.setViewport({ width, height, hasTouch: touch, isMobile: touch, deviceScaleFactor: firefox ? scale : 0 });
}

// ---- The held clock ----

// The time of day a held clock starts at, unless the test gives one.
const kHeldTimeOfDay = [12, 0, 0, 0];

// Runs in the page, before its scripts (page.evaluateOnNewDocument): the
// page's clocks and timers become the test's. The clock stands at 0 ms
// (Date: `timeOfDay` on 1 January 2026, local time) until the test moves it
// on; a timer fires only as the test moves the clock past its time. With
// `dayStandsStill` the time of day stays at `timeOfDay` however the clock
// moves, as the tests' console and a program under faketime keep it, so a
// scan reseeds from that very moment.
// window.heldClock: now(), pending() (timers waiting), advance(ms) and
// runUntilWaiting(limitMs), each of which lets the program run after every
// timer it fires before firing the next.
function holdClock(timeOfDay, dayStandsStill = false) {
  const RealDate = Date;
  const realSetTimeout = window.setTimeout.bind(window);
  const [hours, minutes, seconds, hundredths] = timeOfDay;
  const start = new RealDate(2026, 0, 1, hours, minutes, seconds, hundredths * 10).getTime();
  let now = 0;
  let nextTimer = 1;
  const timers = new Map();

  Object.defineProperty(performance, 'now', { configurable: true, value: () => now });
  const today = () => (dayStandsStill ? start : start + now);
  class HeldDate extends RealDate {
    constructor(...given) {
      if (given.length === 0) super(today());
      else super(...given);
    }
    static now() {
      return today();
    }
  }
  window.Date = HeldDate;
  window.setTimeout = (callback, ms = 0, ...given) => {
    const id = nextTimer++;
    timers.set(id, { at: now + Math.max(0, Number(ms) || 0), id, callback, given });
    return id;
  };
  window.clearTimeout = (id) => {
    timers.delete(id);
  };

  // Every promise the program's wake settles has run by the next task.
  const nextTask = () => new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
  const earliest = () => [...timers.values()].reduce((first, timer) => (first && first.at <= timer.at ? first : timer), null);
  async function fire(timer) {
    timers.delete(timer.id);
    now = Math.max(now, timer.at);
    timer.callback(...timer.given);
    await nextTask();
  }
  window.heldClock = {
    now: () => now,
    pending: () => timers.size,
    // Moves the clock on by `ms`, firing the timers due on the way.
    async advance(ms) {
      const until = now + ms;
      for (let timer = earliest(); timer !== null && timer.at <= until; timer = earliest()) await fire(timer);
      now = until;
      await nextTask();
      return now;
    },
    // Waits, the clock held, until the program waits (for a key, or for a
    // pause to end: `pending` timers), has ended, or the page failed.
    async settle() {
      for (;;) {
        const state = window.tulvar ? window.tulvar.state() : 'loading';
        if (state !== 'loading' && state !== 'running') return { state, now, pending: timers.size };
        // The program's WebAssembly compiles on the page's own time.
        await new Promise((resolve) => realSetTimeout(resolve, 5));
      }
    },
    // Moves the clock on from timer to timer until the program waits for a
    // key with no timer (or has ended, or the page failed): the state that
    // stays. Throws when that takes more than `limitMs` of held time.
    async runUntilWaiting(limitMs) {
      const until = now + limitMs;
      for (;;) {
        const { state } = await window.heldClock.settle();
        const timer = earliest();
        if (state !== 'waiting' || timer === null) return { state, now };
        if (timer.at > until) throw new Error(`the program still runs after ${limitMs} ms of held time`);
        await fire(timer);
      }
    },
  };
}

// On a held clock, once the program waits (for a key or a pause; the
// clock does not move): { state, now, pending }.
function settleProgram(page) {
  return page.evaluate(() => window.heldClock.settle());
}

// The held clock moved on by `ms` (timers due on the way fire in turn); the
// clock's new time.
function advanceClock(page, ms) {
  return page.evaluate((by) => window.heldClock.advance(by), ms);
}

// The held clock run on until the program waits for a key (or has ended):
// { state: 'waiting' | 'ended' | 'failed', now }. A scan of 77 pauses and
// the intro take a moment of real time.
function runUntilWaiting(page, limitMs = 600000) {
  return page.evaluate((limit) => window.heldClock.runUntilWaiting(limit), limitMs);
}

// ---- Keys ----

// The PC's keys by name, as the browser's key each is (KeyboardEvent.key
// for puppeteer's keyboard): a name not here is a character, typed.
const kPcKeys = {
  Enter: 'Enter', Esc: 'Escape', Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
  Home: 'Home', End: 'End', PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete', Tab: 'Tab',
  Backspace: 'Backspace', Space: 'Space',
  F1: 'F1', F2: 'F2', F3: 'F3', F4: 'F4', F5: 'F5', F6: 'F6', F7: 'F7', F8: 'F8', F9: 'F9', F10: 'F10', F12: 'F12',
};

// One PC key pressed: a name of kPcKeys (F11 is the browser's), or one
// character, typed as the layout would give it ('n', 'T', 'Φ').
async function pressPcKey(page, key) {
  if (key in kPcKeys) await page.keyboard.press(kPcKeys[key]);
  else if ([...key].length === 1) await page.keyboard.sendCharacter(key);
  else throw new Error(`no PC key named ${key}`);
}

// On a held clock: each key pressed in turn, the clock run after each until
// the program waits for a key again; the last runUntilWaiting's answer.
async function playKeys(page, keys) {
  let reached = await runUntilWaiting(page);
  for (const key of keys) {
    await pressPcKey(page, key);
    reached = await runUntilWaiting(page);
  }
  return reached;
}

// ---- The screen ----

// All 2000 cells of the screen, row by row: { code (the code page 437
// code), glyph (its character), fg, bg (CGA colour codes) }; cell (column,
// row) is at (row - 1) * 80 + column - 1.
async function readCells(page) {
  const { memory, text } = await page.evaluate(() => ({
    memory: window.tulvar.textMemory(),
    text: kCp437Text,  // eslint-disable-line no-undef
  }));
  const cells = [];
  for (let cell = 0; cell < 2000; ++cell) {
    const code = memory[2 * cell];
    const attribute = memory[2 * cell + 1];
    cells.push({ code, glyph: text[code], fg: attribute & 15, bg: attribute >> 4 });
  }
  return cells;
}

// The cells as rows: rows[row - 1][column - 1].
async function readScreen(page) {
  const cells = await readCells(page);
  const rows = [];
  for (let row = 0; row < 25; ++row) rows.push(cells.slice(row * 80, (row + 1) * 80));
  return rows;
}

function rowText(screen, row, first = 1, last = 80) {
  return screen[row - 1]
    .slice(first - 1, last)
    .map((cell) => cell.glyph)
    .join('');
}

function dump(screen) {
  return '\n' + screen.map((row, i) => `${String(i + 1).padStart(2)}|${row.map((c) => c.glyph).join('')}|`).join('\n');
}

// Polls the screen until `test(screen)` holds; throws, with the screen,
// when it does not within `timeoutMs`.
async function waitForScreen(page, test, what, timeoutMs = 30000) {
  const deadline = Date.now() + timeoutMs;
  let screen = null;
  for (;;) {
    screen = await readScreen(page);
    if (test(screen)) return screen;
    if (Date.now() > deadline) throw new Error(`no ${what} within ${timeoutMs} ms:${dump(screen)}`);
    await new Promise((resolve) => setTimeout(resolve, 40));
  }
}

function textAt(screen, column, row, text) {
  return rowText(screen, row, column, column + [...text].length - 1) === text;
}

async function waitForText(page, column, row, text, timeoutMs = 30000) {
  return waitForScreen(page, (screen) => textAt(screen, column, row, text), `"${text}" at (${column}, ${row})`, timeoutMs);
}

// The main menu with its title, after the intro.
async function waitForMenu(page, timeoutMs = 30000) {
  return waitForText(page, 32, 9, 'MENU PROGRAMU', timeoutMs);
}

// The highlighted menu item (1-4): its right edge is ║, Black on LightGray.
function menuHighlight(screen) {
  const lit = [];
  for (let item = 1; item <= 4; ++item) {
    const edge = screen[8 + item][55];
    if (edge.glyph === '║' && edge.fg === kCga.black && edge.bg === kCga.lightGray) lit.push(item);
  }
  return lit.length === 1 ? lit[0] : 0;
}

async function statusText(page) {
  return page.evaluate(() => (window.tulvar.ended() ? window.tulvar.status.textContent : ''));
}

async function waitForStatus(page, timeoutMs = 30000) {
  await page.waitForFunction(() => window.tulvar.ended(), { timeout: timeoutMs });
  return statusText(page);
}

// The cells of the scan's progress bar (row 22, columns 2-78) done so far:
// LightGreen ▒, as the scan turns them one a step.
function barCellsDone(screen) {
  return screen[21].slice(1, 78).filter((cell) => cell.glyph === '▒' && cell.fg === kCga.lightGreen).length;
}

module.exports = {
  withPage,
  pagesAtOnce,
  setWindow,
  kCga,
  kPcKeys,
  holdClock,
  settleProgram,
  advanceClock,
  runUntilWaiting,
  pressPcKey,
  playKeys,
  readCells,
  barCellsDone,
  kFirefox,
  kCgaColours,
  openPage,
  pagePath,
  readScreen,
  rowText,
  textAt,
  dump,
  waitForScreen,
  waitForText,
  waitForMenu,
  menuHighlight,
  statusText,
  waitForStatus,
};
