// The browser edition in a real browser: Debian's Chromium, headless, opens
// build-web/tulvar.html from disk (or from a local server) and plays it
// with real key, mouse, paste and touch events, reading the screen's cells
// from the page. Firefox ESR plays it too where it runs. Each test has a
// browser of its own; they run side by side, on a held clock
// (tests/web/page_driver.js) wherever the program's own timing would
// otherwise decide what the test sees. The screen's size and pixels are
// tests/web/screen_test.js's. Run by `make test-web` (part of `make test`);
// TULVAR_PAGE names another file.
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { test } = require('node:test');
const {
  withPage,
  pagesAtOnce,
  kCga,
  kFirefox,
  kCgaColours,
  openPage,
  pagePath,
  settleProgram,
  advanceClock,
  runUntilWaiting,
  playKeys,
  readScreen,
  rowText,
  textAt,
  dump,
  waitForScreen,
  waitForMenu,
  menuHighlight,
  statusText,
  waitForStatus,
  barCellsDone,
} = require('./page_driver');
const { decodePng } = require('./png');

const kIntroTitle = 'P R O G R A M  A N T Y P L E M N I K O W Y';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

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

async function pressWith(page, modifier, key) {
  await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  await page.keyboard.up(modifier);
}

// On a held clock: a scan from the menu, `start()` its first key, every find
// report answered with `answer()`, to the completion box; gives its screen.
// A report that follows a report at once is known as a new one by the bar's
// cells done behind it, one more each step.
async function scanToTheEnd(page, start, answer) {
  await start();
  let screen = (await runUntilWaiting(page), await readScreen(page));
  for (;;) {
    if (isCompletionBox(screen)) return screen;
    assert.ok(isFindReport(screen), `a find report or the completion box:${dump(screen)}`);
    const done = barCellsDone(screen);
    await answer();
    await runUntilWaiting(page);
    screen = await readScreen(page);
    assert.ok(!isFindReport(screen) || barCellsDone(screen) > done, `the report answered:${dump(screen)}`);
  }
}

// What a screen reader finds: the screen's rows and the latest news.
function readerText(page) {
  return page.evaluate(() => ({
    rows: [...document.getElementById('screen-text').children].map((row) => row.textContent),
    news: document.getElementById('screen-news').textContent,
  }));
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

// Keeps the language of every run the page starts (tulvar_run's argument).
function recordRuns() {
  window.runLanguages = [];
  let factory;
  Object.defineProperty(window, 'TulvarProgram', {
    configurable: true,
    get: () => factory,
    set(made) {
      factory = (options) => made(options).then((program) => {
        const ccall = program.ccall;
        program.ccall = (name, ...rest) => {
          if (name === 'tulvar_run') window.runLanguages.push(rest[2][0]);
          return ccall.call(program, name, ...rest);
        };
        return program;
      });
    },
  });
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
  NumpadEnter: 13, BracketLeft: 219, KeyM: 77,
};
async function pressKey(session, { code, key, modifiers = 0, text = '' }) {
  const common = { code, key, modifiers, windowsVirtualKeyCode: kVirtualKeys[code] || 0 };
  await session.send('Input.dispatchKeyEvent', { type: text ? 'keyDown' : 'rawKeyDown', text, ...common });
  await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...common });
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

// Copies of the page damaged as a download or a disk may damage it, each
// with the message the page must show in the screen's place.
const kPackedScripts = /(<script id="packed-scripts" type="application\/octet-stream">\n)([^<]*)(\n<\/script>)/;
function damagedCopies() {
  const html = fs.readFileSync(pagePath(), 'utf8');
  const [, , base64] = html.match(kPackedScripts);
  const withPacked = (packed) => html.replace(kPackedScripts, (_, open, __, close) => open + packed + close);
  const middle = Math.floor(base64.length / 2);
  const flipped = base64[middle] === 'A' ? 'B' : 'A';
  // The WebAssembly module inside the packed scripts, one of its bytes
  // changed, packed again as the build packs it.
  const scripts = zlib.gunzipSync(Buffer.from(base64, 'base64')).toString('utf8');
  const module = scripts.match(/data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/);
  const wasm = Buffer.from(module[1], 'base64');
  wasm[8] ^= 0xff;  // the first section's id
  const brokenScripts = scripts.replace(module[1], wasm.toString('base64'));
  return [
    { what: 'the packed scripts cut short', html: withPacked(base64.slice(0, middle)),
      message: /^Tulvar nie może wystartować: spakowane skrypty strony są uszkodzone \(.+\)\.$/ },
    { what: 'a byte of the packed scripts flipped', html: withPacked(base64.slice(0, middle) + flipped + base64.slice(middle + 1)),
      message: /^Tulvar nie może wystartować: spakowane skrypty strony są uszkodzone \(.+\)\.$/ },
    { what: 'the WebAssembly module broken', html: withPacked(zlib.gzipSync(Buffer.from(brokenScripts, 'utf8')).toString('base64')),
      message: /^Tulvar nie może wystartować: moduł WebAssembly programu jest uszkodzony \(.+\)\.$/ },
    { what: 'the page script broken', html: withPacked(zlib.gzipSync(Buffer.from(scripts.replace('showLabels();\n  setTabOrder();', 'showLabels(;'), 'utf8')).toString('base64')),
      message: /^Tulvar nie może wystartować: skrypt strony zgłosił błąd \(.+\)\.$/ },
  ];
}

