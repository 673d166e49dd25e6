// The browser edition in a real browser: Debian's Chromium, headless, opens
// build-web/tulvar.html from disk (or from a local server) and plays it
// with real key, mouse, paste and touch events, reading the screen's cells
// from the page and its pixels from screenshots, checked against the VGA
// font file itself. Firefox ESR plays it too where it runs. Each test has a
// browser of its own; they run side by side. Run by `make test-web` (part
// of `make test`); TULVAR_PAGE names another file.
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const { test } = require('node:test');
const {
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
  waitForStatus,
} = require('./page_driver');
const { decodePng } = require('./png');
const { readVgaFont, kFontFile } = require('./vga_font_file');

// A scan has up to 77 pauses of up to half a second, and find reports.
const kScanMs = 90000;
const kIntroTitle = 'P R O G R A M  A N T Y P L E M N I K O W Y';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Each test gets a page, and its browser is closed however the test ends;
// no page error may have happened and nothing may have been fetched but
// the page itself.
async function withPage(options, body) {
  const session = await openPage(options);
  try {
    await body(session);
    assert.deepEqual(session.errors, [], 'errors in the page');
    const page = options.url || 'file://' + pagePath();
    const fetched = session.requests.filter((url) => url !== page && !url.startsWith('data:'));
    assert.deepEqual(fetched, [], 'the page fetched something');
  } finally {
    await session.browser.close();
  }
}

// Esc in a scan: between steps its own farewell in LightGreen, or, when a
// find report was asking, the report's farewell in LightGray.
const kScanFarewell = 'Poszukiwania przerwane!! Ktos mogl zajsc w ciaze!!!! Beda dzieci-jak sie swieci!';
const kReportFarewell = ' Program plemnikobojczy zakonczyl prace...';
function isFarewellOfAScan(screen) {
  if (textAt(screen, 1, 1, kScanFarewell)) return screen[0][0].fg === kCga.lightGreen;
  if (textAt(screen, 1, 1, kReportFarewell)) return screen[0][1].fg === kCga.lightGray;
  return false;
}

// Every keydown of these keys so far had its default action prevented: the
// key went to the program and not to the browser.
async function expectKeptFromTheBrowser(page, keys) {
  const seen = await page.evaluate(() => window.keydowns.map((e) => ({ key: e.key, prevented: e.defaultPrevented })));
  for (const key of keys) {
    const events = seen.filter((e) => e.key === key);
    assert.ok(events.length > 0, `${key} was seen`);
    assert.ok(events.every((e) => e.prevented), `${key} stays in the page`);
  }
}

async function pressUntil(page, key, check, what) {
  await page.keyboard.press(key);
  return waitForScreen(page, check, what);
}

// The screens a scan stops at: a find report asking its question, and the
// completion box.
const isFindReport = (screen) => textAt(screen, 19, 11, ' Znalazlem plemnika!!');
const isCompletionBox = (screen) => textAt(screen, 30, 18, 'Nacisnij dowolny klawisz!');

// `text` pasted into the page, as the browser hands a paste over.
function pasteText(page, text) {
  return page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData('text/plain', pasted);
    const paste = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
    document.getElementById('keyboard').dispatchEvent(paste);
  }, text);
}

async function pressCtrlC(page) {
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Control');
}

// A scan from the menu, every find report answered with `answer()`, to the
// completion box; gives its screen.
async function scanToTheEnd(page, start, answer) {
  await start();
  await waitForText(page, 2, 24, '─');
  for (;;) {
    const screen = await waitForScreen(
      page,
      (s) => isCompletionBox(s) || isFindReport(s),
      'the completion box or a find report',
      kScanMs,
    );
    if (isCompletionBox(screen)) return screen;
    // The next step may find again at once: a report with more of the bar
    // done behind it is a new one.
    const bar = rowText(screen, 22);
    await answer();
    await waitForScreen(page, (s) => !isFindReport(s) || rowText(s, 22) !== bar, 'the report closed');
  }
}

// Counts every timer and animation frame callback that runs, from before
// the page's own scripts.
function countCallbacks() {
  window.callbacksRun = 0;
  for (const name of ['setTimeout', 'setInterval']) {
    const original = window[name];
    window[name] = function (callback, ...rest) {
      if (typeof callback !== 'function') return original.call(window, callback, ...rest);
      return original.call(window, function (...args) {
        window.callbacksRun += 1;
        return callback.apply(this, args);
      }, ...rest);
    };
  }
  const originalFrame = window.requestAnimationFrame;
  window.requestAnimationFrame = (callback) =>
    originalFrame.call(window, (time) => {
      window.callbacksRun += 1;
      callback(time);
    });
}

// Keeps every keydown, to ask afterwards whether the page kept it from the
// browser (its default action prevented).
function recordKeydowns() {
  window.keydowns = [];
  window.addEventListener('keydown', (event) => window.keydowns.push(event), true);
}

