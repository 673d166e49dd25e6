// A screen as an SVG picture: the 80 x 25 cells in the CGA colours, one
// rectangle per run of one background and one text per run of one
// foreground, so the picture stays small and the same screen always gives
// the same bytes.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/screen_buffer.h"

namespace tulvar::screenshots {

inline constexpr int kCellWidth = 10;
inline constexpr int kCellHeight = 20;

// The whole picture, an SVG document ending in a line end.
std::string SvgFromScreen(const ScreenBuffer& screen);

// The parts the animation shares with the picture.

// Cells `first` to `last` (columns) of `row`.
struct CellSpan {
  int row;
  int first;
  int last;
};

// The shade glyphs (░ ▒ ▓) that screens use, each with its foreground.
using ShadesUsed = std::set<std::pair<std::uint8_t, int>>;
void AddShadesUsed(const ScreenBuffer& screen, ShadesUsed& used);

// The <svg> element's opening tag, the dither pattern of each shade in
// `used`, and the all-black ground below the cells.
void AppendSvgStart(std::ostream& svg, const ShadesUsed& used);

// Draws the spans' cells: their backgrounds, then the shades (through the
// patterns AppendSvgStart defined, so the background shows between their
// pixels) and blocks, then
// the texts, so no background covers a glyph of the row above. Black
// backgrounds are drawn only when `cover` is set, for cells drawn over
// others rather than over the black ground.
void AppendCells(std::ostream& svg, const ScreenBuffer& screen, std::span<const CellSpan> spans, bool cover);

}  // namespace tulvar::screenshots
