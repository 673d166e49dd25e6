// Draws tulvar.exe's icon at build time from the program's own cells: the
// first two cells of the menu's title bar, "Tu" in LightBlue on Black, in
// the VGA font the page draws with (web/make_vga_font.js's character ROM)
// and the colours of core/cga_palette.h. Two images: 16 x 16 (the cells as
// they are, 8 x 16 each) and 32 x 32 (each pixel doubled).
//   node draw_icon.js OUT.ico VGA_FONT.js CGA_PALETTE.h
'use strict';

const fs = require('fs');
const vm = require('vm');

const kGlyphBytes = 16;
// The cells, as the menu draws them at row 1 from column 27.
const kCells = [
  { glyph: 'T'.charCodeAt(0), foreground: 9, background: 0 },
  { glyph: 'u'.charCodeAt(0), foreground: 9, background: 0 },
];
const kScales = [1, 2];

function fail(message) {
  console.error(`draw_icon: ${message}`);
  process.exit(1);
}

function readFont(file) {
  const context = {};
  vm.runInNewContext(`${fs.readFileSync(file, 'utf8')}; this.font = kVgaFont;`, context);
  const font = Buffer.from(context.font, 'base64');
  if (font.length !== 256 * kGlyphBytes) fail(`${file}: ${font.length} bytes of glyphs, not ${256 * kGlyphBytes}`);
  return font;
}

// The sixteen {0xRR, 0xGG, 0xBB} rows of kCgaPalette, in order.
function readPalette(file) {
  const table = fs.readFileSync(file, 'utf8').match(/kCgaPalette = \{\{([\s\S]*?)\}\};/);
  if (!table) fail(`${file}: no kCgaPalette`);
  const colours = [...table[1].matchAll(/\{(0x[0-9A-Fa-f]+), (0x[0-9A-Fa-f]+), (0x[0-9A-Fa-f]+)\}/g)].map((row) =>
    row.slice(1, 4).map((value) => parseInt(value, 16)));
  if (colours.length !== 16) fail(`${file}: ${colours.length} colours in kCgaPalette, not 16`);
  return colours;
}

// One image of the icon: a 32-bit DIB, bottom row first, blue, green, red
// and alpha a pixel, then the mask (all shown).
function drawImage(font, palette, scale) {
  const width = kCells.length * 8 * scale;
  const height = kGlyphBytes * scale;
  const maskRow = Math.ceil(width / 32) * 4;
  const header = Buffer.alloc(40);
  header.writeUInt32LE(40, 0);
  header.writeInt32LE(width, 4);
  header.writeInt32LE(2 * height, 8);  // the colours and the mask
  header.writeUInt16LE(1, 12);
  header.writeUInt16LE(32, 14);
  const pixels = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const cell = kCells[Math.floor(x / (8 * scale))];
      const bits = font[cell.glyph * kGlyphBytes + Math.floor(y / scale)];
      const lit = (bits >> (7 - (Math.floor(x / scale) % 8))) & 1;
      const [red, green, blue] = palette[lit ? cell.foreground : cell.background];
      pixels.set([blue, green, red, 255], ((height - 1 - y) * width + x) * 4);
    }
  }
  return { width, height, data: Buffer.concat([header, pixels, Buffer.alloc(maskRow * height)]) };
}

const [out, fontFile, paletteFile] = process.argv.slice(2);
if (!paletteFile) {
  console.error('usage: node draw_icon.js OUT.ico VGA_FONT.js CGA_PALETTE.h');
  process.exit(2);
}
const font = readFont(fontFile);
const palette = readPalette(paletteFile);
const images = kScales.map((scale) => drawImage(font, palette, scale));
const directory = Buffer.alloc(6 + 16 * images.length);
directory.writeUInt16LE(1, 2);  // an icon
directory.writeUInt16LE(images.length, 4);
let offset = directory.length;
images.forEach((image, i) => {
  const entry = 6 + 16 * i;
  directory.writeUInt8(image.width % 256, entry);
  directory.writeUInt8(image.height % 256, entry + 1);
  directory.writeUInt16LE(1, entry + 4);  // planes
  directory.writeUInt16LE(32, entry + 6);  // bits a pixel
  directory.writeUInt32LE(image.data.length, entry + 8);
  directory.writeUInt32LE(offset, entry + 12);
  offset += image.data.length;
});
fs.writeFileSync(out, Buffer.concat([directory, ...images.map((image) => image.data)]));
