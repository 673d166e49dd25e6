// The console every screen draws through: an 80 x 25 text screen in 16
// colours with one current colour pair and one output position, a keyboard
// that delivers one-byte key codes, a millisecond pause, the program's random
// generator and its way out. Screens know nothing else of the machine.
#pragma once

#include <cstdint>
#include <string_view>

namespace tulvar {

// One byte from the key reader. An extended key arrives as 0 and then its
// scan code on the next read.
using KeyCode = std::uint8_t;

inline constexpr KeyCode kKeyEnter = 13;
inline constexpr KeyCode kKeyEsc = 27;
inline constexpr KeyCode kKeyExtended = 0;
inline constexpr KeyCode kScanF10 = 68;
inline constexpr KeyCode kScanUp = 72;
inline constexpr KeyCode kScanDown = 80;

enum ColorCode : std::uint8_t {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGray = 7,
  kDarkGray = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,  // as a background it shows as LightGray
};

// Thrown by EndProgram; only main() or a test catches it, so destructors on
// the way out give the terminal back. `signal`: the signal that ended the
// program (0: none), which main() raises again with its default action once
// the terminal is given back, so a parent sees the program killed by it;
// `code` is then 128 + the signal, as shells show it.
struct ProgramExit {
  int code;
  int signal = 0;
};

// The exit code after a user break (Ctrl+C), once "^C" is written.
inline constexpr int kUserBreakExitCode = 255;

class Console {
 public:
  virtual ~Console() = default;

  // Every cell a space in the current colours; position column 1, row 1.
  virtual void ClearScreen() = 0;
  // Ignored outside columns 1-80 and rows 1-25.
  virtual void MoveCursor(int column, int row) = 0;
  virtual void SetForeground(ColorCode colour) = 0;
  // Keeps the colour mod 8: 15 gives LightGray.
  virtual void SetBackground(ColorCode colour) = 0;
  // Writes code page 437 bytes, one cell each, in the current colours. A
  // glyph written in column 80 moves the position to column 1 of the next
  // row, and on row 25 scrolls the screen up at once.
  virtual void PutText(std::string_view cp437) = 0;
  virtual void PutChar(std::uint8_t code) = 0;
  // Decimal, with no leading spaces or zeros.
  virtual void PutNumber(int number) = 0;
  // Column 1 of the next row; scrolls on row 25.
  virtual void NewLine() = 0;

  // Waits for and returns the next key code.
  virtual KeyCode ReadKeyCode() = 0;
  // True if ReadKeyCode would not wait, also while an extended key's second
  // byte is pending.
  virtual bool KeyWaiting() = 0;
  virtual void PauseMs(int milliseconds) = 0;

  // From 0 to n - 1.
  virtual int RandomBelow(int n) = 0;
  // Seeds the generator from the local time of day.
  virtual void ReseedFromClock() = 0;

  // Cursor scan lines; start 16 with end 0 hides it.
  virtual void SetCursorShape(int start_line, int end_line) = 0;
  // Ends the process with that exit code; screen, colours and cursor shape
  // stay as they are.
  [[noreturn]] virtual void EndProgram(int code) = 0;
};

}  // namespace tulvar
