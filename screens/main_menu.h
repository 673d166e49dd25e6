// The main menu's screen: four items boxed over the menu frame, a highlight
// moved with Up and Down, the authors' page on F10, and the program's end on
// Esc.
#pragma once

#include "core/console.h"
#include "core/language.h"

namespace tulvar {

// The menu's four items, top to bottom.
enum class MenuChoice { kScan = 1, kConfiguration, kSpecialOptions, kCatalogue };

// Draws the menu anew with item 1 highlighted and reads keys until Enter
// chooses an item; returns it with `LastKey` holding 13, leaving White on
// Black at column 1, row 1, or LightRed on Black when the Enter closed the
// authors' page. Esc ends the program with its farewell.
MenuChoice SelectMenuItem(Console& console, KeyCode& LastKey, Language language);

}  // namespace tulvar