// Keeps every input the page gives the program.
async function recordInputs(page) {
  await page.evaluate(() => {
    window.given = [];
    window.tulvar.onInput = (input) => window.given.push({ ...input });
  });
}

// A key pressed and released through Chromium's own input, as a keyboard
// would send it: its physical code, its key value, the modifiers (CDP's
// bits: Alt 1, Ctrl 2, Shift 8).
const kVirtualKeys = {
  ArrowUp: 38, ArrowDown: 40, ArrowLeft: 37, Enter: 13, Escape: 27, Tab: 9, F10: 121, KeyR: 82, Numpad8: 104,
  NumpadEnter: 13,
};
async function pressKey(session, { code, key, modifiers = 0, text = '' }) {
  const common = { code, key, modifiers, windowsVirtualKeyCode: kVirtualKeys[code] || 0 };
  await session.send('Input.dispatchKeyEvent', { type: text ? 'keyDown' : 'rawKeyDown', text, ...common });
  await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...common });
}

// The screen's device pixels as the browser drew them, and where the 720 x
// 400 screen starts in them.
async function screenPixels(page) {
  const { box, ratio } = await page.evaluate(() => ({
    box: document.getElementById('vga').getBoundingClientRect().toJSON(),
    ratio: window.devicePixelRatio,
  }));
  const picture = decodePng(await page.screenshot({ type: 'png' }));
  return { picture, left: box.left * ratio, top: box.top * ratio, scale: (box.width * ratio) / 720, box, ratio };
}

// The cell (column, row) on the screen is exactly the font file's glyph for
// its character in its two colours: each VGA pixel `scale` x `scale`
// device pixels, the ninth column the background's but for the line and
// block glyphs (codes 192-223), which repeat their eighth.
function expectGlyphPixels(pixels, screen, column, row, glyph, joins, glyphOf) {
  const cell = screen[row - 1][column - 1];
  assert.equal(cell.glyph, glyph, `cell (${column}, ${row})`);
  const rows = glyphOf(glyph);
  const { picture, left, top, scale } = pixels;
  for (let line = 0; line < 16; ++line) {
    for (let dot = 0; dot < 9; ++dot) {
      const lit = dot < 8 ? rows[line] & (0x80 >> dot) : joins && rows[line] & 1;
      const wanted = kCgaColours[lit ? cell.fg : cell.bg];
      for (let dy = 0; dy < scale; ++dy) {
        for (let dx = 0; dx < scale; ++dx) {
          const x = left + ((column - 1) * 9 + dot) * scale + dx;
          const y = top + ((row - 1) * 16 + line) * scale + dy;
          const shown = picture.at(x, y);
          if (shown !== wanted) {
            assert.fail(`"${glyph}" at (${column}, ${row}), line ${line}, dot ${dot}, device pixel (${x}, ${y}): ` +
              `#${shown.toString(16).padStart(6, '0')}, not #${wanted.toString(16).padStart(6, '0')}`);
          }
        }
      }
    }
  }
}

