// The VGA ROM font the page's glyphs are made from (console-data's
// default8x16), read here on its own (not through the page's build step,
// and each glyph found by its character in the font's Unicode table), so the
// browser test can check the pixels on the screen against the font file
// itself.
'use strict';

const fs = require('fs');
const zlib = require('zlib');

const kFontFile = process.env.TULVAR_VGA_ROM_FONT || '/usr/share/consolefonts/default8x16.psf.gz';

// The 16 rows of the glyph the font's Unicode table gives `character`, the
// leftmost pixel in each row's high bit; throws if it has none.
function readVgaFont(file = kFontFile) {
  const data = zlib.gunzipSync(fs.readFileSync(file));
  if (data[0] !== 0x36 || data[1] !== 0x04) throw new Error(`${file}: not a PSF1 font`);
  const mode = data[2];
  const height = data[3];
  const count = mode & 1 ? 512 : 256;
  const glyphs = new Map();
  let at = 4 + count * height;
  for (let glyph = 0; glyph < count; ++glyph) {
    const rows = [...data.subarray(4 + glyph * height, 4 + (glyph + 1) * height)];
    let sequence = false;
    for (;;) {
      const value = data.readUInt16LE(at);
      at += 2;
      if (value === 0xffff) break;
      if (value === 0xfffe) sequence = true;
      if (!sequence && !glyphs.has(value)) glyphs.set(value, rows);
    }
  }
  return (character) => {
    const rows = glyphs.get(character.codePointAt(0));
    if (!rows) throw new Error(`${file} has no glyph for ${character}`);
    return rows;
  };
}

module.exports = { readVgaFont, kFontFile };
