// The program's hub: the main menu's screen, and the side screens its items
// open. Returns only when Enter chooses the first item, with `last_key`
// holding 13.
#pragma once

#include "core/console.h"

namespace tulvar {

void RunMainMenu(Console& console, KeyCode& last_key);

}  // namespace tulvar
