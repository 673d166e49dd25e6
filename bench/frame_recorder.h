// The frames of a run of the real program flow on the tests' console,
// recorded where the terminal console would present them: before every
// pause and key read (through the console's hooks), and at the end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/screen_buffer.h"
#include "tests/support/test_console.h"

namespace tulvar::bench {

// One frame as the terminal would get it, with the part of the run it
// belongs to.
struct RecordedFrame {
  ScreenBuffer screen;
  std::string segment;
};

// Two screens a terminal shows alike: the same cells and cursor visibility,
// and the same cursor position when it shows.
bool ShowsAlike(const ScreenBuffer& a, const ScreenBuffer& b);

class FrameRecorder {
 public:
  // Records the frames of `console` from now on.
  explicit FrameRecorder(testing::TestConsole& console);
  FrameRecorder(const FrameRecorder&) = delete;
  FrameRecorder& operator=(const FrameRecorder&) = delete;

  // Called before a key read with no key left, so a driver can queue what
  // the screen asks for; a read with still none ends the run with
  // ScriptExhausted.
  std::function<void()> out_of_keys;

  // Frames from now on belong to `segment`.
  void set_segment(std::string segment) { segment_ = std::move(segment); }
  // Records `screen`, unless it shows what the last frame showed.
  void Present(const ScreenBuffer& screen);

  const std::vector<RecordedFrame>& frames() const { return frames_; }

 private:
  testing::TestConsole& console_;
  std::vector<RecordedFrame> frames_;
  std::string segment_;
};

}  // namespace tulvar::bench
