// Which of the main menu's four items shows highlighted, read off the cell
// model by the rule a terminal emulator's screen is read by too
// (shows_screen.h): item k stands on row 9 + k, and the highlighted one
// ends in ║ (column 56), Black on LightGray.
#pragma once

#include "core/cp437.h"
#include "core/screen_buffer.h"

namespace tulvar::testing {

// The item (1-4) whose row ends in the highlighted bar; 0 when no item or
// more than one does, as on a screen that is not the menu.
int HighlightedMenuItem(const ScreenBuffer& screen);

// The rule both read by: `shows_bar(column, row, bar)` tells whether the
// cell there shows `bar`.
template <typename ShowsBar>
int HighlightedMenuItemBy(ShowsBar shows_bar) {
  constexpr int kBarColumn = 56;
  constexpr Cell kHighlightedBar{kBoxDoubleVertical, kBlack, kLightGray};
  int highlighted = 0;
  for (int item = 1; item <= 4; ++item) {
    if (!shows_bar(kBarColumn, 9 + item, kHighlightedBar)) continue;
    if (highlighted != 0) return 0;
    highlighted = item;
  }
  return highlighted;
}

}  // namespace tulvar::testing
