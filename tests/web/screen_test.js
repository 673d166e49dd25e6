// The browser edition's screen in Debian's Chromium, headless: its size in
// a table of windows and device pixel ratios (the largest whole multiple k
// of device pixels that fits, each VGA pixel k x k device pixels on the
// device pixel grid, smooth only where k would be below 2 under 1 x), whole
// screens device pixel by device pixel against the VGA ROM font file read
// here on its own, phones and tablets upright and sideways (the screen and
// every touch key inside, the keys 40 x 40), and the keyboard after
// fullscreen. Every page runs on a held clock (tests/web/page_driver.js),
// so nothing here depends on how fast the machine is. Run by `make
// test-web`.
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const { test } = require('node:test');
const {
  withPage,
  pagesAtOnce,
  setWindow,
  kCgaColours,
  settleProgram,
  advanceClock,
  runUntilWaiting,
  playKeys,
  readCells,
  readScreen,
  rowText,
  textAt,
  dump,
  menuHighlight,
} = require('./page_driver');
const { decodePng } = require('./png');
const { readVgaFont, kFontFile } = require('./vga_font_file');

const kIntroTitle = 'P R O G R A M  A N T Y P L E M N I K O W Y';

// Device pixels a VGA pixel in a window of width x height CSS pixels at
// device pixel ratio `ratio`, the whole window being the screen's room: the
// largest whole number that fits when that is 2 or more, or 1 where 1 x
// fits too; 0 for smoothly scaled.
function expectedMultiple(width, height, ratio) {
  const k = Math.floor(Math.min((width * ratio) / 720, (height * ratio) / 400));
  const fits = Math.min(width / 720, height / 400) >= 1;
  return k >= 2 || (k >= 1 && fits) ? k : 0;
}

// The screen as the page placed it: its box in CSS pixels, the canvas's
// own pixels, and the device pixels the browser gives its content box.
async function screenLayout(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const canvas = document.getElementById('vga');
    const observer = new ResizeObserver((entries) => {
      observer.disconnect();
      const size = entries[0].devicePixelContentBoxSize[0];
      resolve({
        box: canvas.getBoundingClientRect().toJSON(),
        backing: [canvas.width, canvas.height],
        devices: [size.inlineSize, size.blockSize],
        ratio: window.devicePixelRatio,
        view: [window.innerWidth, window.innerHeight],
        scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
      });
    });
    observer.observe(canvas, { box: 'device-pixel-content-box' });
  }));
}

