// The program's console, the one every edition runs on: the PC's 80 x 25
// text screen as a cell model, its random generator, the BIOS's 15-key
// type-ahead, key reads and key tests answered from it, the frame presented
// before every wait, the pause loop, and the user break ("^C", status 255).
// What differs between machines is one Platform it holds:
//
//   screens, flow ──► Console (core/console.h: the operations a screen has)
//                        ▲
//                     PcConsole (this file)
//                        │ holds one
//                        ▼
//                     Platform (console/platform.h: time, present a frame,
//                        │      wait for input until a deadline, what is
//                        │      held back, events)
//        ┌───────────────┼──────────────────┬────────────────────┐
//   TerminalPlatform  PagePlatform     WindowsPlatform       TestPlatform
//   (posix/)          (web/)           (windows/)            (tests/support/)
//
// The tests' platform has a virtual clock and scripted input, so the screen
// tests run through the very paths the real consoles take.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/platform.h"
#include "console/type_ahead.h"
#include "core/console.h"
#include "core/random.h"
#include "core/screen_buffer.h"

namespace tulvar {

class PcConsole final : public Console {
 public:
  // Nothing is presented before the first wait. `platform` outlives the
  // console.
  explicit PcConsole(Platform& platform) : platform_(platform) {}

  // The writes honour a pending user break first: "^C" and a line end at
  // the output position, and the program ends with kUserBreakExitCode.
  void ClearScreen() override;
  void MoveCursor(int column, int row) override;
  void SetForeground(ColorCode colour) override;
  void SetBackground(ColorCode colour) override;
  void PutText(std::string_view cp437) override;
  void PutChar(std::uint8_t code) override;
  void PutNumber(int number) override;
  void NewLine() override;

  // Presents the frame, then waits until a key is in the type-ahead.
  KeyCode ReadKeyCode() override;
  // Presents the frame and takes in what has come so far; never waits.
  bool KeyWaiting() override;
  // Presents the frame, then waits until the time is up (PauseTimer),
  // taking in keys meanwhile. A pause never ends early; a lone Esc still
  // held back when it is up is waited for, so the key test after the pause
  // sees it. A pause that follows another at once counts from when that
  // one was due, so late timers and drawing time do not add up over a run
  // of pauses: the run keeps its sum where the platform was late. A user
  // break ends the pause, and the program, at once.
  void PauseMs(int milliseconds) override;

  int RandomBelow(int n) override { return random_.Below(n); }
  void ReseedFromClock() override { random_.Reseed(platform_.TimeOfDayNow()); }
  void SetCursorShape(int start_line, int end_line) override;

  // Presents the final frame and throws ProgramExit{code}; while a signal
  // is ending the program (Platform::EndingSignal), ProgramExit{128 + the
  // signal, the signal} instead.
  [[noreturn]] void EndProgram(int code) override;

  const ScreenBuffer& screen() const { return screen_; }
  const Random& random() const { return random_; }

 private:
  void HonourBreak();
  void HonourEnding();
  void Settle();
  void Present(bool final_frame);
  int MsUntilHeldInput();

  Platform& platform_;
  ScreenBuffer screen_;
  Random random_;
  TypeAhead type_ahead_;
  bool cleared_ = false;   // since the last frame
  bool breaking_ = false;  // "^C" is being written
  // When the last pause returned (nothing before the first), and when it
  // was due to.
  std::optional<std::int64_t> pause_returned_ms_;
  std::int64_t pause_due_ms_ = 0;
};

}  // namespace tulvar
