// What a frame must cost at least, and what a naive renderer pays for it,
// to set the renderer's bytes against.
#pragma once

#include <cstddef>

#include "core/screen_buffer.h"
#include "terminal/glyphs.h"
#include "terminal/palette.h"
#include "terminal/renderer.h"

namespace tulvar::bench {

struct LeastCost {
  int cells = 0;          // cells that look different
  std::size_t bytes = 0;  // the estimate below
};

// The least a terminal must be sent to go from `from` to `to`, in reading
// order: each changed cell's glyph bytes; before each run of changed cells
// that does not follow on from the last, the shortest cursor motion there
// is (3 bytes, as CSI C), or the unchanged cells between rewritten when
// that is shorter; the shortest SGR for each change of colours after the
// first changed cell, counting only the colours that show (a blank shows no
// foreground). Where the
// terminal erases in the background colour, a run of changed blanks costs
// at most an erase (3 bytes), and so does everything from a changed blank
// to the end of the screen when all of it is blank.
LeastCost LeastBytes(const ScreenBuffer& from, const ScreenBuffer& to, ColourMode colours, GlyphSet glyphs,
                     BackColourErase back_colour_erase);

// What a renderer with no memory of the terminal sends: for each row a
// cursor position, then every cell with both of its colours and its glyph.
std::size_t NaiveRepaintBytes(const ScreenBuffer& screen, ColourMode colours, GlyphSet glyphs);

}  // namespace tulvar::bench
