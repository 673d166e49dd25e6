#include "console/pc_console.h"

#include <algorithm>

#include "console/pause_timer.h"

namespace tulvar {
namespace {

// A pause that begins within this time of the last one's return follows it
// at once: the program only drew in between.
constexpr std::int64_t kFollowsAtOnceMs = 20;

}  // namespace

void PcConsole::HonourBreak() {
  if (breaking_ || !platform_.BreakRequested()) return;
  breaking_ = true;
  screen_.PutText("^C");
  screen_.NewLine();
  EndProgram(kUserBreakExitCode);
}

void PcConsole::ClearScreen() {
  HonourBreak();
  screen_.Clear();
  cleared_ = true;
}

void PcConsole::MoveCursor(int column, int row) { screen_.MoveCursor(column, row); }

void PcConsole::SetForeground(ColorCode colour) { screen_.SetForeground(colour); }

void PcConsole::SetBackground(ColorCode colour) { screen_.SetBackground(colour); }

void PcConsole::PutText(std::string_view cp437) {
  HonourBreak();
  screen_.PutText(cp437);
}

void PcConsole::PutChar(std::uint8_t code) {
  HonourBreak();
  screen_.PutChar(code);
}

void PcConsole::PutNumber(int number) {
  HonourBreak();
  screen_.PutNumber(number);
}

void PcConsole::NewLine() {
  HonourBreak();
  screen_.NewLine();
}

void PcConsole::SetCursorShape(int start_line, int end_line) { screen_.SetCursorShape(start_line, end_line); }

void PcConsole::Present(bool final_frame) {
  platform_.Present(screen_, {.new_screen = cleared_, .final_frame = final_frame});
  cleared_ = false;
}

// At every wait: what the platform saw acted on and the input that has come
// taken in (so a break typed behind keys in the type-ahead is seen at
// once), a signal that ends the program or a user break honoured, the frame
// shown, and the same once more for what came while it went out (a signal
// may cut a frame short).
void PcConsole::Settle() {
  platform_.ServiceEvents(screen_);
  platform_.WaitForInput(0, type_ahead_);
  HonourEnding();
  Present(false);
  platform_.ServiceEvents(screen_);
  HonourEnding();
}

void PcConsole::HonourEnding() {
  if (platform_.EndingSignal() != 0) EndProgram(0);
  HonourBreak();
}

// -1 while nothing is held back: a key wait then has no time limit.
int PcConsole::MsUntilHeldInput() {
  const std::optional<std::int64_t> held_until = platform_.InputHeldUntil();
  if (!held_until) return -1;
  return static_cast<int>(std::max<std::int64_t>(*held_until - platform_.NowMs(), 0));
}

KeyCode PcConsole::ReadKeyCode() {
  for (;;) {
    Settle();
    if (!type_ahead_.Empty()) return type_ahead_.Take();
    platform_.WaitForInput(MsUntilHeldInput(), type_ahead_);
  }
}

bool PcConsole::KeyWaiting() {
  Settle();
  return !type_ahead_.Empty();
}

void PcConsole::PauseMs(int milliseconds) {
  Settle();
  const std::int64_t now = platform_.NowMs();
  const bool follows_at_once = pause_returned_ms_ && now - *pause_returned_ms_ <= kFollowsAtOnceMs;
  const std::int64_t start = follows_at_once ? std::min(pause_due_ms_, now) : now;
  PauseTimer pause(start, milliseconds);
  while (const std::optional<int> wait = pause.WaitMs(platform_.NowMs(), platform_.InputHeldUntil())) {
    platform_.WaitForInput(*wait, type_ahead_);
    Settle();
  }
  pause_returned_ms_ = platform_.NowMs();
  pause_due_ms_ = start + std::max(milliseconds, 0);
}

void PcConsole::EndProgram(int code) {
  Present(true);
  const int signal_number = platform_.EndingSignal();
  if (signal_number != 0) throw ProgramExit{128 + signal_number, signal_number};
  throw ProgramExit{code};
}

}  // namespace tulvar
