// The program's hub: the main menu's screen, and what its items open: the
// configuration, the special options and the catalogue, after each of which
// the menu is drawn anew. Returns only when Enter chooses the first item, the
// scan, with `LastKey` holding 13.
#pragma once

#include "core/console.h"
#include "core/language.h"

namespace tulvar {

void RunMainMenu(Console& console, KeyCode& LastKey, Language language);

}  // namespace tulvar
