// Draws tulvar.exe's icon at build time from the program's own cells, 8 x 16
// pixels each as the PC's text mode shows them, in the colours of
// core/cga_palette.h: the scan's track three cells done (LightGreen ▒ on
// Black) and one to go (Green ▒), over four cells of the intro's fill
// (Yellow █). 32 x 32: the eight cells; 16 x 16: the track's last two.
//   node draw_icon.js OUT.ico CGA_PALETTE.h
'use strict';

const fs = require('fs');

const kCellWidth = 8;
const kCellHeight = 16;
// The block glyphs' rows, top first, the leftmost pixel in the high bit,
// as the PC's character ROM draws them: the medium shade (177) and the full
// block (219).
const kGlyphRows = {
  0xb1: (row) => (row % 2 === 0 ? 0x55 : 0xaa),
  0xdb: () => 0xff,
};
// Colour numbers: Black 0, Green 2, LightGreen 10, Yellow 14.
const kTrack = [10, 10, 10, 2].map((foreground) => ({ glyph: 0xb1, foreground, background: 0 }));
const kFill = [14, 14, 14, 14].map((foreground) => ({ glyph: 0xdb, foreground, background: 0 }));
const kImages = [[kTrack.slice(2)], [kTrack, kFill]];

function fail(message) {
  console.error(`draw_icon: ${message}`);
  process.exit(1);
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

// One image of the icon from rows of cells: a 32-bit DIB, bottom row first,
// blue, green, red and alpha a pixel, then the mask (every pixel shown).
function drawImage(cellRows, palette) {
  const width = cellRows[0].length * kCellWidth;
  const height = cellRows.length * kCellHeight;
  const header = Buffer.alloc(40);
  header.writeUInt32LE(40, 0);
  header.writeInt32LE(width, 4);
  header.writeInt32LE(2 * height, 8);  // the colours and the mask
  header.writeUInt16LE(1, 12);
  header.writeUInt16LE(32, 14);
  const pixels = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const cell = cellRows[Math.floor(y / kCellHeight)][Math.floor(x / kCellWidth)];
      const bits = kGlyphRows[cell.glyph](y % kCellHeight);
      const lit = (bits >> (kCellWidth - 1 - (x % kCellWidth))) & 1;
      const [red, green, blue] = palette[lit ? cell.foreground : cell.background];
      pixels.set([blue, green, red, 255], ((height - 1 - y) * width + x) * 4);
    }
  }
  const mask = Buffer.alloc(Math.ceil(width / 32) * 4 * height);
  return { width, height, data: Buffer.concat([header, pixels, mask]) };
}

const [out, paletteFile] = process.argv.slice(2);
if (!paletteFile) {
  console.error('usage: node draw_icon.js OUT.ico CGA_PALETTE.h');
  process.exit(2);
}
const palette = readPalette(paletteFile);
const images = kImages.map((cellRows) => drawImage(cellRows, palette));
images.forEach((image) => {
  if (image.width !== image.height) fail(`an image of ${image.width} x ${image.height}, not square`);
});
// The icon's directory: its type (1, an icon), its images, and where each is.
const directory = Buffer.alloc(6 + 16 * images.length);
directory.writeUInt16LE(1, 2);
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
