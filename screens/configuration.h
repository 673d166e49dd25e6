// The mock configuration page behind the menu's second item: the side-screen
// frame with a table of tick boxes over rows 10-20 that cannot be changed.
#pragma once

#include "core/console.h"
#include "core/language.h"

namespace tulvar {

// Waits 100 ms and for a key, which breaks the table with a warning, then
// for a second key, which returns; each goes to `LastKey`. Leaves Black on
// Black at column 1, row 1.
void ShowConfiguration(Console& console, KeyCode& LastKey, Language language);

}  // namespace tulvar