// A static server of the one file, which keeps every path asked for.
async function serveThePage() {
  const body = fs.readFileSync(pagePath());
  const asked = [];
  const server = http.createServer((request, response) => {
    asked.push(request.url);
    if (request.url !== '/tulvar.html') {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, asked, url: `http://127.0.0.1:${server.address().port}/tulvar.html` };
}

// Whether Firefox ESR starts here under puppeteer-core (WebDriver BiDi).
async function firefoxRuns() {
  if (!fs.existsSync(kFirefox)) return `no ${kFirefox}`;
  try {
    const { browser } = await openPage({ firefox: true });
    await browser.close();
    return null;
  } catch (error) {
    return String(error.message || error).split('\n')[0];
  }
}

test('the page', { concurrency: true }, async (t) => {
  await Promise.all([
    t.test('intro bands, the menu, its keys, F10 and the farewell, then a restart', () =>
      withPage({ beforeLoad: [countCallbacks, recordKeydowns] }, async ({ page }) => {
        // No click: the page has the keyboard from the start.
        let screen = await waitForText(page, 21, 10, kIntroTitle);
        for (const column of [1, 40, 79]) {
          assert.deepEqual(screen[9][column - 1].bg, kCga.blue, `first band, column ${column}`);
        }
        assert.equal(screen[9][20].fg, kCga.lightCyan);
        assert.equal(screen[9][79].bg, kCga.black, 'column 80 stays black');
        screen = await waitForText(page, 29, 9, 'Szukam plemnikow na dysku');
        assert.equal(screen[8][28].bg, kCga.blue);
        screen = await waitForMenu(page);
        assert.equal(menuHighlight(screen), 1, dump(screen));
        assert.ok(textAt(screen, 22, 10, 'Poszukiwania plemnikow w pamieci'));

        // Waiting for a key, the page runs no timer at all.
        await sleep(1500);
        const before = await page.evaluate(() => window.callbacksRun);
        await sleep(2000);
        assert.equal(await page.evaluate(() => window.callbacksRun), before, 'callbacks while the menu waits');

        // The screen's text is in the page for screen readers, the selected
        // item named in words, and the screen announced once.
        const reader = () => page.evaluate(() => ({
          rows: [...document.getElementById('screen-text').children].map((row) => row.textContent),
          news: document.getElementById('screen-news').textContent,
        }));
        let read = await reader();
        assert.match(read.rows.join('\n'), /MENU PROGRAMU/);
        assert.match(read.rows[24], /Klawisz F10 - dodatkowe informacje od autorow/);
        assert.match(read.rows[9], /^Wybrane: .*Poszukiwania plemnikow w pamieci/);
        assert.ok(read.rows.filter((row) => row.startsWith('Wybrane')).length === 1, read.rows.join('\n'));
        assert.equal(read.news, 'Tulvar Program AntyKoncepcyjny. Wybrane: Poszukiwania plemnikow w pamieci');

        await pressUntil(page, 'ArrowDown', (s) => menuHighlight(s) === 2, 'item 2 highlighted');
        read = await reader();
        assert.match(read.rows[10], /^Wybrane: .*Konfiguracja poszukiwan/);
        assert.equal(read.news, 'Wybrane: Konfiguracja poszukiwan');
        await pressUntil(page, 'ArrowDown', (s) => menuHighlight(s) === 3, 'item 3 highlighted');
        await pressUntil(page, 'ArrowUp', (s) => menuHighlight(s) === 2, 'item 2 highlighted again');
        screen = await pressUntil(page, 'F10', (s) => textAt(s, 29, 2, 'UWAGA! PRZECZYTAC UFARZNIE:'), 'the authors page');
        assert.equal(screen[1][28].fg, kCga.yellow);
        assert.equal((await reader()).news, 'Tulvar Program AntyKoncepcyjny');
        screen = await pressUntil(page, 'Space', (s) => menuHighlight(s) === 2, 'the menu after the authors page');
        assert.ok(!textAt(screen, 32, 9, 'MENU PROGRAMU'), 'the title stays away until a full redraw');

        // No cursor until the menu's farewell, which shows it in scan lines
        // 1-5 of the cell after the text.
        assert.equal(await page.evaluate(() => document.getElementById('cursor').hidden), true);
        screen = await pressUntil(page, 'Escape', (s) => textAt(s, 1, 1, 'Uzywaj prezerwazyw!!Kup'), 'the farewell');
        assert.equal(rowText(screen, 1, 1, 53), 'Uzywaj prezerwazyw!!Kup prezerwatywy firmy "UNIMI"!!!');
        assert.equal(screen[0][0].fg, kCga.lightGray);
        const status = await waitForStatus(page);
        assert.match(status, /kod wyjscia 0\b/);
        assert.match(status, /od nowa/);
        const cursor = await page.evaluate(() => {
          const box = document.getElementById('cursor').getBoundingClientRect();
          const screenBox = document.getElementById('vga').getBoundingClientRect();
          return {
            hidden: document.getElementById('cursor').hidden,
            x: box.left - screenBox.left, y: box.top - screenBox.top, width: box.width, height: box.height,
            colour: getComputedStyle(document.getElementById('cursor')).backgroundColor,
          };
        });
        // In the colour of the cell's foreground, as the VGA draws it.
        const [red, green, blue] = [16, 8, 0].map((shift) => (kCgaColours[screen[1][0].fg] >> shift) & 0xff);
        assert.deepEqual(cursor,
          { hidden: false, x: 0, y: 16 + 1, width: 9, height: 5, colour: `rgb(${red}, ${green}, ${blue})` });
        // The last screen stays while the status line shows.
        await sleep(500);
        assert.ok(textAt(await readScreen(page), 1, 1, 'Uzywaj prezerwazyw!!'));

        await expectKeptFromTheBrowser(page, ['ArrowDown', 'ArrowUp', 'F10', 'Escape']);

        // Any key starts the program again, from the intro.
        await page.keyboard.press('KeyX');
        await waitForText(page, 21, 10, kIntroTitle);
        assert.equal(await page.evaluate(() => window.tulvar.ended()), false);
        await waitForMenu(page);
      })),

    t.test('a scan: a find report answered by a paste, the completion box, and code 232 typed as Φ', () =>
      withPage({}, async ({ page }) => {
        await waitForMenu(page);
        await page.keyboard.press('Enter');
        await waitForText(page, 2, 24, '─');
        // Until a find report asks its question; a scan without one (rare)
        // ends in the completion box, and any key and Enter scan again.
        const reportOrEnd = (s) => isFindReport(s) || isCompletionBox(s);
        let screen = await waitForScreen(page, reportOrEnd, 'a find report', kScanMs);
        while (!isFindReport(screen)) {
          await page.keyboard.press('Space');
          await waitForMenu(page);
          await page.keyboard.press('Enter');
          screen = await waitForScreen(page, reportOrEnd, 'a find report', kScanMs);
        }
        assert.ok(textAt(screen, 19, 17, ' Czy skasowac tego plemnika (T/N) ?'));
        assert.equal(screen[10][18].bg, kCga.lightGray);
        assert.equal(screen[9][17].fg, kCga.lightRed, 'the box frame');
        // Pasted text reaches the program as typed keys do.
        await pasteText(page, 't');
        screen = await waitForScreen(page, (s) => !isFindReport(s), 'the report closed');
        for (let row = 10; row <= 19; ++row) {
          const cells = screen[row - 1].slice(17, 66);
          assert.ok(
            cells.every((c) => c.glyph === ' ' || c.glyph === '█' || c.bg === kCga.black),
            `row ${row} has no trace of the report: "${rowText(screen, row, 18, 66)}"`,
          );
        }

        // Other reports may come before the end: each is answered with N.
        screen = await scanToTheEnd(page, async () => {}, () => page.keyboard.press('KeyN'));
        assert.ok(textAt(screen, 38, 11, 'Tulvar'));
        const bar = screen[21].slice(1, 78);
        assert.ok(bar.every((c) => c.glyph === '▒' && c.fg === kCga.lightGreen), `the progress bar is full:${dump(screen)}`);

        await page.keyboard.sendCharacter('Φ');
        const status = await waitForStatus(page);
        assert.match(status, /kod wyjscia 0\b/);
        screen = await readScreen(page);
        assert.ok(isCompletionBox(screen), 'the completion box stays');
      })),

    t.test('Esc in a scan says farewell; Ctrl+C in the intro is the break, status 255', () =>
      withPage({ beforeLoad: recordKeydowns }, async ({ page }) => {
        await waitForMenu(page);
        await page.keyboard.press('Enter');
        await waitForText(page, 2, 24, '─');
        await sleep(300);
        await page.keyboard.press('Escape');
        await waitForScreen(page, (s) => isFarewellOfAScan(s), 'the farewell of a scan');
        assert.match(await waitForStatus(page), /kod wyjscia 0\b/);
        await expectKeptFromTheBrowser(page, ['Enter', 'Escape']);

        await page.keyboard.press('Enter');
        await waitForText(page, 21, 10, kIntroTitle);
        await pressCtrlC(page);
        const status = await waitForStatus(page);
        assert.match(status, /kod wyjscia 255\b/);
        const after = await readScreen(page);
        // At the output position, which may wrap it over two rows.
        const text = after.map((row) => row.map((c) => c.glyph).join('')).join('');
        assert.ok(text.includes('^C'), `"^C" on the screen:${dump(after)}`);
      })),

    t.test('keys stay in the page, shortcuts go to the browser, a click gives the keyboard back', () =>
      withPage({ beforeLoad: recordKeydowns }, async ({ page }) => {
        await waitForMenu(page);
        await recordInputs(page);
        // Keys the menu reads past: each reaches the program, none the browser.
        const programKeys = ['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F11', 'F12', 'Tab', 'ArrowLeft',
          'ArrowRight', 'Home', 'End', 'PageUp', 'PageDown'];
        for (const key of programKeys) await page.keyboard.press(key);
        const shortcuts = ['KeyR', 'KeyW', 'KeyT', 'KeyL'];
        await page.keyboard.down('Control');
        for (const key of shortcuts) await page.keyboard.press(key);
        await page.keyboard.up('Control');
        await sleep(300);
        const seen = await page.evaluate(() =>
          window.keydowns.map((e) => ({ key: e.key, ctrl: e.ctrlKey, prevented: e.defaultPrevented })));
        await expectKeptFromTheBrowser(page, programKeys);
        for (const key of ['r', 'w', 't', 'l']) {
          const event = seen.find((e) => e.key === key && e.ctrl);
          assert.ok(event, `Ctrl+${key} was seen`);
          assert.equal(event.prevented, false, `Ctrl+${key} goes to the browser`);
        }
        const given = await page.evaluate(() => window.given);
        assert.deepEqual(given.map((input) => input.code), programKeys, `one key each: ${JSON.stringify(given)}`);
        assert.equal(menuHighlight(await readScreen(page)), 1, 'the menu read past them all');

        // The keyboard leaves the screen, and a click on the black around it
        // brings it back.
        await page.evaluate(() => document.activeElement.blur());
        await page.keyboard.press('ArrowDown');
        await sleep(300);
        assert.equal(menuHighlight(await readScreen(page)), 1, 'no keyboard while blurred');
        await page.mouse.click(5, 5);
        await pressUntil(page, 'ArrowDown', (s) => menuHighlight(s) === 2, 'item 2 after the click');
      })),

    t.test('keys by their physical code and modifiers give the PC\'s codes', () =>
      withPage({ beforeLoad: recordKeydowns }, async ({ page }) => {
        await waitForMenu(page);
        await recordInputs(page);
        const session = await page.createCDPSession();
        const kAlt = 1;
        const kCtrl = 2;
        const kShift = 8;
        const cases = [
          { what: 'Up', code: 'ArrowUp', key: 'ArrowUp', gives: [0, 72] },
          { what: 'Down', code: 'ArrowDown', key: 'ArrowDown', gives: [0, 80] },
          { what: 'Alt+Up', code: 'ArrowUp', key: 'ArrowUp', modifiers: kAlt, gives: [0, 152] },
          { what: 'Ctrl+Up', code: 'ArrowUp', key: 'ArrowUp', modifiers: kCtrl, gives: [0, 141] },
          { what: 'Ctrl+Enter', code: 'Enter', key: 'Enter', modifiers: kCtrl, text: '\r', gives: [10] },
          { what: 'Shift+F10', code: 'F10', key: 'F10', modifiers: kShift, gives: [0, 93] },
          { what: 'Shift+Tab', code: 'Tab', key: 'Tab', modifiers: kShift, gives: [0, 15] },
          { what: 'keypad 8, Num Lock on', code: 'Numpad8', key: '8', text: '8', gives: [56] },
          { what: 'keypad 8, Num Lock off', code: 'Numpad8', key: 'ArrowUp', gives: [0, 72] },
          { what: 'keypad Enter, Alt', code: 'NumpadEnter', key: 'Enter', modifiers: kAlt, gives: [0, 166] },
          { what: 'F10', code: 'F10', key: 'F10', gives: [0, 68] },
          { what: 'Esc', code: 'Escape', key: 'Escape', gives: [27] },
        ];
        for (const c of cases) await pressKey(session, c);
        // Typed, as a layout or an input method gives them.
        const typed = [{ what: 'Φ typed', text: 'Φ', gives: [232] }, { what: 'ó typed', text: 'ó', gives: [162] }];
        for (const c of typed) await session.send('Input.insertText', { text: c.text });
        // The browser's own: nothing reaches the program.
        const browsers = [
          { code: 'KeyR', key: 'r', modifiers: kCtrl },
          { code: 'ArrowLeft', key: 'ArrowLeft', modifiers: kAlt },
          { code: 'Numpad8', key: '8', modifiers: kCtrl },
        ];
        for (const c of browsers) await pressKey(session, c);
        await sleep(300);
        const given = await page.evaluate(() => window.given);
        // Esc ends the program; then the table can be asked.
        await pressKey(session, { code: 'Escape', key: 'Escape' });
        await waitForStatus(page);

        assert.equal(given.length, cases.length + typed.length, JSON.stringify(given));
        for (const [i, c] of [...cases, ...typed].entries()) {
          const input = given[i];
          const gives = await page.evaluate((taken) => window.tulvar.keystrokeOf(taken), input);
          assert.deepEqual(gives, c.gives, `${c.what}: ${JSON.stringify(input)}`);
        }
        const seen = await page.evaluate(() =>
          window.keydowns.map((e) => ({ code: e.code, alt: e.altKey, ctrl: e.ctrlKey, prevented: e.defaultPrevented })));
        for (const c of browsers) {
          const event = seen.find((e) => e.code === c.code && (e.alt || e.ctrl));
          assert.equal(event && event.prevented, false, `${JSON.stringify(c)} goes to the browser`);
        }
      })),

    t.test('touch keys send the program its keys; a tap starts it again', () =>
      withPage({ width: 800, height: 600, touch: true }, async ({ page }) => {
        await waitForMenu(page);
        const tap = async (key) => (await page.$(`#touch-keys button:nth-child(${key})`)).tap();
        const keys = await page.$eval('#touch-keys', (row) => ({
          shown: getComputedStyle(row).display !== 'none',
          labels: [...row.querySelectorAll('button')].map((b) => b.textContent),
        }));
        assert.equal(keys.shown, true);
        assert.deepEqual(keys.labels, ['↑', '↓', 'Enter', 'Esc', 'F10', 'T', 'N', 'Φ']);
        const [up, down, enter, esc, f10, letterT] = [1, 2, 3, 4, 5, 6];
        // Beside the screen (the window is wider than tall), and inside the
        // window.
        const boxes = await page.evaluate(() => {
          const box = (e) => e.getBoundingClientRect().toJSON();
          return { screen: box(document.getElementById('vga')), keys: box(document.getElementById('touch-keys')) };
        });
        assert.ok(boxes.keys.left >= boxes.screen.right && boxes.keys.right <= 800 && boxes.keys.bottom <= 600,
          JSON.stringify(boxes));

        await tap(down);
        await waitForScreen(page, (s) => menuHighlight(s) === 2, 'item 2 after a tap on ↓');
        await tap(up);
        await waitForScreen(page, (s) => menuHighlight(s) === 1, 'item 1 after a tap on ↑');
        await tap(f10);
        await waitForText(page, 29, 2, 'UWAGA! PRZECZYTAC UFARZNIE:');
        await tap(letterT);
        await waitForScreen(page, (s) => menuHighlight(s) === 1, 'the menu after T');
        await tap(enter);
        await waitForText(page, 2, 24, '─');
        // A slow tap on Esc: the program ends while the finger is still down,
        // and lifting it does not start the program again.
        const escBox = await (await page.$(`#touch-keys button:nth-child(${esc})`)).boundingBox();
        await page.touchscreen.touchStart(escBox.x + escBox.width / 2, escBox.y + escBox.height / 2);
        await waitForScreen(page, (s) => isFarewellOfAScan(s), 'the farewell of a scan');
        assert.match(await waitForStatus(page), /kod wyjscia 0\b/);
        await page.touchscreen.touchEnd();
        await sleep(500);
        assert.ok(isFarewellOfAScan(await readScreen(page)), 'the last screen stays after the tap');
        await page.touchscreen.tap(400, 100);
        await waitForText(page, 21, 10, kIntroTitle);
      })),

    ...[
      { width: 390, height: 844, what: 'a phone held upright', scan: false },
      { width: 844, height: 390, what: 'a phone held sideways', scan: true },
    ].map((phone) =>
      t.test(`${phone.what} (${phone.width} x ${phone.height}): the screen and every touch key fit, Esc and Φ act`, () =>
        withPage({ width: phone.width, height: phone.height, touch: true }, async ({ page }) => {
          await waitForMenu(page);
          const layout = await page.evaluate(() => {
            const box = (e) => e.getBoundingClientRect().toJSON();
            return {
              screen: box(document.getElementById('vga')),
              status: box(document.getElementById('lines')),
              scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
              keys: [...document.querySelectorAll('#touch-keys button')].map((button) => {
                const b = box(button);
                const hit = document.elementFromPoint(b.x + b.width / 2, b.y + b.height / 2);
                const whole = button.scrollWidth <= button.clientWidth && button.scrollHeight <= button.clientHeight;
                return { label: button.textContent, box: b, tappable: hit === button, whole };
              }),
            };
          });
          const inside = (b) => b.left >= 0 && b.top >= 0 && b.right <= phone.width && b.bottom <= phone.height;
          assert.ok(inside(layout.screen), `the screen inside: ${JSON.stringify(layout.screen)}`);
          assert.ok(Math.abs(layout.screen.width / layout.screen.height - 720 / 400) < 0.01, 'square pixels');
          assert.deepEqual(layout.scroll, [phone.width, phone.height], 'nothing to scroll');
          assert.equal(layout.keys.length, 8);
          for (const key of layout.keys) {
            assert.ok(inside(key.box), `${key.label} inside: ${JSON.stringify(key.box)}`);
            assert.ok(key.box.width >= 40 && key.box.height >= 40, `${key.label} is 40 x 40 or more`);
            assert.ok(key.tappable, `${key.label} is on top`);
            assert.ok(key.whole, `${key.label} shows its whole label`);
          }
          const tap = async (label) => (await page.$$('#touch-keys button'))[layout.keys.findIndex((k) => k.label === label)].tap();
          if (phone.scan) {
            // A whole scan by taps: Enter, N for each report, Φ at the end.
            const screen = await scanToTheEnd(page, () => tap('Enter'), () => tap('N'));
            assert.ok(textAt(screen, 38, 11, 'Tulvar'));
            await tap('Φ');
          } else {
            await tap('Esc');
            await waitForText(page, 1, 1, 'Uzywaj prezerwazyw!!');
          }
          assert.match(await waitForStatus(page), /kod wyjscia 0\b/);
          // The status line under the screen, the screen where it was.
          const after = await page.evaluate(() => ({
            screen: document.getElementById('vga').getBoundingClientRect().toJSON(),
            status: document.getElementById('status').getBoundingClientRect().toJSON(),
          }));
          assert.deepEqual(after.screen, layout.screen, 'the screen does not move');
          const apart = after.status.top >= after.screen.bottom || after.status.left >= after.screen.right;
          assert.ok(apart && inside(after.status), `the status line beside the screen: ${JSON.stringify(after)}`);
          if (phone.scan) assert.ok(isCompletionBox(await readScreen(page)));
        }))),

    t.test('the screen fits the window at whole multiples, crisp, and smoothly below 1x', () =>
      withPage({ width: 1024, height: 768 }, async ({ page }) => {
        await waitForMenu(page);
        const sizes = [
          [1024, 768, 1],
          [1920, 1080, 1],
          [1024, 768, 2],
          [1280, 800, 1.5],
          [640, 360, 1],
          [400, 800, 3],
          [1280, 500, 1],
        ];
        for (const [width, height, scale] of sizes) {
          await page.setViewport({ width, height, deviceScaleFactor: scale });
          await sleep(300);
          const got = await page.evaluate(() => {
            const canvas = document.getElementById('vga');
            return {
              box: canvas.getBoundingClientRect().toJSON(),
              rendering: getComputedStyle(canvas).imageRendering,
              ratio: window.devicePixelRatio,
              below: document.getElementById('below').getBoundingClientRect().height,
            };
          });
          const { box } = got;
          const label = `${width} x ${height} at ${scale}: ${JSON.stringify(got)}`;
          assert.equal(got.ratio, scale, label);
          assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height, `inside, ${label}`);
          assert.ok(Math.abs(box.left - (width - box.right)) <= 1, `centred across, ${label}`);
          assert.ok(Math.abs(box.width / box.height - 720 / 400) < 0.005, `square pixels, ${label}`);
          const devices = { width: box.width * scale, left: box.left * scale, top: box.top * scale };
          if (width >= 720 && height - got.below >= 400) {
            // A whole number k of device pixels a VGA pixel, on the device
            // pixel grid, and k + 1 would not fit.
            const k = devices.width / 720;
            assert.ok(Math.abs(k - Math.round(k)) < 1e-6 && k >= 1, `whole multiple, ${label}`);
            assert.ok(Math.abs(devices.left - Math.round(devices.left)) < 0.01, `on the pixel grid across, ${label}`);
            assert.ok(Math.abs(devices.top - Math.round(devices.top)) < 0.01, `on the pixel grid down, ${label}`);
            const room = { width: width * scale, height: (height - got.below) * scale };
            assert.ok((k + 1) * 720 > room.width || (k + 1) * 400 > room.height, `the largest that fits, ${label}`);
            assert.equal(got.rendering, 'pixelated', label);
          } else {
            assert.ok(box.width < 720, `scaled down, ${label}`);
            assert.ok(box.width >= 0.9 * (width - 12) || box.height >= 0.8 * (height - got.below), `fills, ${label}`);
            assert.equal(got.rendering, 'auto', `smoothly, ${label}`);
          }
        }
        // Still the program's screen, all of it.
        const screen = await readScreen(page);
        assert.ok(textAt(screen, 32, 9, 'MENU PROGRAMU'));
      })),

    ...[
      { width: 1024, height: 768, scale: 1, k: 1 },
      { width: 1600, height: 1000, scale: 1, k: 2 },
      { width: 1024, height: 768, scale: 2, k: 2 },
    ].map((view) =>
      t.test(`VGA pixels, ${view.width} x ${view.height} at ratio ${view.scale}: each glyph as the font file has it`, () =>
        withPage({ width: view.width, height: view.height, scale: view.scale }, async ({ page }) => {
          const glyphOf = readVgaFont();
          // The intro's first frame holds for 1.5 s: a letter, the logo's
          // shades and a block.
          let screen = await waitForText(page, 21, 10, kIntroTitle);
          let pixels = await screenPixels(page);
          const still = await readScreen(page);
          assert.ok(textAt(still, 21, 10, kIntroTitle), 'the screenshot was of the hold');
          assert.equal(pixels.scale, view.k, `${JSON.stringify(pixels.box)} at ${pixels.ratio}`);
          expectGlyphPixels(pixels, screen, 21, 10, 'P', false, glyphOf);
          expectGlyphPixels(pixels, screen, 24, 3, '█', true, glyphOf);
          expectGlyphPixels(pixels, screen, 26, 5, '▓', false, glyphOf);
          expectGlyphPixels(pixels, screen, 26, 6, '▒', false, glyphOf);
          // The menu: frame glyphs that join, and those that do not.
          screen = await waitForMenu(page);
          pixels = await screenPixels(page);
          expectGlyphPixels(pixels, screen, 32, 9, 'M', false, glyphOf);
          expectGlyphPixels(pixels, screen, 1, 2, '═', true, glyphOf);
          expectGlyphPixels(pixels, screen, 2, 2, '─', true, glyphOf);
          expectGlyphPixels(pixels, screen, 56, 10, '║', false, glyphOf);
          expectGlyphPixels(pixels, screen, 56, 11, '│', false, glyphOf);
        }))),

    t.test('Ctrl+C copies a selection made with the mouse and the program goes on; without one it is the break', () =>
      withPage({}, async ({ page }) => {
        await waitForMenu(page);
        await page.evaluate(() => {
          window.copied = [];
          window.addEventListener('copy', (event) => window.copied.push(event.clipboardData.getData('text/plain')));
        });
        // A rectangle over the first two items' labels.
        const box = await page.evaluate(() => document.getElementById('vga').getBoundingClientRect().toJSON());
        const at = (column, row) => [box.left + (column - 0.5) * 9 * (box.width / 720),
          box.top + (row - 0.5) * 16 * (box.height / 400)];
        await page.mouse.move(...at(22, 10));
        await page.mouse.down();
        await page.mouse.move(...at(40, 10), { steps: 3 });
        await page.mouse.move(...at(53, 11), { steps: 3 });
        await page.mouse.up();
        let screen = await readScreen(page);
        await pressCtrlC(page);
        await sleep(300);
        assert.deepEqual(await page.evaluate(() => window.copied), ['Poszukiwania plemnikow w pamieci\nKonfiguracja poszukiwan']);
        assert.equal(await page.evaluate(() => window.tulvar.ended()), false);
        // The selection shows each cell's colours exchanged, dark for light:
        // here the background, in the ninth column of a selected cell and of
        // the cell after the rectangle.
        const pixels = await screenPixels(page);
        const background = (column, row) => pixels.picture.at(pixels.left + (column - 1) * 9 + 8, pixels.top + (row - 1) * 16);
        assert.equal(background(22, 10), kCgaColours[screen[9][21].bg ^ 7], 'a selected cell');
        assert.equal(background(23, 11), kCgaColours[screen[10][22].bg ^ 7], 'another selected cell');
        assert.equal(background(54, 11), kCgaColours[screen[10][53].bg], 'the cell after the selection');
        await page.keyboard.press('ArrowDown');
        screen = await waitForScreen(page, (s) => menuHighlight(s) === 2, 'item 2 after the copy');

        // Without a selection (a key cleared it), Ctrl+C is the break.
        await pressCtrlC(page);
        assert.match(await waitForStatus(page), /kod wyjscia 255\b/);
      })),

    t.test('served over HTTP, the page asks for nothing but itself', async () => {
      const { server, asked, url } = await serveThePage();
      try {
        await withPage({ url }, async ({ page }) => {
          await waitForMenu(page);
          await sleep(1000);
        });
        assert.deepEqual(asked, ['/tulvar.html']);
      } finally {
        server.close();
      }
    }),

    t.test('a 16 MB paste at the menu: the program goes on, Down moves the highlight', () =>
      withPage({}, async ({ page }) => {
        await waitForMenu(page);
        await page.evaluate(() => {
          // Made in the page: 16 MB would be slow to hand over from here.
          const data = new DataTransfer();
          data.setData('text/plain', 'x'.repeat(16 << 20));
          const paste = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
          document.getElementById('keyboard').dispatchEvent(paste);
        });
        await sleep(500);
        await page.keyboard.press('ArrowDown');
        await waitForScreen(page, (s) => menuHighlight(s) === 2, 'item 2 after the paste', 60000);
        assert.equal(await page.evaluate(() => window.tulvar.ended()), false);
      })),

    t.test('a program that dies is replaced by a fresh one at the next key', () =>
      withPage({}, async ({ page, errors }) => {
        await waitForMenu(page);
        // An error thrown into the program as it draws its next frame.
        await page.evaluate(() => {
          window.tulvar.onFrame = () => {
            window.tulvar.onFrame = null;
            throw new Error('a test kills the program');
          };
        });
        await page.keyboard.press('ArrowDown');
        assert.match(await waitForStatus(page), /przerwany bledem/);
        await page.keyboard.press('KeyX');
        await waitForText(page, 21, 10, kIntroTitle);
        await waitForMenu(page);
        await pressUntil(page, 'ArrowDown', (s) => menuHighlight(s) === 2, 'item 2 in the fresh program');
        errors.length = 0;  // the error the test threw
      })),

    t.test('Firefox ESR plays the intro, the menu and a scan', async (st) => {
      const why = await firefoxRuns();
      if (why !== null) {
        st.skip(`Firefox does not start here: ${why}`);
        return;
      }
      await withPage({ firefox: true }, async ({ page }) => {
        await waitForText(page, 21, 10, kIntroTitle);
        await waitForMenu(page);
        await pressUntil(page, 'ArrowDown', (s) => menuHighlight(s) === 2, 'item 2 highlighted');
        await pressUntil(page, 'ArrowUp', (s) => menuHighlight(s) === 1, 'item 1 highlighted');
        const screen = await scanToTheEnd(page, () => page.keyboard.press('Enter'), () => page.keyboard.press('KeyN'));
        assert.ok(textAt(screen, 38, 11, 'Tulvar'));
        // Any key but code 232 brings the menu back; Esc there says farewell.
        await page.keyboard.press('Escape');
        await waitForMenu(page);
        await page.keyboard.press('Escape');
        assert.match(await waitForStatus(page), /kod wyjscia 0\b/);
      });
    }),
  ]);
});

// The font file the pixels are checked against must be there: the test
// would otherwise say nothing.
test('the VGA font file is installed', () => {
  assert.ok(fs.existsSync(kFontFile), `${kFontFile} (make web-deps installs console-setup-linux)`);
});
