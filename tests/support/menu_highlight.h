// Which of the main menu's four items shows highlighted, read off the cell
// model or off a terminal emulator's screen by the same rule: item k stands
// on row 9 + k, and the highlighted one ends in ║ (column 56), Black on
// LightGray.
#pragma once

#include "core/screen_buffer.h"
#include "tests/support/vterm_screen.h"

namespace tulvar::testing {

// The item (1-4) whose row ends in the highlighted bar; 0 when no item or
// more than one does, as on a screen that is not the menu.
int HighlightedMenuItem(const ScreenBuffer& screen);
int HighlightedMenuItem(const e2e::VtermScreen& screen);

}  // namespace tulvar::testing
