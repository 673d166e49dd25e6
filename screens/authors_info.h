// The authors' page behind F10: the main title bar, the rights line and the
// notes on rows 2-21. After one key it paints the menu frame back and returns
// with that key in `LastKey` for the menu to act on. Leaves LightRed on
// Black.
#pragma once

#include "core/console.h"
#include "core/language.h"

namespace tulvar {

void ShowAuthorsInfo(Console& console, KeyCode& LastKey, Language language);

}  // namespace tulvar