// Two animation frames: what the canvas holds is on the screen.
function shown(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// Every device pixel of the whole screen is the font file's glyph of its
// cell in the cell's two colours, each VGA pixel k x k device pixels from
// the screen's corner, the ninth column the background's but for the line
// and block glyphs (codes 192-223), which repeat their eighth.
async function expectScreenPixels(page, k, glyphOf, what) {
  await shown(page);
  const cells = await readCells(page);
  const { box, ratio } = await screenLayout(page);
  const picture = decodePng(await page.screenshot({ type: 'png' }));
  const left = Math.round(box.left * ratio);
  const top = Math.round(box.top * ratio);
  for (let cell = 0; cell < 2000; ++cell) {
    const { code, glyph, fg, bg } = cells[cell];
    const column = cell % 80;
    const row = Math.floor(cell / 80);
    const rows = glyphOf(glyph);
    const joins = code >= 0xc0 && code <= 0xdf;
    for (let line = 0; line < 16; ++line) {
      for (let dot = 0; dot < 9; ++dot) {
        const lit = dot < 8 ? rows[line] & (0x80 >> dot) : joins && rows[line] & 1;
        const wanted = kCgaColours[lit ? fg : bg];
        for (let dy = 0; dy < k; ++dy) {
          for (let dx = 0; dx < k; ++dx) {
            const x = left + (column * 9 + dot) * k + dx;
            const y = top + (row * 16 + line) * k + dy;
            const got = picture.at(x, y);
            if (got !== wanted) {
              assert.fail(`${what}: "${glyph}" (code ${code}) at (${column + 1}, ${row + 1}), line ${line}, dot ${dot}, ` +
                `device pixel (${x}, ${y}): #${got.toString(16).padStart(6, '0')}, not #${wanted.toString(16).padStart(6, '0')}`);
            }
          }
        }
      }
    }
  }
  // Nothing of the screen beyond its 720 k x 400 k device pixels.
  const outside = [[left - 1, top], [left + 720 * k, top], [left, top + 400 * k]];
  for (const [x, y] of outside) {
    if (x >= 0 && y >= 0 && x < picture.width && y < picture.height && y < top + 400 * k) {
      assert.equal(picture.at(x, y), 0, `${what}: the black around the screen at (${x}, ${y})`);
    }
  }
}

// Windows x device pixel ratios: common laptops and desktops, a phone's
// ratios, fractional ratios, and windows below 1 x.
const kWindows = [
  { width: 1024, height: 768, ratio: 1 },
  { width: 1366, height: 768, ratio: 1 },
  { width: 1440, height: 900, ratio: 1 },
  { width: 1280, height: 1024, ratio: 1 },
  { width: 1920, height: 1080, ratio: 1 },
  { width: 1366, height: 768, ratio: 1.25 },
  { width: 1280, height: 800, ratio: 1.5 },
  { width: 2560, height: 1440, ratio: 1.5 },
  { width: 1024, height: 768, ratio: 2 },
  { width: 1280, height: 800, ratio: 2.5 },
  { width: 1280, height: 800, ratio: 3 },
  { width: 1440, height: 800, ratio: 1 },
  { width: 640, height: 360, ratio: 1 },
  { width: 640, height: 360, ratio: 3 },
  { width: 400, height: 800, ratio: 3 },
  { width: 1280, height: 500, ratio: 1 },
];

// The windows whose whole screens are checked pixel by pixel.
const kPixelWindows = [
  { width: 1024, height: 768, ratio: 1 },
  { width: 1366, height: 768, ratio: 1 },
  { width: 1440, height: 900, ratio: 1 },
  { width: 1366, height: 768, ratio: 1.25 },
  { width: 2560, height: 1440, ratio: 1.5 },
  { width: 1024, height: 768, ratio: 2 },
  { width: 1280, height: 800, ratio: 2.5 },
  { width: 1280, height: 800, ratio: 3 },
];

// Phones and tablets, upright and sideways, the browser's bars showing.
const kTouchScreens = [
  { width: 390, height: 844, ratio: 3, what: 'a phone upright' },
  { width: 844, height: 390, ratio: 3, what: 'a phone sideways' },
  { width: 360, height: 640, ratio: 2, what: 'a small phone upright' },
  { width: 568, height: 300, ratio: 2, what: 'a small phone sideways, bars showing' },
  { width: 568, height: 320, ratio: 2, what: 'a small phone sideways' },
  { width: 640, height: 304, ratio: 3, what: 'a phone sideways, bars showing' },
  { width: 740, height: 304, ratio: 3, what: 'a long phone sideways, bars showing' },
  { width: 667, height: 331, ratio: 2, what: 'a phone sideways, bars showing' },
  { width: 412, height: 915, ratio: 2.625, what: 'a large phone upright' },
  { width: 768, height: 1024, ratio: 2, what: 'a tablet upright' },
  { width: 1024, height: 768, ratio: 2, what: 'a tablet sideways' },
  { width: 800, height: 1280, ratio: 1.5, what: 'a tablet upright' },
];

test('the screen', { concurrency: pagesAtOnce() }, async (t) => {
  await Promise.all([
    ...[...new Set(kWindows.map((window) => window.ratio))].map((ratio) =>
      t.test(`at ratio ${ratio}: as large as the window allows, crisp k x k on the device pixel grid, ` +
        'smooth only below 2 and 1 x', () =>
      withPage({ clock: true, scale: ratio }, async ({ page }) => {
        await runUntilWaiting(page);
        for (const { width, height } of kWindows.filter((window) => window.ratio === ratio)) {
          await setWindow(page, { width, height });
          await shown(page);
          const got = await screenLayout(page);
          const { box } = got;
          const label = `${width} x ${height} at ${ratio}: ${JSON.stringify(got)}`;
          assert.equal(got.ratio, ratio, label);
          assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width + 0.01 && box.bottom <= height + 0.01, `inside, ${label}`);
          assert.ok(Math.abs(box.left - (width - box.right)) <= 1, `centred across, ${label}`);
          assert.deepEqual(got.scroll, [width, height], `nothing to scroll, ${label}`);
          const k = expectedMultiple(width, height, ratio);
          if (k > 0) {
            // Every VGA pixel k x k device pixels: the canvas's pixels are the
            // device pixels of its box, one for one, at a device pixel.
            assert.deepEqual(got.backing, [720 * k, 400 * k], `k = ${k}, ${label}`);
            assert.deepEqual(got.devices, got.backing, `one canvas pixel a device pixel, ${label}`);
            assert.ok(Math.abs(box.left * ratio - Math.round(box.left * ratio)) < 0.05, `on the grid across, ${label}`);
            assert.ok(Math.abs(box.top * ratio - Math.round(box.top * ratio)) < 0.05, `on the grid down, ${label}`);
          } else {
            assert.ok(box.width < 720 && Math.abs(box.width / box.height - 1.8) < 0.01, `scaled down, square pixels, ${label}`);
            assert.ok(box.width >= 0.8 * width || box.height >= 0.75 * height, `fills, ${label}`);
          }
          // The hint and the buttons are inside the window, beside, under or
          // over the screen, but never cost it a multiple.
          const hint = await page.evaluate(() => document.getElementById('fullscreen').getBoundingClientRect().toJSON());
          assert.ok(hint.left >= 0 && hint.top >= 0 && hint.right <= width && hint.bottom <= height, `the button inside, ${label}`);
        }
        assert.ok(textAt(await readScreen(page), 32, 9, 'MENU PROGRAMU'), 'still the program');
      }))),

    ...kPixelWindows.map(({ width, height, ratio }) =>
      t.test(`VGA pixels, ${width} x ${height} at ${ratio}: the intro, the menu, the authors' page, the catalogue ` +
        'and a find report, each device pixel as the font file has it', () =>
        withPage({ width, height, scale: ratio, clock: true }, async ({ page }) => {
          const glyphOf = readVgaFont();
          const k = expectedMultiple(width, height, ratio);
          assert.ok(k >= 1);
          // The intro's first frame, held as long as the test likes: the
          // letters, the logo's blocks and shades.
          await settleProgram(page);
          assert.ok(textAt(await readScreen(page), 21, 10, kIntroTitle), 'the intro holds');
          await expectScreenPixels(page, k, glyphOf, 'the intro');
          await advanceClock(page, 1500);
          await runUntilWaiting(page);
          await expectScreenPixels(page, k, glyphOf, 'the menu');
          await playKeys(page, ['F10']);
          assert.ok(textAt(await readScreen(page), 29, 2, 'UWAGA! PRZECZYTAC UFARZNIE:'));
          await expectScreenPixels(page, k, glyphOf, "the authors' page");
          await playKeys(page, ['Space', 'Down', 'Down', 'Down', 'Enter', 'Down', 'Enter']);
          await expectScreenPixels(page, k, glyphOf, 'a specimen over the catalogue');
          await playKeys(page, ['Space', 'Esc']);
          const menu = await readScreen(page);
          assert.equal(menuHighlight(menu), 1, dump(menu));
          await playKeys(page, ['Enter']);
          const report = await readScreen(page);
          assert.ok(textAt(report, 19, 17, ' Czy skasowac tego plemnika (T/N) ?'), `a find report at 12:00:${dump(report)}`);
          await expectScreenPixels(page, k, glyphOf, 'a find report');
        }))),

    ...kTouchScreens.map(({ width, height, ratio, what }) =>
      t.test(`${what} (${width} x ${height} at ${ratio}): the screen, every touch key and the buttons inside, ` +
        'the keys 40 x 40, whole device pixels from 2 a VGA pixel', () =>
        withPage({ width, height, scale: ratio, touch: true, clock: true }, async ({ page }) => {
          await runUntilWaiting(page);
          const got = await screenLayout(page);
          const layout = await page.evaluate(() => {
            const box = (e) => e.getBoundingClientRect().toJSON();
            const buttons = [...document.querySelectorAll('#touch-keys button, #controls button:not([hidden])')];
            return buttons.map((button) => {
              const b = box(button);
              const hit = document.elementFromPoint(b.x + b.width / 2, b.y + b.height / 2);
              const whole = button.scrollWidth <= button.clientWidth && button.scrollHeight <= button.clientHeight;
              return { label: button.textContent, box: b, tappable: hit === button, whole };
            });
          });
          const inside = (b) => b.left >= 0 && b.top >= 0 && b.right <= width + 0.01 && b.bottom <= height + 0.01;
          const label = JSON.stringify(got);
          assert.ok(inside(got.box), `the screen inside: ${label}`);
          assert.deepEqual(got.scroll, [width, height], 'nothing to scroll');
          assert.equal(layout.length, 8 + 3, JSON.stringify(layout.map((b) => b.label)));
          for (const key of layout) {
            assert.ok(inside(key.box), `${key.label} inside: ${JSON.stringify(key.box)}`);
            assert.ok(key.box.width >= 40 && key.box.height >= 40, `${key.label} is 40 x 40 or more`);
            assert.ok(key.tappable, `${key.label} is on top`);
            assert.ok(key.whole, `${key.label} shows its whole label`);
            const apart = key.box.left >= got.box.right || key.box.top >= got.box.bottom || key.box.bottom <= got.box.top;
            assert.ok(apart, `${key.label} off the screen: ${JSON.stringify(key.box)}, ${label}`);
          }
          // Whole device pixels a VGA pixel whenever there are 2 or more.
          const perPixel = (got.box.width * ratio) / 720;
          if (got.backing[0] % 720 === 0 && got.backing[1] === (got.backing[0] / 720) * 400) {
            assert.deepEqual(got.devices, got.backing, label);
          } else {
            assert.ok(perPixel < 2, `smooth only below 2 device pixels a VGA pixel: ${perPixel}, ${label}`);
          }
          // The screen takes the room the keys leave it: as wide as that room
          // or as tall.
          const room = await page.evaluate(() => {
            const keys = document.getElementById('below').getBoundingClientRect();
            return { beside: window.innerWidth - keys.width, under: window.innerHeight - keys.height };
          });
          const fills = got.box.width >= 0.85 * (room.beside - 20) || got.box.height >= 0.85 * (room.under - 20) ||
            got.box.width >= 0.85 * (width - 20) || got.box.height >= 0.85 * (height - 20);
          assert.ok(fills, `the screen takes its room: ${JSON.stringify(room)}, ${label}`);
        }))),

    t.test('a key after entering and after leaving fullscreen with the button reaches the program', () =>
      withPage({ clock: true }, async ({ page }) => {
        await runUntilWaiting(page);
        const focus = () => page.evaluate(() => document.activeElement.id);
        await page.click('#fullscreen');
        await page.waitForFunction(() => document.fullscreenElement !== null);
        assert.equal(await focus(), 'keyboard', 'the keyboard after entering fullscreen');
        await playKeys(page, ['Down']);
        assert.equal(menuHighlight(await readScreen(page)), 2, 'Down in fullscreen');
        assert.equal(await page.$eval('#fullscreen', (b) => b.textContent), 'Zamknij pełny ekran');
        await page.click('#fullscreen');
        await page.waitForFunction(() => document.fullscreenElement === null);
        assert.equal(await focus(), 'keyboard', 'the keyboard after leaving fullscreen');
        await playKeys(page, ['Down']);
        assert.equal(menuHighlight(await readScreen(page)), 3, 'Down after fullscreen');
        // Enter does not re-enter fullscreen: it is the program's.
        await playKeys(page, ['Enter']);
        assert.equal(await page.evaluate(() => document.fullscreenElement), null);
        assert.notEqual(rowText(await readScreen(page), 9, 32, 44), 'MENU PROGRAMU', 'Enter chose item 3');
      })),
  ]);
});

// The font file the pixels are checked against must be there: the test
// would otherwise say nothing.
test('the VGA ROM font file is installed', () => {
  assert.ok(fs.existsSync(kFontFile), `${kFontFile} (make web-deps installs console-data)`);
});
