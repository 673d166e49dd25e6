// The part of a console that every backend shares: drawing into a
// ScreenBuffer, the random generator and its reseed, the cursor shape, and
// the user break, which takes effect at the next write or key read. A backend
// adds the keyboard, the pause, the time of day and the way out.
#pragma once

#include <string_view>

#include "core/console.h"
#include "core/random.h"
#include "core/screen_buffer.h"

namespace tulvar {

inline constexpr int kUserBreakExitCode = 255;

class BufferConsole : public Console {
 public:
  void ClearScreen() override;
  void MoveCursor(int column, int row) override;
  void SetForeground(ColorCode colour) override;
  void SetBackground(ColorCode colour) override;
  void PutText(std::string_view cp437) override;
  void PutChar(std::uint8_t code) override;
  void PutNumber(int number) override;
  void NewLine() override;
  int RandomBelow(int n) override;
  void ReseedFromClock() override;
  void SetCursorShape(int start_line, int end_line) override;

  const ScreenBuffer& screen() const { return screen_; }
  const Random& random() const { return random_; }

 protected:
  Random& mutable_random() { return random_; }

  // The local time of day, to hundredths of a second.
  virtual TimeOfDay TimeOfDayNow() = 0;
  // True once the user has asked to break off the program.
  virtual bool BreakRequested() = 0;

  // A pending user break writes "^C" and a line end at the output position
  // and ends the program with exit code 255; otherwise does nothing. Called
  // before every write, and by backends before every key read.
  void HonourBreak();

 private:
  ScreenBuffer screen_;
  Random random_;
  bool breaking_ = false;
};

}  // namespace tulvar
