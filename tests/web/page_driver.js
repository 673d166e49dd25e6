// Drives the browser edition in Debian's Chromium, headless, through
// puppeteer-core (or Firefox ESR, through WebDriver BiDi): opens
// build-web/tulvar.html from disk or from a server, reads the screen cell by
// cell (glyph, CGA colours) from the page's copy of the program's frame, and
// waits for what should show. Shared by the browser tests, the browser
// benchmarks and the screenshot of the page.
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
// `touch` makes it a touch device, `scale` its device pixel ratio; `url`
// opens the page from there instead of from disk; `firefox` uses Firefox
// ESR. Page errors and console errors are collected in `errors`.
// `beforeLoad`: a function, or a list of them, run in the page before its
// own scripts.
async function openPage({
  width = 1024, height = 768, touch = false, scale = 1, beforeLoad = null, url = null, firefox = false,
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
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--disable-gpu', '--no-first-run', '--mute-audio'],
    protocolTimeout: 120000,
  });
  const page = (await browser.pages())[0] || (await browser.newPage());
  const errors = [];
  page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console error: ${message.text()}`);
  });
  page.on('requestfailed', (request) => errors.push(`request failed: ${request.url()}`));
  await page.setViewport({ width, height, hasTouch: touch, isMobile: touch, deviceScaleFactor: scale });
  // Each function runs in the page before its own scripts.
  for (const script of [].concat(beforeLoad || [])) await page.evaluateOnNewDocument(script);
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  const started = Date.now();
  await page.goto(url || 'file://' + pagePath(), { waitUntil: 'load' });
  await page.waitForFunction(() => window.tulvar !== undefined, { timeout: 30000 });
  return { browser, page, errors, requests, started };
}

// Every cell of the screen: rows[row - 1][column - 1] = { glyph, fg, bg },
// colours as CGA codes.
async function readScreen(page) {
  const cells = await page.evaluate(() => window.tulvar.cells());
  const rows = [];
  for (let row = 0; row < 25; ++row) {
    rows.push(cells.slice(row * 80, (row + 1) * 80).map(([glyph, fg, bg]) => ({ glyph, fg, bg })));
  }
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

module.exports = {
  kCga,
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
