#include "tests/support/menu_highlight.h"

#include "core/cp437.h"
#include "tests/support/shows_screen.h"

namespace tulvar::testing {
namespace {

constexpr int kBarColumn = 56;
constexpr Cell kHighlightedBar{kBoxDoubleVertical, kBlack, kLightGray};

int ItemRow(int item) { return 9 + item; }

template <typename ShowsBar>
int OnlyItemWithTheBar(ShowsBar shows_bar) {
  int highlighted = 0;
  for (int item = 1; item <= 4; ++item) {
    if (!shows_bar(ItemRow(item))) continue;
    if (highlighted != 0) return 0;
    highlighted = item;
  }
  return highlighted;
}

}  // namespace

int HighlightedMenuItem(const ScreenBuffer& screen) {
  return OnlyItemWithTheBar([&](int row) { return SameLook(screen.At(kBarColumn, row), kHighlightedBar); });
}

int HighlightedMenuItem(const e2e::VtermScreen& screen) {
  return OnlyItemWithTheBar(
      [&](int row) { return ShowsCell(screen.Cell(kBarColumn, row), kHighlightedBar); });
}

}  // namespace tulvar::testing
