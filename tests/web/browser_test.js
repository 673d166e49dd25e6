// The browser edition in a real browser: Debian's Chromium, headless, opens
// build-web/tulvar.html from disk and plays it with real key and touch
// events, reading the screen from xterm.js's buffer. Each test has a browser
// of its own; they run side by side. Run by `make test-web` (part of
// `make test`); TULVAR_PAGE names another file.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const {
  kCga,
  openPage,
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

// A scan has up to 77 pauses of up to half a second, and find reports.
const kScanMs = 90000;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Each test gets a page, and its browser is closed however the test ends;
// no page error may have happened and nothing may have been fetched but
// the file itself.
async function withPage(options, body) {
  const session = await openPage(options);
  try {
    await body(session);
    assert.deepEqual(session.errors, [], 'errors in the page');
    const fetched = session.requests.filter((url) => !url.startsWith('file://') && !url.startsWith('data:'));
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

async function pressUntil(page, key, test, what) {
  await page.keyboard.press(key);
  return waitForScreen(page, test, what);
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

test('the page', { concurrency: true }, async (t) => {
  await Promise.all([
    t.test('intro bands, the menu, its keys, F10 and the farewell, then a restart', () =>
      withPage({ beforeLoad: [countCallbacks, recordKeydowns] }, async ({ page }) => {
        // No click: the page has the keyboard from the start.
        let screen = await waitForText(page, 21, 10, 'P R O G R A M  A N T Y P L E M N I K O W Y');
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

        // The screen's text is in the page for screen readers.
        const readable = await page.evaluate(() => document.getElementById('screen-text').textContent);
        assert.match(readable, /MENU PROGRAMU/);
        assert.match(readable, /Klawisz F10 - dodatkowe informacje od autorow/);

        await pressUntil(page, 'ArrowDown', (s) => menuHighlight(s) === 2, 'item 2 highlighted');
        await pressUntil(page, 'ArrowDown', (s) => menuHighlight(s) === 3, 'item 3 highlighted');
        await pressUntil(page, 'ArrowUp', (s) => menuHighlight(s) === 2, 'item 2 highlighted again');
        screen = await pressUntil(page, 'F10', (s) => textAt(s, 29, 2, 'UWAGA! PRZECZYTAC UFARZNIE:'), 'the authors page');
        assert.equal(screen[1][28].fg, kCga.yellow);
        screen = await pressUntil(page, 'Space', (s) => menuHighlight(s) === 2, 'the menu after the authors page');
        assert.ok(!textAt(screen, 32, 9, 'MENU PROGRAMU'), 'the title stays away until a full redraw');

        screen = await pressUntil(page, 'Escape', (s) => textAt(s, 1, 1, 'Uzywaj prezerwazyw!!Kup'), 'the farewell');
        assert.equal(rowText(screen, 1, 1, 53), 'Uzywaj prezerwazyw!!Kup prezerwatywy firmy "UNIMI"!!!');
        assert.equal(screen[0][0].fg, kCga.lightGray);
        const status = await waitForStatus(page);
        assert.match(status, /kod wyjscia 0\b/);
        assert.match(status, /od nowa/);
        // The last screen stays while the status line shows.
        await sleep(500);
        assert.ok(textAt(await readScreen(page), 1, 1, 'Uzywaj prezerwazyw!!'));

        await expectKeptFromTheBrowser(page, ['ArrowDown', 'ArrowUp', 'F10', 'Escape']);

        // Any key starts the program again, from the intro.
        await page.keyboard.press('KeyX');
        await waitForText(page, 21, 10, 'P R O G R A M  A N T Y P L E M N I K O W Y');
        assert.equal(await page.evaluate(() => window.tulvar.status.classList.contains('shown')), false);
        await waitForMenu(page);
      })),

    t.test('a scan: a find report answered by a paste, the completion box, and code 232 typed as Φ', () =>
      withPage({}, async ({ page }) => {
        await waitForMenu(page);
        await page.keyboard.press('Enter');
        await waitForText(page, 2, 24, '─');
        // Until a find report asks its question; a scan without one (rare)
        // ends in the completion box, and any key and Enter scan again.
        const reportOrEnd = (s) =>
          textAt(s, 19, 11, ' Znalazlem plemnika!!') || textAt(s, 30, 18, 'Nacisnij dowolny klawisz!');
        let screen = await waitForScreen(page, reportOrEnd, 'a find report', kScanMs);
        while (!textAt(screen, 19, 11, ' Znalazlem plemnika!!')) {
          await page.keyboard.press('Space');
          await waitForMenu(page);
          await page.keyboard.press('Enter');
          screen = await waitForScreen(page, reportOrEnd, 'a find report', kScanMs);
        }
        assert.ok(textAt(screen, 19, 17, ' Czy skasowac tego plemnika (T/N) ?'));
        assert.equal(screen[10][18].bg, kCga.lightGray);
        assert.equal(screen[9][17].fg, kCga.lightRed, 'the box frame');
        // Pasted text reaches the program as typed keys do.
        await page.evaluate(() => {
          const data = new DataTransfer();
          data.setData('text/plain', 't');
          const paste = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
          document.querySelector('.xterm-helper-textarea').dispatchEvent(paste);
        });
        screen = await waitForScreen(page, (s) => !textAt(s, 19, 11, ' Znalazlem'), 'the report closed');
        for (let row = 10; row <= 19; ++row) {
          const cells = screen[row - 1].slice(17, 66);
          assert.ok(
            cells.every((c) => c.glyph === ' ' || c.glyph === '█' || c.bg === kCga.black),
            `row ${row} has no trace of the report: "${rowText(screen, row, 18, 66)}"`,
          );
        }

        // Other reports may come before the end: each is answered with N.
        for (;;) {
          screen = await waitForScreen(
            page,
            (s) => textAt(s, 30, 18, 'Nacisnij dowolny klawisz!') || textAt(s, 19, 11, ' Znalazlem plemnika!!'),
            'the completion box',
            kScanMs,
          );
          if (textAt(screen, 30, 18, 'Nacisnij dowolny klawisz!')) break;
          await page.keyboard.press('KeyN');
          await waitForScreen(page, (s) => !textAt(s, 19, 11, ' Znalazlem'), 'the report closed');
        }
        assert.ok(textAt(screen, 38, 11, 'Tulvar'));
        const bar = screen[21].slice(1, 78);
        assert.ok(bar.every((c) => c.glyph === '▒' && c.fg === kCga.lightGreen), `the progress bar is full:${dump(screen)}`);

        await page.keyboard.sendCharacter('Φ');
        const status = await waitForStatus(page);
        assert.match(status, /kod wyjscia 0\b/);
        screen = await readScreen(page);
        assert.ok(textAt(screen, 30, 18, 'Nacisnij dowolny klawisz!'), 'the completion box stays');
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
        await waitForText(page, 21, 10, 'P R O G R A M  A N T Y P L E M N I K O W Y');
        await page.keyboard.down('Control');
        await page.keyboard.press('KeyC');
        await page.keyboard.up('Control');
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
        await page.evaluate(() => {
          window.sent = [];
          window.tulvar.terminal.onData((data) => window.sent.push(data));
        });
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
        const sent = await page.evaluate(() => window.sent);
        assert.equal(sent.length, programKeys.length, `one key each: ${JSON.stringify(sent)}`);
        assert.ok(sent.every((data) => data.startsWith('\x1b') || data === '\t'), JSON.stringify(sent));
        let screen = await readScreen(page);
        assert.equal(menuHighlight(screen), 1, 'the menu read past them all');

        // The keyboard leaves the screen, and a click on the black around it
        // brings it back.
        await page.evaluate(() => document.activeElement.blur());
        await page.keyboard.press('ArrowDown');
        await sleep(300);
        assert.equal(menuHighlight(await readScreen(page)), 1, 'no keyboard while blurred');
        await page.mouse.click(5, 5);
        screen = await pressUntil(page, 'ArrowDown', (s) => menuHighlight(s) === 2, 'item 2 after the click');
      })),

    t.test('touch keys send the program its keys; a tap starts it again', () =>
      withPage({ width: 800, height: 600, touch: true }, async ({ page }) => {
        await waitForMenu(page);
        const tap = async (key) => (await page.$(`#touch-keys button[data-key="${key}"]`)).tap();
        const keys = await page.$eval('#touch-keys', (row) => ({
          shown: getComputedStyle(row).display !== 'none',
          labels: [...row.querySelectorAll('button')].map((b) => b.textContent),
        }));
        assert.equal(keys.shown, true);
        assert.deepEqual(keys.labels, ['↑', '↓', 'Enter', 'Esc', 'F10', 'T', 'N']);
        // Below the screen, and inside the window.
        const boxes = await page.evaluate(() => {
          const box = (e) => e.getBoundingClientRect().toJSON();
          return { screen: box(document.querySelector('.xterm-screen')), keys: box(document.getElementById('touch-keys')) };
        });
        assert.ok(boxes.keys.top >= boxes.screen.bottom && boxes.keys.bottom <= 600, JSON.stringify(boxes));

        await tap('down');
        await waitForScreen(page, (s) => menuHighlight(s) === 2, 'item 2 after a tap on ↓');
        await tap('up');
        await waitForScreen(page, (s) => menuHighlight(s) === 1, 'item 1 after a tap on ↑');
        await tap('f10');
        await waitForText(page, 29, 2, 'UWAGA! PRZECZYTAC UFARZNIE:');
        await tap('t');
        await waitForScreen(page, (s) => menuHighlight(s) === 1, 'the menu after T');
        await tap('enter');
        await waitForText(page, 2, 24, '─');
        // A slow tap on Esc: the program ends while the finger is still down,
        // and lifting it does not start the program again.
        const esc = await (await page.$('#touch-keys button[data-key="esc"]')).boundingBox();
        await page.touchscreen.touchStart(esc.x + esc.width / 2, esc.y + esc.height / 2);
        await waitForScreen(page, (s) => isFarewellOfAScan(s), 'the farewell of a scan');
        assert.match(await waitForStatus(page), /kod wyjscia 0\b/);
        await page.touchscreen.touchEnd();
        await sleep(500);
        assert.ok(isFarewellOfAScan(await readScreen(page)), 'the last screen stays after the tap');
        await page.touchscreen.tap(400, 100);
        await waitForText(page, 21, 10, 'P R O G R A M  A N T Y P L E M N I K O W Y');
      })),

    t.test('the screen is centred and scaled to the window, keeping its proportions', () =>
      withPage({ width: 1024, height: 768 }, async ({ page }) => {
        await waitForMenu(page);
        const sizes = [
          [1024, 768],
          [1920, 1080],
          [640, 360],
          [400, 800],
          [1280, 500],
        ];
        let aspect = null;
        for (const [width, height] of sizes) {
          await page.setViewport({ width, height });
          await sleep(400);
          const box = await page.evaluate(() => document.querySelector('.xterm-screen').getBoundingClientRect().toJSON());
          const label = `${width} x ${height}: ${JSON.stringify(box)}`;
          assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height, `inside, ${label}`);
          assert.ok(Math.abs(box.left - (width - box.right)) <= 2, `centred across, ${label}`);
          assert.ok(box.width >= 0.85 * width || box.height >= 0.8 * height, `fills the window, ${label}`);
          const ratio = box.width / box.height;
          if (aspect === null) aspect = ratio;
          assert.ok(Math.abs(ratio / aspect - 1) < 0.06, `proportions kept: ${ratio} against ${aspect}, ${label}`);
        }
        // Still the program's screen, all of it.
        const screen = await readScreen(page);
        assert.ok(textAt(screen, 32, 9, 'MENU PROGRAMU'));
      })),
  ]);
});
