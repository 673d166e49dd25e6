// The program's screens as the tests' console draws them, for a test to
// compare a screen with: the whole flow from the start with keys typed
// ahead, up to where the script runs out, and the intro during its hold.
// Header only: a test that includes it links the program flow.
#pragma once

#include <functional>
#include <initializer_list>

#include "flow/program.h"
#include "tests/support/test_console.h"

namespace tulvar::testing {

// The screen when RunProgram in `language`, with `keys` typed ahead and
// the time of day `time`, waits for a key the script does not have, or has
// ended, or `on_read` (called at each key read, and free to type keys)
// throws ScreenReached.
struct ScreenReached {};
inline ScreenBuffer ScreenWhereTheScriptEnds(Language language, std::initializer_list<KeyCode> keys,
                                             TimeOfDay time = {12, 34, 56, 78},
                                             const std::function<void(TestConsole&)>& on_read = {}) {
  TestConsole console;
  console.SetTimeOfDay(time);
  console.QueueKeys(keys);
  if (on_read) console.on_read = [&] { on_read(console); };
  try {
    RunProgram(console, language);
  } catch (const ScriptExhausted&) {
  } catch (const ProgramExit&) {
  } catch (const ScreenReached&) {
  }
  return console.screen();
}

// The intro during its 1.5 s hold, before the panel: the logo and the
// first band with its spaced title.
inline ScreenBuffer IntroDuringItsHold(Language language) {
  TestConsole console;
  console.on_pause = [](int milliseconds) {
    if (milliseconds == 1500) throw ScreenReached{};
  };
  try {
    RunProgram(console, language);
  } catch (const ScreenReached&) {
  }
  return console.screen();
}

}  // namespace tulvar::testing
