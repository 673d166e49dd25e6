// Writes the one HTML file of the browser edition: the page template with
// each @NAME@ replaced as the command line says:
//   node assemble_page.js OUT TEMPLATE NAME=FILE ... NAME=packed:FILE:FILE ...
// NAME=FILE puts in the file's text. NAME=packed:... puts in the scripts
// named, joined in that order, compressed with gzip and written in base64:
// a third of their size, which the page unpacks as it loads (web/boot.js).
// Scripts lose their source map comments (the maps are not shipped).
'use strict';

const fs = require('fs');
const zlib = require('zlib');

function fail(message) {
  console.error(`assemble_page: ${message}`);
  process.exit(1);
}

function scriptText(file) {
  return fs.readFileSync(file, 'utf8').replace(/\n?\/\/# sourceMappingURL=\S*\s*$/, '\n');
}

function packed(files) {
  const joined = files.map((file) => scriptText(file).trimEnd() + '\n;\n').join('');
  return zlib.gzipSync(Buffer.from(joined, 'utf8'), { level: 9 }).toString('base64');
}

const [out, template, ...parts] = process.argv.slice(2);
if (!out || !template || parts.length === 0) {
  console.error('usage: node assemble_page.js OUT TEMPLATE NAME=FILE ... NAME=packed:FILE:FILE ...');
  process.exit(2);
}

let html = fs.readFileSync(template, 'utf8');
for (const part of parts) {
  const split = part.indexOf('=');
  const name = part.slice(0, split);
  const what = part.slice(split + 1);
  let text;
  if (what.startsWith('packed:')) {
    text = packed(what.slice('packed:'.length).split(':'));
  } else {
    text = what.endsWith('.js') ? scriptText(what) : fs.readFileSync(what, 'utf8');
    // A script element ends at the first "</script", wherever it stands, and
    // a comment (where a notice stands) at the first "-->".
    if (/<\/script/i.test(text)) fail(`${what} holds "</script"`);
    if (text.includes('-->')) fail(`${what} holds "-->"`);
  }
  const marker = `@${name}@`;
  if (!html.includes(marker)) fail(`${template} has no ${marker}`);
  html = html.split(marker).join(text.trimEnd());
}
const left = html.match(/@[A-Z_]+@/);
if (left) fail(`nothing given for ${left[0]}`);
fs.writeFileSync(out, html);
console.log(`${out}: ${Buffer.byteLength(html)} bytes`);
