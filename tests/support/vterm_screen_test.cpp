// The tests' terminal emulator takes the program's output in whatever
// pieces a read brings it.
#include "tests/support/vterm_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tulvar::e2e {
namespace {

// One to four bytes a character, then ASCII after them.
constexpr std::string_view kText = "x\u2592\u00e9\U0001F600a";

TEST(VtermScreen, ACharacterCutBetweenTwoFeedsShowsWhole) {
  for (std::size_t cut = 0; cut <= kText.size(); ++cut) {
    SCOPED_TRACE("cut after byte " + std::to_string(cut));
    VtermScreen screen(80, 25);
    screen.Feed(kText.substr(0, cut));
    screen.Feed(kText.substr(cut));
    EXPECT_EQ(screen.Cell(2, 1).glyph, "\u2592");
    EXPECT_EQ(screen.Cell(3, 1).glyph, "\u00e9");
    EXPECT_EQ(screen.Cell(6, 1).glyph, "a") << "the row moved";
    EXPECT_EQ(screen.cursor_column(), 7);
  }
}

// A byte that can begin no character, or a continuation byte on its own, is
// no cut character: it is shown at once, not held back.
TEST(VtermScreen, StrayBytesAreNotHeldBack) {
  VtermScreen screen(80, 25);
  screen.Feed("x\x80");
  EXPECT_EQ(screen.cursor_column(), 3);
}

}  // namespace
}  // namespace tulvar::e2e
