/*
 * Forwards console calls to one screen buffer and one generator; writes first check for a user
 * break, which ends the program instead of drawing.
 */
#include "core/buffer_console.h"

namespace tulvar {

void BufferConsole::HonourBreak() {
  if (breaking_ || !BreakRequested()) return;
  // Set before EndProgram, so a write made on the way out finds the flag and starts no second
  // break.
  breaking_ = true;
  screen_.PutText("^C");
  screen_.NewLine();
  EndProgram(kUserBreakExitCode);
}

void BufferConsole::ClearScreen() {
  HonourBreak();
  screen_.Clear();
}

// No break check here: a pending "^C" waits for the next write and lands at the moved position.
void BufferConsole::MoveCursor(int column, int row) { screen_.MoveCursor(column, row); }

void BufferConsole::SetForeground(ColorCode colour) { screen_.SetForeground(colour); }

void BufferConsole::SetBackground(ColorCode colour) { screen_.SetBackground(colour); }

void BufferConsole::PutText(std::string_view cp437) {
  HonourBreak();
  screen_.PutText(cp437);
}

void BufferConsole::PutChar(std::uint8_t code) {
  HonourBreak();
  screen_.PutChar(code);
}

void BufferConsole::PutNumber(int number) {
  HonourBreak();
  screen_.PutNumber(number);
}

void BufferConsole::NewLine() {
  HonourBreak();
  screen_.NewLine();
}

int BufferConsole::RandomBelow(int n) { return random_.Below(n); }

void BufferConsole::ReseedFromClock() { random_.Reseed(TimeOfDayNow()); }

void BufferConsole::SetCursorShape(int start_line, int end_line) {
  screen_.SetCursorShape(start_line, end_line);
}

}  // namespace tulvar
