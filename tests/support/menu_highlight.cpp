/*
 * Reads the highlighted item off the cell model, judging each cell by SameLook.
 */
#include "tests/support/menu_highlight.h"

namespace tulvar::testing {

int HighlightedMenuItem(const ScreenBuffer& screen) {
  return HighlightedMenuItemBy(
      [&](int column, int row, const Cell& bar) { return SameLook(screen.At(column, row), bar); });
}

}  // namespace tulvar::testing
