#include "bench/recording_console.h"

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

// A frame that shows nothing new costs the terminal nothing: only frames
// that differ from the last are kept.
void RecordingConsole::Present(bool at_key_read) {
  if (!frames_.empty() && ShowsAlike(frames_.back().screen, screen())) return;
  frames_.push_back({screen(), segment_, at_key_read});
}

KeyCode RecordingConsole::ReadKeyCode() {
  Present(true);
  if (keys_.empty() && on_empty) on_empty(*this);
  if (keys_.empty()) EndProgram(-1);
  const KeyCode key = keys_.front();
  keys_.pop_front();
  return key;
}

// Keys are only ever typed at key reads: a scan runs to its end.
bool RecordingConsole::KeyWaiting() {
  Present(false);
  return false;
}

void RecordingConsole::PauseMs(int milliseconds) {
  Present(false);
  now_ms_ += milliseconds;
}

void RecordingConsole::EndProgram(int code) {
  Present(false);
  throw ProgramExit{code};
}

}  // namespace tulvar::bench
