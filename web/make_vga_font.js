// Makes the page's character ROM at build time: the 256 glyphs of the PC's
// VGA ROM font, 8 x 16 pixels each, from console-data's default8x16.psf.gz
// (a dump of a VGA card's ROM, its glyphs in code page 437 order). The
// font's Unicode table must give each code the character core/cp437.h
// says it shows, so that a font in another order fails the build.
//   node make_vga_font.js OUT.js FONT.psf.gz CP437.h
// OUT.js defines kVgaFont (the glyphs, 16 bytes a code, top row first, the
// leftmost pixel in the high bit, in base64) and kCp437Text (the character
// each code reads as).
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const kGlyphBytes = 16;

function fail(message) {
  console.error(`make_vga_font: ${message}`);
  process.exit(1);
}

// A PSF1 console font of 256 glyphs, 8 x 16, with a Unicode table: the
// glyphs, and the characters the table gives each (its combining
// sequences left out).
function readFont(file) {
  const data = zlib.gunzipSync(fs.readFileSync(file));
  if (data[0] !== 0x36 || data[1] !== 0x04) fail(`${file} is not a PSF1 font`);
  const mode = data[2];
  const height = data[3];
  if (mode & 1 || !(mode & 2) || height !== kGlyphBytes) {
    fail(`${file}: not a font of 256 glyphs of 8 x 16 with a Unicode table`);
  }
  const glyphs = [];
  const characters = [];
  let at = 4 + 256 * height;
  for (let glyph = 0; glyph < 256; ++glyph) {
    glyphs.push(data.subarray(4 + glyph * height, 4 + (glyph + 1) * height));
    const its = new Set();
    let inSequence = false;
    for (;;) {
      const value = data.readUInt16LE(at);
      at += 2;
      if (value === 0xffff) break;
      if (value === 0xfffe) inSequence = true;
      else if (!inSequence) its.add(value);
    }
    characters.push(its);
  }
  return { glyphs, characters };
}

// The code page's characters from core/cp437.h's kCp437Rows: sixteen C++
// string literals of sixteen characters, in code page order.
function readCodePage(file) {
  const source = fs.readFileSync(file, 'utf8');
  const table = source.match(/kCp437Rows\[16\]\[17\] = \{([\s\S]*?)\n\};/);
  if (!table) fail(`${file}: no kCp437Rows table`);
  const characters = [];
  for (const [, literal] of table[1].matchAll(/U"((?:\\u[0-9A-Fa-f]{4}|\\.|[^\\"])*)"/g)) {
    const row = [];
    for (const [, escaped, plain] of literal.matchAll(/\\(u[0-9A-Fa-f]{4}|.)|([^\\])/gu)) {
      if (plain !== undefined) row.push(plain.codePointAt(0));
      else if (escaped.startsWith('u')) row.push(parseInt(escaped.slice(1), 16));
      else if (escaped === '0') row.push(0);
      else row.push(escaped.codePointAt(0));
    }
    if (row.length !== 16) fail(`${file}: a row of kCp437Rows holds ${row.length} characters, not 16`);
    characters.push(...row);
  }
  if (characters.length !== 256) fail(`${file}: ${characters.length} characters in kCp437Rows, not 256`);
  return characters;
}

const [out, fontFile, codePageFile] = process.argv.slice(2);
if (!codePageFile) {
  console.error('usage: node make_vga_font.js OUT.js FONT.psf.gz CP437.h');
  process.exit(2);
}
const font = readFont(fontFile);
const codePage = readCodePage(codePageFile);
const rom = Buffer.alloc(256 * kGlyphBytes);
// Code 0 has no character of its own (the font calls it a space).
for (let code = 1; code < 256; ++code) {
  if (!font.characters[code].has(codePage[code])) {
    fail(`${fontFile}: glyph ${code} is not U+${codePage[code].toString(16).toUpperCase()}, as code page 437 has it`);
  }
}
font.glyphs.forEach((glyph, code) => glyph.copy(rom, code * kGlyphBytes));
// The text each code reads as, for the page's text and copying: the blank
// codes, 0 (no glyph of its own) and 255 (the no-break space), as a space.
const text = codePage.map((character, code) => String.fromCodePoint(code === 0 || code === 0xff ? 0x20 : character)).join('');
const script = [
  `// The VGA character ROM of code page 437, made by web/make_vga_font.js from`,
  `// ${path.basename(fontFile)}.`,
  `const kVgaFont = '${rom.toString('base64')}';`,
  `const kCp437Text = ${JSON.stringify(text)};`,
  '',
].join('\n');
fs.writeFileSync(out, script);
