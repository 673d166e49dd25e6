// `make screenshots` (docs/screens/web.png): the browser edition at its main
// menu, as headless Chromium shows it in a 760 x 480 window: the VGA screen
// at 1 x, each of its pixels one pixel of the picture.
//   node tools/screenshots/web_screenshot.js build-web/tulvar.html docs/screens/web.png
'use strict';

const path = require('path');

const [page, out] = process.argv.slice(2);
if (!page || !out) {
  console.error('usage: node web_screenshot.js PAGE OUT.png');
  process.exit(2);
}
process.env.TULVAR_PAGE = path.resolve(page);
const { openPage, waitForMenu } = require('../../tests/web/page_driver');

(async () => {
  const session = await openPage({ width: 760, height: 480 });
  try {
    await waitForMenu(session.page, 60000);
    // The frame is on the canvas; the browser shows it at its next frame.
    await session.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await session.page.screenshot({ path: out });
    if (session.errors.length > 0) throw new Error(session.errors.join('\n'));
    console.log(`${out}: the page at the menu`);
  } finally {
    await session.browser.close();
  }
})().catch((error) => {
  console.error(`web_screenshot: ${error.stack || error}`);
  process.exitCode = 1;
});
