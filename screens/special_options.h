// The special options page behind the menu's third item: the side-screen
// frame with a box over rows 10-14 saying the user does not look 18.
#pragma once

#include "core/console.h"
#include "core/language.h"

namespace tulvar {

// Reads one key into `LastKey` and returns, leaving Black on Black at
// column 1, row 1. Of an extended key only the leading 0 is read; its second
// byte is left for the menu.
void ShowSpecialOptions(Console& console, KeyCode& LastKey, Language language);

}  // namespace tulvar
