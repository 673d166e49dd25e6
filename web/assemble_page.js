// Writes the one HTML file of the browser edition: the page template with
// each @NAME@ replaced by the text of a file, as given on the command line:
//   node assemble_page.js OUT TEMPLATE NAME=FILE ...
// Scripts lose their source map comments (the maps are not shipped); a
// script may not hold "</script", which would end its element early.
'use strict';

const fs = require('fs');

const [out, template, ...parts] = process.argv.slice(2);
if (!out || !template || parts.length === 0) {
  console.error('usage: node assemble_page.js OUT TEMPLATE NAME=FILE ...');
  process.exit(2);
}

let html = fs.readFileSync(template, 'utf8');
for (const part of parts) {
  const split = part.indexOf('=');
  const name = part.slice(0, split);
  const file = part.slice(split + 1);
  let text = fs.readFileSync(file, 'utf8').replace(/\n?\/\/# sourceMappingURL=\S*\s*$/, '\n');
  if (file.endsWith('.js') && /<\/script/i.test(text)) {
    console.error(`assemble_page: ${file} holds "</script"`);
    process.exit(1);
  }
  const marker = `@${name}@`;
  if (!html.includes(marker)) {
    console.error(`assemble_page: ${template} has no ${marker}`);
    process.exit(1);
  }
  html = html.split(marker).join(text.trimEnd());
}
const left = html.match(/@[A-Z_]+@/);
if (left) {
  console.error(`assemble_page: nothing given for ${left[0]}`);
  process.exit(1);
}
fs.writeFileSync(out, html);
console.log(`${out}: ${html.length} bytes`);
