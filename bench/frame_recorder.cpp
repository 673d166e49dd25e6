#include "bench/frame_recorder.h"

namespace tulvar::bench {

bool ShowsAlike(const ScreenBuffer& a, const ScreenBuffer& b) {
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      if (!(a.At(column, row) == b.At(column, row))) return false;
    }
  }
  if (a.CursorVisible() != b.CursorVisible()) return false;
  return !a.CursorVisible() || (a.column() == b.column() && a.row() == b.row());
}

FrameRecorder::FrameRecorder(testing::TestConsole& console) : console_(console) {
  console_.platform().on_present = [this](const ScreenBuffer& screen, FrameInfo) { Present(screen); };
  console_.on_read = [this] {
    if (console_.keys_left() == 0 && out_of_keys) out_of_keys();
  };
}

// A frame that shows nothing new costs the terminal nothing: only frames
// that differ from the last are kept.
void FrameRecorder::Present(const ScreenBuffer& screen) {
  if (!frames_.empty() && ShowsAlike(frames_.back().screen, screen)) return;
  frames_.push_back({screen, segment_});
}

}  // namespace tulvar::bench
