// The program's hub: four items over the menu frame, a highlight moved with
// Up and Down, the side screens on Enter, the authors' page on F10, and the
// program's end on Esc. Returns only when Enter chooses the first item, with
// `last_key` holding 13.
#pragma once

#include "core/console.h"

namespace tulvar {

void RunMainMenu(Console& console, KeyCode& last_key);

}  // namespace tulvar
