#include "console/console_core.h"

#include <algorithm>

#include "console/pause_timer.h"

namespace tulvar {

// At every wait: what the platform saw acted on, a user break honoured, the
// frame shown, and the same once more for what came while it went out (a
// signal may cut a frame short).
void ConsoleCore::Settle() {
  ServiceEvents();
  HonourBreak();
  Present(false);
  ServiceEvents();
  HonourBreak();
}

// -1 while nothing is held back: a key wait then has no time limit.
int ConsoleCore::MsUntilHeldInput() {
  const std::optional<std::int64_t> held_until = InputHeldUntil();
  if (!held_until) return -1;
  return static_cast<int>(std::max<std::int64_t>(*held_until - NowMs(), 0));
}

KeyCode ConsoleCore::ReadKeyCode() {
  for (;;) {
    Settle();
    if (!type_ahead_.Empty()) return type_ahead_.Take();
    WaitForInput(MsUntilHeldInput());
  }
}

bool ConsoleCore::KeyWaiting() {
  Settle();
  WaitForInput(0);
  return !type_ahead_.Empty();
}

void ConsoleCore::PauseMs(int milliseconds) {
  Settle();
  const std::int64_t start = PauseCountsFromMs(NowMs());
  PauseTimer pause(start, milliseconds);
  while (const std::optional<int> wait = pause.WaitMs(NowMs(), InputHeldUntil())) {
    WaitForInput(*wait);
    Settle();
  }
  PauseReturned(start + std::max(milliseconds, 0));
}

void ConsoleCore::EndProgram(int code) {
  Present(true);
  throw ProgramExit{code};
}

}  // namespace tulvar
