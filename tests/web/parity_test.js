// The page beside the tests' console: each parity script (tests/parity)
// typed at the page on a held clock, its checkpoints compared cell by cell,
// colours included, with the screens the tests' console showed for the same
// keys, as tulvar_parity_screens wrote them (TULVAR_PARITY_SCREENS, the
// Unix build's tests/parity/parity_screens.json). The page holds its clock,
// its time of day standing at the scripts', so a scan's seed is the
// console's and every cell is compared, the seed's too.
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { test } = require('node:test');
const { withPage, pagePath, pressPcKey, runUntilWaiting, readScreen, rowText, dump, statusText } = require('./page_driver');

const kScreensFile = path.resolve(
  process.env.TULVAR_PARITY_SCREENS || path.join(__dirname, '..', '..', 'build', 'tests', 'parity', 'parity_screens.json'));
const kParity = JSON.parse(fs.readFileSync(kScreensFile, 'utf8'));
assert.equal(kParity.format, 1, `${kScreensFile}: a format this test does not know`);

// The blanks of code page 437: a space, 0 and 255 show no foreground.
function blank(code) {
  return code === 32 || code === 0 || code === 255;
}

// The cells of `screen` (readScreen's rows) that differ from the
// checkpoint's, as "(column, row) shows X fg/bg, not Y fg/bg" lines.
function differences(screen, checkpoint) {
  const found = [];
  for (let row = 0; row < kParity.rows; ++row) {
    for (let column = 0; column < kParity.columns; ++column) {
      const shown = screen[row][column];
      const [code, fg, bg] = checkpoint.cells[row][column];
      const same = shown.code === code && shown.bg === bg && (blank(code) || shown.fg === fg);
      if (!same) {
        found.push(`(${column + 1}, ${row + 1}) shows ${shown.code} ${shown.fg}/${shown.bg}, not ${code} ${fg}/${bg}`);
      }
    }
  }
  return found;
}

// The find report's question waits (row 17, in either language).
function findReportWaits(screen) {
  return /\((T|Y)\/N\) \?/.test(rowText(screen, 17, 19, 63));
}

// The program run on the held clock until it waits for a key that is not a
// find report's answer, each report on the way answered as the script says.
async function untilTheCheckpoint(page, step) {
  for (;;) {
    const reached = await runUntilWaiting(page);
    if (reached.state !== 'waiting' || !step.answering_find_reports) return reached;
    const screen = await readScreen(page);
    if (!findReportWaits(screen)) return reached;
    await pressPcKey(page, kParity.find_report_answer);
  }
}

const kTime = kParity.time_of_day;

for (const script of kParity.scripts) {
  test(`parity: ${script.name} (${script.language})`, { timeout: 600000 }, async () => {
    const timeOfDay = [kTime.hour, kTime.minute, kTime.second, kTime.hundredths];
    // The page speaks the script's language from its address.
    const url = `file://${pagePath()}?lang=${script.language}`;
    await withPage({ url, clock: { timeOfDay, dayStandsStill: true } }, async ({ page }) => {
      for (const [index, step] of script.steps.entries()) {
        for (const key of step.keys) await pressPcKey(page, key);
        const reached = await untilTheCheckpoint(page, step);
        const where = `step ${index} (${step.keys.join(' ') || 'the start'})`;
        assert.equal(reached.state, step.exit_status === null ? 'waiting' : 'ended', `${where}: the program's state`);
        if (step.exit_status !== null) {
          assert.match(await statusText(page), new RegExp(`\\b${step.exit_status}\\b`), `${where}: the exit status`);
        }
        const screen = await readScreen(page);
        const wrong = differences(screen, step);
        assert.deepEqual(wrong.slice(0, 10), [], `${where}: ${wrong.length} cells differ${dump(screen)}`);
      }
    });
  });
}
