// Makes the page's character ROM at build time: the 256 glyphs of code page
// 437, 8 x 16 pixels each, from a VGA 16-line console font of Debian's
// console-setup, each code looked up by its Unicode character (core/cp437.h)
// in the font's Unicode table.
//   node make_vga_font.js OUT.js FONT.psf.gz CP437.h
// OUT.js defines kVgaFont (the glyphs, 16 bytes a code, top row first, the
// leftmost pixel in the high bit, in base64) and kCp437Text (the character
// each code reads as). A code the font has no glyph for takes one of the few
// drawn below; a code with neither fails the build.
'use strict';

const fs = require('fs');
const zlib = require('zlib');

const kGlyphBytes = 16;

function fail(message) {
  console.error(`make_vga_font: ${message}`);
  process.exit(1);
}

// The glyphs the font lacks, drawn as the VGA's own ROM draws them: the two
// pointers, and four accented letters drawn with the font's own accents on
// its own letters (à's grave moved over o and i as ó and í carry their
// acute; Ä's A under a ring as å's a).
const kDrawnGlyphs = {
  0x10: [  // ► (16), the right pointer
    '........', '#.......', '##......', '###.....', '####....', '#####...', '#######.', '#####...',
    '####....', '###.....', '##......', '#.......', '........', '........', '........', '........',
  ],
  0x11: [  // ◄ (17), the left pointer
    '........', '......#.', '.....##.', '....###.', '...####.', '..#####.', '#######.', '..#####.',
    '...####.', '....###.', '.....##.', '......#.', '........', '........', '........', '........',
  ],
  0x86: [  // å (134)
    '........', '..###...', '.##.##..', '..###...', '........', '.####...', '....##..', '.#####..',
    '##..##..', '##..##..', '##..##..', '.###.##.', '........', '........', '........', '........',
  ],
  0x8d: [  // ì (141)
    '........', '........', '..##....', '...##...', '........', '..###...', '...##...', '...##...',
    '...##...', '...##...', '...##...', '..####..', '........', '........', '........', '........',
  ],
  0x8f: [  // Å (143)
    '..###...', '.##.##..', '..###...', '...#....', '..###...', '.##.##..', '##...##.', '##...##.',
    '#######.', '##...##.', '##...##.', '##...##.', '........', '........', '........', '........',
  ],
  0x95: [  // ò (149)
    '........', '........', '..##....', '...##...', '........', '.#####..', '##...##.', '##...##.',
    '##...##.', '##...##.', '##...##.', '.#####..', '........', '........', '........', '........',
  ],
};

// PSF1 and PSF2 console fonts: every glyph's bitmap and the characters the
// Unicode table gives it (a glyph's combining sequences are left out).
function readFont(file) {
  const data = zlib.gunzipSync(fs.readFileSync(file));
  const glyphs = [];
  const glyphOf = new Map();
  const add = (character, glyph) => {
    if (!glyphOf.has(character)) glyphOf.set(character, glyph);
  };
  if (data[0] === 0x36 && data[1] === 0x04) {
    const mode = data[2];
    const height = data[3];
    const count = mode & 1 ? 512 : 256;
    for (let i = 0; i < count; ++i) glyphs.push(data.subarray(4 + i * height, 4 + (i + 1) * height));
    if (height !== kGlyphBytes || !(mode & 2)) fail(`${file}: not an 8 x 16 font with a Unicode table`);
    let at = 4 + count * height;
    for (let glyph = 0; glyph < count; ++glyph) {
      let inSequence = false;
      for (;;) {
        const value = data.readUInt16LE(at);
        at += 2;
        if (value === 0xffff) break;
        if (value === 0xfffe) inSequence = true;
        else if (!inSequence) add(value, glyph);
      }
    }
  } else if (data.readUInt32LE(0) === 0x864ab572) {
    const headerSize = data.readUInt32LE(8);
    const flags = data.readUInt32LE(12);
    const count = data.readUInt32LE(16);
    const bytesPerGlyph = data.readUInt32LE(20);
    const height = data.readUInt32LE(24);
    const width = data.readUInt32LE(28);
    if (width !== 8 || height !== kGlyphBytes || !(flags & 1)) fail(`${file}: not an 8 x 16 font with a Unicode table`);
    for (let i = 0; i < count; ++i) {
      glyphs.push(data.subarray(headerSize + i * bytesPerGlyph, headerSize + (i + 1) * bytesPerGlyph));
    }
    let at = headerSize + count * bytesPerGlyph;
    for (let glyph = 0; glyph < count; ++glyph) {
      const end = data.indexOf(0xff, at);
      const entry = data.subarray(at, end);
      const sequences = entry.indexOf(0xfe);
      for (const character of entry.subarray(0, sequences < 0 ? entry.length : sequences).toString('utf8')) {
        add(character.codePointAt(0), glyph);
      }
      at = end + 1;
    }
  } else {
    fail(`${file} is not a PSF font`);
  }
  return { glyphs, glyphOf };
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

function drawnGlyph(code) {
  const rows = kDrawnGlyphs[code];
  if (rows.length !== kGlyphBytes || rows.some((row) => !/^[.#]{8}$/.test(row))) fail(`drawn glyph ${code} is malformed`);
  return Buffer.from(rows.map((row) => parseInt(row.replace(/\./g, '0').replace(/#/g, '1'), 2)));
}

const [out, fontFile, codePageFile] = process.argv.slice(2);
if (!codePageFile) {
  console.error('usage: node make_vga_font.js OUT.js FONT.psf.gz CP437.h');
  process.exit(2);
}
const font = readFont(fontFile);
const codePage = readCodePage(codePageFile);
const rom = Buffer.alloc(256 * kGlyphBytes);
const drawn = [];
for (let code = 1; code < 256; ++code) {
  const glyph = font.glyphOf.get(codePage[code]);
  let bitmap;
  if (glyph !== undefined) {
    if (code in kDrawnGlyphs) fail(`the font has code ${code} now: drop its drawn glyph`);
    bitmap = font.glyphs[glyph];
  } else if (code in kDrawnGlyphs) {
    bitmap = drawnGlyph(code);
    drawn.push(code);
  } else {
    fail(`${fontFile} has no glyph for code ${code} (U+${codePage[code].toString(16).toUpperCase()})`);
  }
  bitmap.copy(rom, code * kGlyphBytes);
}
// The text each code reads as, for the page's text and copying: the blank
// codes, 0 (no glyph of its own) and 255 (the no-break space), as a space.
const text = codePage.map((character, code) => String.fromCodePoint(code === 0 || code === 0xff ? 0x20 : character)).join('');
const script = [
  `// The VGA character ROM of code page 437, made by web/make_vga_font.js from`,
  `// ${require('path').basename(fontFile)}; codes ${drawn.join(', ')} drawn by hand.`,
  `const kVgaFont = '${rom.toString('base64')}';`,
  `const kCp437Text = ${JSON.stringify(text)};`,
  '',
].join('\n');
fs.writeFileSync(out, script);
