/*
 * Builds one looping SVG from recorded frames by drawing only differences. Each frame kept is
 * compared with the last one drawn, and its changed spans go into a group hidden until the frame's
 * start. Groups then stay visible to the loop's end, so later ones must follow earlier ones in the
 * document to paint over them.
 */
#include "tools/screenshots/svg_animation.h"

#include <iomanip>
#include <sstream>

#include "tools/screenshots/svg_picture.h"

namespace tulvar::screenshots {
namespace {

// On each row, the cells from the first to the last that changed.
std::vector<CellSpan> ChangedSpans(const ScreenBuffer& before, const ScreenBuffer& after) {
  std::vector<CellSpan> spans;
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    // Columns count from 1, so 0 means no change yet; changes at 3 and 7 give the span 3 to 7.
    int first = 0;
    int last = 0;
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      if (SameLook(before.At(column, row), after.At(column, row))) continue;
      if (first == 0) first = column;
      last = column;
    }
    if (first != 0) spans.push_back({row, first, last});
  }
  return spans;
}

// Hidden until `start_ms` of every loop, then shown to the loop's end.
void AppendShownFrom(std::ostream& svg, long start_ms, long length_ms) {
  // keyTimes are fractions of the loop: a start of 2000 in 8000 ms gives 0.250000.
  svg << "<g visibility=\"hidden\"><animate attributeName=\"visibility\" values=\"hidden;visible\" "
         "keyTimes=\"0;"
      << std::fixed << std::setprecision(6) << static_cast<double>(start_ms) / static_cast<double>(length_ms)
      << std::defaultfloat << "\" dur=\"" << length_ms
      << "ms\" calcMode=\"discrete\" repeatCount=\"indefinite\"/>\n";
}

}  // namespace

std::string AnimatedSvg(const std::vector<Frame>& frames, long length_ms) {
  std::ostringstream svg;
  ShadesUsed used;
  // The patterns are written once, ahead of all cells, so every frame's shades are gathered first.
  for (const Frame& frame : frames) AddShadesUsed(frame.screen, used);
  AppendSvgStart(svg, used);
  const ScreenBuffer* shown = nullptr;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Frame& frame = frames[i];
    if (i + 1 < frames.size() && frames[i + 1].start_ms == frame.start_ms) continue;
    if (shown == nullptr) {
      // The first frame lies on the black ground, always shown.
      AppendCells(svg, frame.screen, ChangedSpans(ScreenBuffer{}, frame.screen), false);
      shown = &frame.screen;
      continue;
    }
    const std::vector<CellSpan> changed = ChangedSpans(*shown, frame.screen);
    if (changed.empty()) continue;
    AppendShownFrom(svg, frame.start_ms, length_ms);
    // Covering paints black backgrounds too, which hides older glyphs where cells became blank.
    AppendCells(svg, frame.screen, changed, true);
    svg << "</g>\n";
    shown = &frame.screen;
  }
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace tulvar::screenshots
