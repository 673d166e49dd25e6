// The console the benchmarks run the real program flow on: the cell model,
// a virtual clock that pauses advance at once, a fixed time of day, keys
// from a script that a driver may top up while the program waits, and every
// frame the terminal console would present recorded, in order.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/buffer_console.h"
#include "core/screen_buffer.h"

namespace tulvar::bench {

// One frame as the terminal would get it, with the part of the run it
// belongs to.
struct RecordedFrame {
  ScreenBuffer screen;
  std::string segment;
  bool at_key_read = false;  // presented before a key read, not a pause
};

// Two screens a terminal shows alike: the same cells and cursor visibility,
// and the same cursor position when it shows.
bool ShowsAlike(const ScreenBuffer& a, const ScreenBuffer& b);

class RecordingConsole final : public BufferConsole {
 public:
  // Frames from now on belong to `segment`.
  void set_segment(std::string segment) { segment_ = std::move(segment); }
  void QueueKeys(std::initializer_list<KeyCode> keys) { keys_.insert(keys_.end(), keys); }

  // Called before each key read with the script empty, so the driver can
  // queue what the screen asks for; a read with nothing queued then ends
  // the run with exit code -1.
  std::function<void(RecordingConsole&)> on_empty;

  const std::vector<RecordedFrame>& frames() const { return frames_; }
  long now_ms() const { return now_ms_; }

  // Present the frame first, as the terminal console does before it waits.
  KeyCode ReadKeyCode() override;
  bool KeyWaiting() override;
  void PauseMs(int milliseconds) override;
  [[noreturn]] void EndProgram(int code) override;

 protected:
  TimeOfDay TimeOfDayNow() override { return {12, 34, 56, 78}; }
  bool BreakRequested() override { return false; }

 private:
  void Present(bool at_key_read);

  std::deque<KeyCode> keys_;
  std::vector<RecordedFrame> frames_;
  std::string segment_;
  long now_ms_ = 0;
};

}  // namespace tulvar::bench
