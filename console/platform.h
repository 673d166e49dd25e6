// What the program's console (PcConsole, console/pc_console.h) asks of the
// machine it runs on: a clock, a way to show the cell model, a wait for
// input until a deadline, what input is held back, and the events that end
// the program. One implementation per platform: the terminal (posix/), the
// browser page (web/), the Windows console (windows/) and the tests'
// (tests/support/test_platform.h). A platform knows nothing of screens.
#pragma once

#include <cstdint>
#include <optional>

#include "console/type_ahead.h"
#include "core/random.h"
#include "core/screen_buffer.h"

namespace tulvar {

// What the console says of each frame it presents.
struct FrameInfo {
  // The screen was cleared since the last frame: a new screen (the page
  // announces it).
  bool new_screen = false;
  // The program is ending, and this is its last frame.
  bool final_frame = false;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Milliseconds on a clock that never goes back.
  virtual std::int64_t NowMs() = 0;
  // The local time of day, to hundredths of a second.
  virtual TimeOfDay TimeOfDayNow() = 0;

  // Shows `screen` as it stands.
  virtual void Present(const ScreenBuffer& screen, FrameInfo info) = 0;
  // Takes in the input that has come into `keys`, and when none has, waits
  // for some up to `timeout_ms` (-1: without limit; 0: not at all). A
  // platform event (a signal, a resize, the user break) may end the wait
  // early. A keystroke that finds `keys` full is dropped, as the PC's
  // keyboard buffer dropped it.
  virtual void WaitForInput(int timeout_ms, TypeAhead& keys) = 0;
  // Until when input taken in is held back, waiting for the rest of a key
  // (the terminal decoder's lone ESC); nothing while none is. Waits end by
  // then, so the held bytes become a key as soon as they can.
  virtual std::optional<std::int64_t> InputHeldUntil() const { return std::nullopt; }

  // Acts on what the platform has seen since the last call (signals,
  // resizes, a stop and a resume), before and after each frame; `screen` is
  // the cell model, for a repaint.
  virtual void ServiceEvents(const ScreenBuffer& /*screen*/) {}
  // True once the user has broken off the program (Ctrl+C), or the
  // platform is gone from under it (a lost terminal, a closed window): the
  // console writes "^C" and ends the program with kUserBreakExitCode.
  virtual bool BreakRequested() = 0;
  // The signal that is ending the program (SIGTERM, SIGQUIT, SIGHUP), 0
  // while none is: the console ends it with 128 + that number, and main() raises the
  // signal again once the platform is given back.
  virtual int EndingSignal() { return 0; }
};

}  // namespace tulvar