test('the page', { concurrency: pagesAtOnce() }, async (t) => {
  await Promise.all([
    t.test('intro bands, the menu, its keys, F10 and the farewell, then a restart; what a screen reader hears', () =>
      withPage({ clock: true, beforeLoad: [countCallbacks, recordKeydowns] }, async ({ page }) => {
        // No click: the page has the keyboard from the start. The intro's
        // first frame holds until the clock moves.
        await settleProgram(page);
        let screen = await readScreen(page);
        assert.ok(textAt(screen, 21, 10, kIntroTitle), dump(screen));
        for (const column of [1, 40, 79]) assert.equal(screen[9][column - 1].bg, kCga.blue, `first band, column ${column}`);
        assert.equal(screen[9][20].fg, kCga.lightCyan);
        assert.equal(screen[9][79].bg, kCga.black, 'column 80 stays black');
        // The spaced letters read as words, no block of the logo read out.
        let read = await readerText(page);
        assert.equal(read.rows[9], 'PROGRAM ANTYPLEMNIKOWY');
        assert.match(read.news, /PROGRAM ANTYPLEMNIKOWY/);
        assert.doesNotMatch(read.news + read.rows.join(''), /[\u2500-\u25a0]|P R O/);
        await advanceClock(page, 1500);
        screen = await readScreen(page);
        assert.ok(textAt(screen, 29, 9, 'Szukam plemnikow na dysku'), dump(screen));
        assert.equal(screen[8][28].bg, kCga.blue);
        await runUntilWaiting(page);
        screen = await readScreen(page);
        assert.equal(menuHighlight(screen), 1, dump(screen));
        assert.ok(textAt(screen, 22, 10, 'Poszukiwania plemnikow w pamieci'));

        // Waiting for a key, the page has no timer and runs no callback.
        assert.equal(await page.evaluate(() => window.heldClock.pending()), 0, 'timers while the menu waits');
        const before = await page.evaluate(() => window.callbacksRun);
        await sleep(1000);
        assert.equal(await page.evaluate(() => window.callbacksRun), before, 'callbacks while the menu waits');

        // The screen's text is in the page, the selected item named in words,
        // and the screen announced once: its words (not the pattern it is
        // papered with), the item selected last.
        read = await readerText(page);
        assert.match(read.rows[24], /Klawisz F10 - dodatkowe informacje od autorow/);
        assert.match(read.rows[9], /^Wybrane: .*Poszukiwania plemnikow w pamieci/);
        assert.equal(read.rows.filter((row) => row.includes('Wybrane')).length, 1, read.rows.join('\n'));
        assert.match(read.news, /^Tulvar Program AntyKoncepcyjny\. Licencja : .* MENU PROGRAMU\. Poszukiwania plemnikow w pamieci\. /);
        assert.match(read.news, /Opisy niektorych plemnikow\. .*Klawisz F10 - dodatkowe informacje od autorow\. Wybrane: Poszukiwania plemnikow w pamieci$/);
        assert.doesNotMatch(read.news, /PLEMNIKI|PRECZ/);

        await playKeys(page, ['Down']);
        assert.equal(menuHighlight(await readScreen(page)), 2);
        read = await readerText(page);
        assert.match(read.rows[10], /^Wybrane: .*Konfiguracja poszukiwan/);
        assert.equal(read.news, 'Wybrane: Konfiguracja poszukiwan');
        await playKeys(page, ['Down', 'Up']);
        assert.equal(menuHighlight(await readScreen(page)), 2);
        await playKeys(page, ['F10']);
        screen = await readScreen(page);
        assert.ok(textAt(screen, 29, 2, 'UWAGA! PRZECZYTAC UFARZNIE:'), dump(screen));
        assert.equal(screen[1][28].fg, kCga.yellow);
        read = await readerText(page);
        assert.match(read.news, /UWAGA! PRZECZYTAC UFARZNIE: po pierwsze:/);
        assert.doesNotMatch(read.news, /Wybrane/);
        // The menu painted back over the authors' page is said again.
        await playKeys(page, ['Space']);
        screen = await readScreen(page);
        assert.equal(menuHighlight(screen), 2);
        assert.ok(!textAt(screen, 32, 9, 'MENU PROGRAMU'), 'the title stays away until a full redraw');
        assert.match((await readerText(page)).news, /Konfiguracja poszukiwan\. .*Wybrane: Konfiguracja poszukiwan$/);

        // No cursor until the menu's farewell, which shows it in scan lines
        // 1-5 of the cell after the text.
        assert.equal(await page.evaluate(() => document.getElementById('cursor').hidden), true);
        await playKeys(page, ['Esc']);
        screen = await readScreen(page);
        assert.equal(rowText(screen, 1, 1, 53), 'Uzywaj prezerwazyw!!Kup prezerwatywy firmy "UNIMI"!!!');
        assert.equal(screen[0][0].fg, kCga.lightGray);
        assert.equal(await statusText(page), 'Koniec programu, kod wyjścia 0. Klawisz, kliknięcie lub dotknięcie: od nowa.');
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
        assert.ok(textAt(await readScreen(page), 1, 1, 'Uzywaj prezerwazyw!!'), 'the last screen stays');

        await expectKeptFromTheBrowser(page, ['ArrowDown', 'ArrowUp', 'F10', 'Escape']);

        // Any key starts the program again, from the intro.
        await page.keyboard.press('KeyX');
        await settleProgram(page);
        assert.ok(textAt(await readScreen(page), 21, 10, kIntroTitle));
        assert.equal(await page.evaluate(() => window.tulvar.ended()), false);
        await runUntilWaiting(page);
        assert.equal(menuHighlight(await readScreen(page)), 1);
      })),

    t.test('a scan: a find report and the completion box announced, answered by a paste, and code 232 typed as Φ', () =>
      withPage({ clock: { timeOfDay: [12, 0, 0, 0] } }, async ({ page }) => {
        // On the held clock the scan reseeds from 12:00:05.18 (the intro's
        // 5183 ms after noon), and finds at its third step.
        await playKeys(page, ['Enter']);
        let screen = await readScreen(page);
        assert.ok(isFindReport(screen), dump(screen));
        const found = barCellsDone(screen);
        assert.equal(found, 3);
        assert.ok(textAt(screen, 19, 17, ' Czy skasowac tego plemnika (T/N) ?'));
        assert.equal(screen[10][18].bg, kCga.lightGray);
        assert.equal(screen[9][17].fg, kCga.lightRed, 'the box frame');
        // Said once, with its question, no frame glyph, nothing "Wybrane".
        let read = await readerText(page);
        assert.match(read.news, /^Znalazlem plemnika!! Marka plemnika : \S.*\. Rozmiar plemnika : \d+ \S+\. Wiek plemnika : \d+ .*wytrysku\. Agresywnosc plemnika : \d+%\. Czy skasowac tego plemnika \(T\/N\) \?$/);
        assert.doesNotMatch(read.news + read.rows.join(''), /Wybrane|[\u2500-\u25a0]/);
        // Pasted text reaches the program as typed keys do.
        await pasteText(page, 't');
        await runUntilWaiting(page);
        screen = await readScreen(page);
        assert.ok(!isFindReport(screen) || barCellsDone(screen) > found, dump(screen));

        // Other reports may come before the end: each is answered with N.
        screen = await scanToTheEnd(page, async () => {}, () => page.keyboard.press('KeyN'));
        assert.ok(textAt(screen, 38, 11, 'Tulvar'));
        assert.equal(barCellsDone(screen), 77, `the progress bar is full:${dump(screen)}`);
        read = await readerText(page);
        assert.equal(read.news, 'Tulvar. Poszukiwania plemnikow w pamieci. zakonczono pomyslnie.. Aborcja jest zbedna. ' +
          'Obejdzie sie bez dzieci uff! Nacisnij dowolny klawisz!');
        assert.doesNotMatch(read.rows.join('\n'), /Wybrane/);

        await page.keyboard.sendCharacter('Φ');
        assert.match(await statusText(page), /kod wyjścia 0\b/);
        assert.ok(isCompletionBox(await readScreen(page)), 'the completion box stays');
      })),

    t.test('Esc in a scan says farewell; Ctrl+C in the intro\'s hold is the break, status 255', () =>
      withPage({ clock: true, beforeLoad: recordKeydowns }, async ({ page }) => {
        await playKeys(page, ['Enter']);
        await page.keyboard.press('Escape');
        await runUntilWaiting(page);
        assert.ok(isFarewellOfAScan(await readScreen(page)), dump(await readScreen(page)));
        assert.match(await statusText(page), /kod wyjścia 0\b/);
        await expectKeptFromTheBrowser(page, ['Enter', 'Escape']);

        await page.keyboard.press('Enter');
        await settleProgram(page);
        assert.ok(textAt(await readScreen(page), 21, 10, kIntroTitle));
        await pressWith(page, 'Control', 'KeyC');
        await runUntilWaiting(page);
        assert.match(await statusText(page), /kod wyjścia 255\b/);
        const after = await readScreen(page);
        // At the output position, which may wrap it over two rows.
        const text = after.map((row) => row.map((c) => c.glyph).join('')).join('');
        assert.ok(text.includes('^C'), `"^C" on the screen:${dump(after)}`);
      })),

    t.test('keys stay in the page, shortcuts and F11 go to the browser; the keyboard comes back after a click, ' +
      'the background and the buttons; Tab reaches the buttons only after the end', () =>
      withPage({ clock: true, beforeLoad: recordKeydowns }, async ({ page }) => {
        await runUntilWaiting(page);
        await recordInputs(page);
        // Keys the menu reads past: each reaches the program, none the browser.
        const programKeys = ['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F12', 'Tab', 'ArrowLeft',
          'ArrowRight', 'Home', 'End', 'PageUp', 'PageDown'];
        for (const key of programKeys) await page.keyboard.press(key);
        await page.keyboard.press('F11');
        const shortcuts = ['KeyR', 'KeyW', 'KeyT', 'KeyL'];
        await page.keyboard.down('Control');
        for (const key of shortcuts) await page.keyboard.press(key);
        await page.keyboard.up('Control');
        await runUntilWaiting(page);
        const seen = await page.evaluate(() =>
          window.keydowns.map((e) => ({ key: e.key, ctrl: e.ctrlKey, prevented: e.defaultPrevented })));
        await expectKeptFromTheBrowser(page, programKeys);
        for (const key of ['r', 'w', 't', 'l', 'F11']) {
          const event = seen.find((e) => e.key === key && (e.ctrl || key === 'F11'));
          assert.ok(event, `${key} was seen`);
          assert.equal(event.prevented, false, `${key} goes to the browser`);
        }
        const given = await page.evaluate(() => window.given);
        assert.deepEqual(given.map((input) => input.code), programKeys, `one key each: ${JSON.stringify(given)}`);
        assert.equal(menuHighlight(await readScreen(page)), 1, 'the menu read past them all');

        // The keyboard leaves the screen, and a click on the black around it
        // brings it back; so does the page coming back from the background.
        await page.evaluate(() => document.activeElement.blur());
        assert.notEqual(await page.evaluate(() => document.activeElement.id), 'keyboard');
        await page.mouse.click(5, 5);
        await playKeys(page, ['Down']);
        assert.equal(menuHighlight(await readScreen(page)), 2, 'item 2 after the click');
        await page.evaluate(() => {
          document.activeElement.blur();
          document.dispatchEvent(new Event('visibilitychange'));
        });
        await playKeys(page, ['Up']);
        assert.equal(menuHighlight(await readScreen(page)), 1, 'item 1 back from the background');
        // The buttons are out of the Tab order while the program runs.
        const tabbable = () => page.$$eval('button', (buttons) =>
          buttons.filter((b) => b.tabIndex >= 0 && b.offsetParent !== null).map((b) => b.id || b.textContent));
        assert.deepEqual(await tabbable(), []);

        // After the end: Tab goes to the buttons and does not start the
        // program; a click on the margin does.
        await playKeys(page, ['Esc']);
        assert.match(await statusText(page), /kod wyjścia 0\b/);
        assert.deepEqual(await tabbable(), ['fullscreen', 'Polski', 'English']);
        await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'fullscreen');
        assert.equal(await page.evaluate(() => window.tulvar.state()), 'ended');
        await page.mouse.click(5, 5);
        await settleProgram(page);
        assert.ok(textAt(await readScreen(page), 21, 10, kIntroTitle), 'a click on the margin starts again');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard');
      })),

    t.test('keys by their physical code and modifiers give the PC\'s codes', () =>
      withPage({ clock: true, beforeLoad: recordKeydowns }, async ({ page }) => {
        await runUntilWaiting(page);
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
        const given = await page.evaluate(() => window.given);
        // Esc ends the program (the table's closed the authors' page F10
        // opened); then the table can be asked.
        await pressKey(session, { code: 'Escape', key: 'Escape' });
        await runUntilWaiting(page);
        assert.equal(await page.evaluate(() => window.tulvar.state()), 'ended');
        // Enter and Esc as Ctrl gives them, in the terminal and on Windows:
        // at the menu of a new run, 13 starts a scan, and 27 there ends it.
        const controls = [
          { what: 'Ctrl+M', code: 'KeyM', key: 'm', modifiers: kCtrl, gives: [13] },
          { what: 'Ctrl+[', code: 'BracketLeft', key: '[', modifiers: kCtrl, gives: [27] },
        ];
        await page.keyboard.press('KeyX');
        await runUntilWaiting(page);
        await recordInputs(page);
        await pressKey(session, controls[0]);
        await settleProgram(page);
        assert.ok(textAt(await readScreen(page), 2, 24, '─'), 'Ctrl+M started a scan');
        await pressKey(session, controls[1]);
        await runUntilWaiting(page);
        assert.ok(isFarewellOfAScan(await readScreen(page)), 'Ctrl+[ ended it');
        given.push(...(await page.evaluate(() => window.given)));

        const all = [...cases, ...typed, ...controls];
        assert.equal(given.length, all.length, JSON.stringify(given));
        for (const [i, c] of all.entries()) {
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
        for (const code of ['BracketLeft', 'KeyM']) {
          assert.ok(seen.find((e) => e.code === code && e.ctrl).prevented, `Ctrl+${code} stays in the page`);
        }
      })),

    t.test('a selection copied by Ctrl+C and by Ctrl+Insert, pasted by Shift+Insert; without one Ctrl+C is the break; ' +
      'the hint can be selected', () =>
      withPage({ clock: true }, async ({ page }) => {
        await runUntilWaiting(page);
        await page.evaluate(() => {
          window.copied = [];
          window.addEventListener('copy', (event) => window.copied.push(event.clipboardData.getData('text/plain')));
          window.pasted = [];
          window.addEventListener('paste', (event) => window.pasted.push(event.clipboardData.getData('text/plain')), true);
        });
        // A rectangle over the first two items' labels.
        const box = await page.evaluate(() => document.getElementById('vga').getBoundingClientRect().toJSON());
        const at = (column, row) => [box.left + (column - 0.5) * 9 * (box.width / 720),
          box.top + (row - 0.5) * 16 * (box.height / 400)];
        const select = async (from, to) => {
          await page.mouse.move(...at(...from));
          await page.mouse.down();
          await page.mouse.move(...at(from[0] + 1, from[1]), { steps: 2 });
          await page.mouse.move(...at(...to), { steps: 3 });
          await page.mouse.up();
        };
        await select([22, 10], [53, 11]);
        let screen = await readScreen(page);
        await pressWith(page, 'Control', 'KeyC');
        await select([22, 12], [26, 12]);
        await pressWith(page, 'Control', 'Insert');
        assert.deepEqual(await page.evaluate(() => window.copied),
          ['Poszukiwania plemnikow w pamieci\nKonfiguracja poszukiwan', 'Opcje']);
        assert.equal(await page.evaluate(() => window.tulvar.ended()), false);
        // The selection shows each cell's colours exchanged, dark for light.
        const ratio = await page.evaluate(() => window.devicePixelRatio);
        const picture = decodePng(await page.screenshot({ type: 'png' }));
        const background = (column, row) => picture.at(Math.round((box.left + ((column - 1) * 9 + 8) * box.width / 720) * ratio),
          Math.round((box.top + (row - 1) * 16 * box.height / 400) * ratio));
        assert.equal(background(22, 12), kCgaColours[screen[11][21].bg ^ 7], 'a selected cell');
        assert.equal(background(27, 12), kCgaColours[screen[11][26].bg], 'the cell after the selection');
        // Shift+Insert is the browser's paste (the page takes what it pastes),
        // not the program's Ins.
        await recordInputs(page);
        await pressWith(page, 'Shift', 'Insert');
        const shiftInsert = await page.evaluate(() => window.given);
        assert.ok(shiftInsert.every((input) => input.kind === 'text'), `Shift+Insert pastes: ${JSON.stringify(shiftInsert)}`);
        await playKeys(page, ['Down']);
        screen = await readScreen(page);
        assert.equal(menuHighlight(screen), 2, 'item 2 after the copies');

        // The hint's text, its Φ too, can be selected with the mouse; the
        // next key still reaches the program.
        const hint = await page.$eval('#hint', (element) => element.getBoundingClientRect().toJSON());
        await page.mouse.click(hint.right - 8, hint.top + hint.height / 2, { count: 3 });
        assert.match(await page.evaluate(() => String(window.getSelection())), /Φ/);
        await playKeys(page, ['Down']);
        assert.equal(menuHighlight(await readScreen(page)), 3, 'item 3 after selecting the hint');

        // Without a selection (a key cleared it), Ctrl+C is the break.
        await pressWith(page, 'Control', 'KeyC');
        await runUntilWaiting(page);
        assert.match(await statusText(page), /kod wyjścia 255\b/);
      })),

    t.test('touch keys send the program its keys; a tap starts it again', () =>
      withPage({ width: 800, height: 600, touch: true, clock: true }, async ({ page }) => {
        await runUntilWaiting(page);
        const tap = async (key) => (await page.$(`#touch-keys button:nth-child(${key})`)).tap();
        const keys = await page.$eval('#touch-keys', (row) => ({
          shown: getComputedStyle(row).display !== 'none',
          labels: [...row.querySelectorAll('button')].map((b) => b.textContent),
          names: [...row.querySelectorAll('button')].map((b) => b.getAttribute('aria-label')),
        }));
        assert.equal(keys.shown, true);
        assert.deepEqual(keys.labels, ['↑', '↓', 'Enter', 'Esc', 'F10', 'T', 'N', 'Φ']);
        assert.deepEqual(keys.names, ['W górę', 'W dół', null, null, null, null, null, 'Fi, kod 232']);
        const [up, down, enter, esc, f10, letterT] = [1, 2, 3, 4, 5, 6];
        await tap(down);
        await runUntilWaiting(page);
        assert.equal(menuHighlight(await readScreen(page)), 2, 'item 2 after a tap on ↓');
        await tap(up);
        await runUntilWaiting(page);
        assert.equal(menuHighlight(await readScreen(page)), 1, 'item 1 after a tap on ↑');
        await tap(f10);
        await runUntilWaiting(page);
        assert.ok(textAt(await readScreen(page), 29, 2, 'UWAGA! PRZECZYTAC UFARZNIE:'));
        await tap(letterT);
        await runUntilWaiting(page);
        assert.equal(menuHighlight(await readScreen(page)), 1, 'the menu after T');
        await tap(enter);
        await settleProgram(page);
        // A slow tap on Esc: the program ends while the finger is still down,
        // and lifting it does not start the program again.
        const escBox = await (await page.$(`#touch-keys button:nth-child(${esc})`)).boundingBox();
        await page.touchscreen.touchStart(escBox.x + escBox.width / 2, escBox.y + escBox.height / 2);
        await runUntilWaiting(page);
        assert.ok(isFarewellOfAScan(await readScreen(page)), 'the farewell of a scan');
        assert.match(await statusText(page), /kod wyjścia 0\b/);
        await page.touchscreen.touchEnd();
        await settleProgram(page);
        assert.ok(isFarewellOfAScan(await readScreen(page)), 'the last screen stays after the tap');
        assert.equal(await page.evaluate(() => window.tulvar.state()), 'ended');
        await page.touchscreen.tap(400, 100);
        await settleProgram(page);
        assert.ok(textAt(await readScreen(page), 21, 10, kIntroTitle));
      })),

    t.test('the language switch: Polish by default whatever the browser says, English chosen, kept, ' +
      '?lang= winning; the program started again from the intro in it; the page\'s own words in it', () =>
      withPage({ clock: true, touch: true, width: 844, height: 390, beforeLoad: recordRuns }, async ({ page }) => {
        await runUntilWaiting(page);
        const words = () => page.evaluate(() => ({
          lang: document.documentElement.lang,
          hint: document.getElementById('hint').textContent,
          fullscreen: document.getElementById('fullscreen').textContent,
          pressed: [...document.querySelectorAll('#languages button')].map((b) => b.getAttribute('aria-pressed')),
          keys: [...document.querySelectorAll('#touch-keys button')].map((b) => b.textContent).join(' '),
          keyboard: document.getElementById('keyboard').getAttribute('aria-label'),
          kept: window.localStorage.getItem('tulvar.language'),
          runs: window.runLanguages,
          language: window.tulvar.language(),
        }));
        assert.match(await page.evaluate(() => navigator.language), /^en/, 'a browser in English');
        let seen = await words();
        assert.deepEqual(seen, {
          lang: 'pl', hint: 'Kod 232: wpisz lub wklej znak Φ.', fullscreen: 'Pełny ekran', pressed: ['true', 'false'],
          keys: '↑ ↓ Enter Esc F10 T N Φ', keyboard: 'Klawiatura programu Tulvar', kept: null, runs: [0], language: 'pl',
        });
        // Switched while the menu waits: the program starts again from the
        // intro, in English; the switch does not keep the keyboard.
        await playKeys(page, ['Down']);
        await page.tap('#languages button[data-language="en"]');
        await settleProgram(page);
        const intro = await readScreen(page);
        assert.equal(intro[9][0].bg, kCga.blue, `the intro's band again:${dump(intro)}`);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard');
        seen = await words();
        assert.deepEqual(seen, {
          lang: 'en', hint: 'Code 232: type or paste the character Φ.', fullscreen: 'Full screen', pressed: ['false', 'true'],
          keys: '↑ ↓ Enter Esc F10 Y N Φ', keyboard: 'Tulvar keyboard', kept: 'en', runs: [0, 1], language: 'en',
        });
        // The page's own words after the end and for screen readers.
        await runUntilWaiting(page);
        const mirror = (await readerText(page)).rows.join('\n');
        assert.match(mirror, /^Selected: /m);
        assert.doesNotMatch(mirror, /Wybrane/);
        await page.tap('#touch-keys button:nth-child(4)');
        await runUntilWaiting(page);
        assert.equal(await statusText(page), 'The program has ended, exit code 0. A key, a click or a tap: start again.');

        // Kept for the next visit; ?lang=pl in the address wins over it, and
        // ?lang=en over Polish.
        await page.reload();
        await runUntilWaiting(page);
        assert.equal((await words()).language, 'en');
        assert.deepEqual((await words()).runs, [1]);
        const address = 'file://' + pagePath();
        await page.goto(`${address}?lang=pl`);
        await runUntilWaiting(page);
        seen = await words();
        assert.equal(seen.language, 'pl');
        assert.equal(seen.kept, 'en');
        assert.deepEqual(seen.runs, [0]);
        // The switch writes its choice into the address, so a reload keeps it.
        await page.tap('#languages button[data-language="en"]');
        await settleProgram(page);
        assert.match(await page.evaluate(() => window.location.search), /lang=en/);
        await page.evaluate(() => window.localStorage.setItem('tulvar.language', 'pl'));
        await page.goto(`${address}?lang=en`);
        await runUntilWaiting(page);
        assert.equal((await words()).language, 'en');
        await page.goto(`${address}?lang=xx`);
        await runUntilWaiting(page);
        assert.equal((await words()).language, 'pl', 'an unknown ?lang= leaves the kept one');
      })),

    ...damagedCopies().map((damage) =>
      t.test(`a page that cannot start says why: ${damage.what}`, async () => {
        const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'tulvar-damaged-')), 'tulvar.html');
        fs.writeFileSync(file, damage.html);
        const session = await openPage({ url: 'file://' + file, waitForProgram: false });
        try {
          await session.page.waitForFunction(() => !document.getElementById('failure').hidden, { timeout: 60000 });
          const shown = await session.page.evaluate(() => ({
            message: document.getElementById('failure').textContent,
            role: document.getElementById('failure').getAttribute('role'),
            screen: getComputedStyle(document.getElementById('screen')).display,
            below: getComputedStyle(document.getElementById('below')).display,
          }));
          assert.match(shown.message, damage.message);
          assert.deepEqual([shown.role, shown.screen, shown.below], ['alert', 'none', 'none']);
        } finally {
          await session.browser.close();
          fs.rmSync(path.dirname(file), { recursive: true });
        }
      })),

    t.test('with JavaScript off, the page says it needs it', async () => {
      const session = await openPage({ waitForProgram: false, beforeLoad: [] });
      try {
        await session.page.setJavaScriptEnabled(false);
        await session.page.reload();
        const shown = await session.page.evaluate(() => document.body.innerText);
        assert.match(shown, /Tulvar potrzebuje JavaScriptu: włącz go dla tej strony\./);
        assert.doesNotMatch(shown, /Kod 232/);
      } finally {
        await session.browser.close();
      }
    }),

    t.test('served over HTTP, the page asks for nothing but itself', async () => {
      const { server, asked, url } = await serveThePage();
      try {
        await withPage({ url, clock: true }, async ({ page }) => {
          await runUntilWaiting(page);
          assert.equal(menuHighlight(await readScreen(page)), 1);
        });
        assert.deepEqual(asked, ['/tulvar.html']);
      } finally {
        server.close();
      }
    }),

    t.test('a 16 MB paste at the menu: the program goes on, Down moves the highlight', () =>
      withPage({ clock: true }, async ({ page }) => {
        await runUntilWaiting(page);
        await page.evaluate(() => {
          // Made in the page: 16 MB would be slow to hand over from here.
          const data = new DataTransfer();
          data.setData('text/plain', 'x'.repeat(16 << 20));
          const paste = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
          document.getElementById('keyboard').dispatchEvent(paste);
        });
        await runUntilWaiting(page);
        await page.keyboard.press('ArrowDown');
        await waitForScreen(page, (s) => menuHighlight(s) === 2, 'item 2 after the paste', 120000);
        assert.equal(await page.evaluate(() => window.tulvar.ended()), false);
      })),

    t.test('a program that dies is replaced by a fresh one at the next key', () =>
      withPage({ clock: true }, async ({ page, errors }) => {
        await runUntilWaiting(page);
        // An error thrown into the program as it draws its next frame.
        await page.evaluate(() => {
          window.tulvar.onFrame = () => {
            window.tulvar.onFrame = null;
            throw new Error('a test kills the program');
          };
        });
        await page.keyboard.press('ArrowDown');
        assert.match(await waitForStatus(page), /^Program przerwany błędem: .*a test kills the program/);
        await page.keyboard.press('KeyX');
        await settleProgram(page);
        assert.ok(textAt(await readScreen(page), 21, 10, kIntroTitle));
        await playKeys(page, ['Down']);
        assert.equal(menuHighlight(await readScreen(page)), 2, 'item 2 in the fresh program');
        errors.length = 0;  // the error the test threw
      })),

    t.test('Firefox ESR plays the intro, the menu and a scan, on a held clock', async (st) => {
      const why = await firefoxRuns();
      if (why !== null) {
        st.skip(`Firefox does not start here: ${why}`);
        return;
      }
      await withPage({ firefox: true, clock: true }, async ({ page }) => {
        await settleProgram(page);
        assert.ok(textAt(await readScreen(page), 21, 10, kIntroTitle));
        await runUntilWaiting(page);
        assert.equal(menuHighlight(await readScreen(page)), 1);
        await playKeys(page, ['Down']);
        assert.equal(menuHighlight(await readScreen(page)), 2);
        await playKeys(page, ['Up']);
        const screen = await scanToTheEnd(page, () => page.keyboard.press('Enter'), () => page.keyboard.press('KeyN'));
        assert.ok(textAt(screen, 38, 11, 'Tulvar'));
        // Any key but code 232 brings the menu back; Esc there says farewell.
        await playKeys(page, ['Esc']);
        await waitForMenu(page);
        await playKeys(page, ['Esc']);
        assert.match(await statusText(page), /kod wyjścia 0\b/);
      });
    }),
  ]);
});
