// A recording of the screen as one animated SVG picture that loops: the first
// frame drawn in full, and each later frame as only the rows' cells that
// changed, drawn over the frames before it from the moment it was shown
// until the loop starts again. SMIL <animate> elements give the timings, so
// the picture moves in a browser's <img> with no script.
#pragma once

#include <string>
#include <vector>

#include "core/screen_buffer.h"

namespace tulvar::screenshots {

// The screen as the terminal got it, shown from `start_ms` on.
struct Frame {
  long start_ms = 0;
  ScreenBuffer screen;
};

// `frames` in the order shown, their starts rising from 0; the loop lasts
// `length_ms`, past the last start. A frame that the next one replaces at
// the same moment, or that looks like the one before it, is left out.
std::string AnimatedSvg(const std::vector<Frame>& frames, long length_ms);

}  // namespace tulvar::screenshots
