// The program's top level: hide the cursor, show the intro once, then cycle
// main menu -> scan -> completion box until the user ends the program. Every
// way out ends through Console::EndProgram.
#pragma once

#include "core/console.h"
#include "core/language.h"

namespace tulvar {

// The key a user types for code 232 at the completion box ends the program.
inline constexpr KeyCode kKeyQuitAtCompletion = 232;

// Never returns normally: every way out throws ProgramExit. Every text it
// shows is in `language`.
[[noreturn]] void RunProgram(Console& console, Language language = Language::kPolish);

// Cursor shape start 16, end 0: invisible for the rest of the run.
void HideCursor(Console& console);

// The box over the finished scan screen, rows 10-19, columns 18-66, Black on
// LightGray. Leaves Black on Black, the output position at column 1, row 1.
void ShowScanComplete(Console& console, Language language);

}  // namespace tulvar
