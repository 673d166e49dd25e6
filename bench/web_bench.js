// `make web-bench` (and the end of `make bench`): the browser edition's
// figures, in Debian's headless Chromium: the file's size, the time from
// opening the file to the program's first frame on the screen, the intro's
// length against its scripted pauses, the time from a key to its frame
// drawn on the screen's canvas, over 300 keys, and the CPU the page uses
// while the menu waits. Prints one table, with each target met or not, and
// ends with status 1 if any is not.
//   node bench/web_bench.js [build-web/tulvar.html]
'use strict';

const fs = require('fs');
const path = require('path');

if (process.argv[2]) process.env.TULVAR_PAGE = path.resolve(process.argv[2]);
const { openPage, pagePath, waitForMenu } = require('../tests/web/page_driver');

// The intro's pauses as scripted: the 1.5 s hold and the 76 fill pauses.
const kIntroScriptedMs = 1500 + 3683;
const kKeyCount = 300;
const kKeyGapMs = 40;  // between keys, so that each frame is its own
const kIdleMs = 5000;

// Targets. The size: half the page's size before it drew its own screen
// (213 402 bytes).
const kSizeAtMostBytes = 106701;
const kIntroWithin = 0.01;
const kKeyP99Ms = 8;
const kIdleCpuAtMostMs = 5;

let failed = false;
function verdict(met) {
  failed = failed || !met;
  return met ? 'PASS' : 'FAIL';
}

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
}

// In the page, before its scripts: the time of every keydown, and once the
// program runs, the time of every frame drawn, with whether it shows the
// menu and which item it shows highlighted (0 for none), and the next
// animation frame after it (when the browser shows it).
function instrument() {
  window.bench = { keys: [], frames: [] };
  window.addEventListener('keydown', (event) => window.bench.keys.push(event.timeStamp), true);
  const watch = () => {
    if (!window.tulvar) {
      requestAnimationFrame(watch);
      return;
    }
    window.tulvar.onFrame = (time) => {
      const cell = window.tulvar.cell;
      let item = 0;
      for (let k = 1; k <= 4; ++k) {
        if (cell(56, 9 + k)[0] === '║') item = k;
      }
      const frame = { time, item, menu: cell(32, 9)[0] === 'M' && cell(33, 9)[0] === 'E', shown: null };
      window.bench.frames.push(frame);
      requestAnimationFrame(() => {
        frame.shown = performance.now();
      });
    };
  };
  watch();
}

async function measure() {
  const { browser, page, errors } = await openPage({ beforeLoad: instrument });
  try {
    await waitForMenu(page, 60000);
    const marks = await page.evaluate(() => {
      const mark = (name) => performance.getEntriesByName(name)[0].startTime;
      return {
        start: mark('tulvar:start'),
        firstFrame: mark('tulvar:first-frame'),
        menuDrawn: window.bench.frames.find((frame) => frame.menu).time,
      };
    });

    // CPU while the menu waits, as Chromium counts it for the page.
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const session = await page.createCDPSession();
    await session.send('Performance.enable');
    const taskSeconds = async () =>
      (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const idleBefore = await taskSeconds();
    await new Promise((resolve) => setTimeout(resolve, kIdleMs));
    const idleCpuMs = ((await taskSeconds()) - idleBefore) * 1000;

    // Down and Up in turn: each key's time to the first frame drawn that
    // shows the highlight where the key put it, and to the animation frame
    // after it.
    const keyDrawnMs = [];
    const keyShownMs = [];
    let item = 1;
    for (let i = 0; i < kKeyCount; ++i) {
      const down = i % 2 === 0;
      item = down ? item + 1 : item - 1;
      const keysBefore = await page.evaluate(() => window.bench.keys.length);
      await page.keyboard.press(down ? 'ArrowDown' : 'ArrowUp');
      const latency = await page.waitForFunction(
        (index, wanted) => {
          const pressed = window.bench.keys[index];
          if (pressed === undefined) return false;
          const frame = window.bench.frames.find((f) => f.time >= pressed && f.item === wanted);
          return frame && frame.shown !== null ? [frame.time - pressed, frame.shown - pressed] : false;
        },
        { timeout: 10000, polling: 'raf' },
        keysBefore,
        item,
      );
      const [drawn, shown] = await latency.jsonValue();
      keyDrawnMs.push(drawn);
      keyShownMs.push(shown);
      await new Promise((resolve) => setTimeout(resolve, kKeyGapMs));
    }
    if (errors.length > 0) throw new Error(errors.join('\n'));
    return {
      loadToFirstFrameMs: marks.firstFrame,
      introMs: marks.menuDrawn - marks.start,
      idleCpuMs,
      keyDrawnMs,
      keyShownMs,
    };
  } finally {
    await browser.close();
  }
}

function rule() {
  console.log('-'.repeat(90));
}

async function main() {
  const file = pagePath();
  const size = fs.statSync(file).size;
  const figures = await measure();
  const row = (what, figure, target = '', met = null) =>
    console.log(`${what.padEnd(38)} ${figure.padStart(20)}  ${target.padEnd(22)} ${met === null ? '' : verdict(met)}`.trimEnd());

  console.log(`Browser edition (make web-bench): ${path.relative(process.cwd(), file)}, headless Chromium, ${require('os').cpus().length} cores`);
  rule();
  row('the page in a browser', 'figure', 'target');
  rule();
  row('file size', `${size} B (${(size / 1024).toFixed(1)} KiB)`, `at most ${kSizeAtMostBytes} B`, size <= kSizeAtMostBytes);
  row('load to first frame', `${figures.loadToFirstFrameMs.toFixed(0)} ms`);
  const off = figures.introMs / kIntroScriptedMs - 1;
  const signed = (fraction) => `${fraction >= 0 ? '+' : ''}${(fraction * 100).toFixed(1)} %`;
  row('intro, start to menu drawn', `${figures.introMs.toFixed(0)} ms (${signed(off)})`, `within ${kIntroWithin * 100} % of ${kIntroScriptedMs} ms`,
    Math.abs(off) <= kIntroWithin);
  row(`CPU while the menu waits ${kIdleMs / 1000} s`, `${figures.idleCpuMs.toFixed(1)} ms`, `at most ${kIdleCpuAtMostMs} ms`,
    figures.idleCpuMs <= kIdleCpuAtMostMs);
  const milliseconds = (values, fraction) => `${percentile(values, fraction).toFixed(2)} ms`;
  row(`key to frame drawn, median of ${kKeyCount}`, milliseconds(figures.keyDrawnMs, 0.5));
  const p99 = percentile(figures.keyDrawnMs, 0.99);
  row('key to frame drawn, 99th pct', milliseconds(figures.keyDrawnMs, 0.99), `under ${kKeyP99Ms} ms`, p99 < kKeyP99Ms);
  row(`key to next display frame, median`, milliseconds(figures.keyShownMs, 0.5));
  row('key to next display frame, 99th pct', milliseconds(figures.keyShownMs, 0.99));
  rule();
  process.exitCode = failed ? 1 : 0;
}

main().catch((error) => {
  console.error(`web-bench: ${error.stack || error}`);
  process.exitCode = 1;
});
