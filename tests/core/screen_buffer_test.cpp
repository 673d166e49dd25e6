// The cell model's writing rules.
#include "core/screen_buffer.h"

#include <gtest/gtest.h>

#include "tests/support/screen_helpers.h"

namespace tulvar {
namespace {

using testing::CellsAre;
using testing::RowText;

// Three glyphs from column 79 take 79, 80 and then column 1 of row 4, which leaves the position at
// column 2.
TEST(ScreenBuffer, GlyphInColumn80WrapsToColumn1OfNextRow) {
  ScreenBuffer screen;
  screen.MoveCursor(79, 3);
  screen.PutText("abc");
  EXPECT_EQ(screen.At(79, 3).glyph, 'a');
  EXPECT_EQ(screen.At(80, 3).glyph, 'b');
  EXPECT_EQ(screen.At(1, 4).glyph, 'c');
  EXPECT_EQ(screen.column(), 2);
  EXPECT_EQ(screen.row(), 4);
}

// Ten glyphs from column 71 fill columns 71 to 80 exactly. The position moves on with the last
// glyph, not when the next one is written, and the new row stays untouched.
TEST(ScreenBuffer, TextEndingInColumn80LeavesPositionOnNextRowWithoutWriting) {
  ScreenBuffer screen;
  screen.MoveCursor(71, 10);
  screen.PutText("0123456789");
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(screen.row(), 11);
  EXPECT_EQ(screen.At(1, 11).glyph, ' ');
}

TEST(ScreenBuffer, GlyphInLastCellScrollsAtOnceWithBlankRowInCurrentColours) {
  ScreenBuffer screen;
  screen.MoveCursor(1, 1);
  screen.PutText("top");
  screen.MoveCursor(1, 25);
  screen.PutText("bottom");
  // The colours change only after both texts are written, so the checks can tell cells that moved
  // with their old colours from the blank row, which takes the new ones.
  screen.SetForeground(kYellow);
  screen.SetBackground(kBlue);
  screen.MoveCursor(80, 25);
  screen.PutChar('X');

  // The scroll comes after the X is stored, so the X and "bottom" both end on row 24, and "top",
  // which had no row above it, is lost.
  EXPECT_EQ(RowText(screen, 1, 1, 3), "   ") << "row 1 scrolled away";
  EXPECT_TRUE(CellsAre(screen, 1, 24, "bottom", kLightGray, kBlack));
  EXPECT_TRUE(CellsAre(screen, 80, 24, "X", kYellow, kBlue));
  for (int column = 1; column <= 80; ++column) {
    ASSERT_EQ(screen.At(column, 25), (Cell{' ', kYellow, kBlue})) << "column " << column;
  }
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(screen.row(), 25);
}

// The text starts on row 2 so that it is still there to be found, on row 1, after the scroll.
TEST(ScreenBuffer, NewLineOnLastRowScrolls) {
  ScreenBuffer screen;
  screen.MoveCursor(1, 2);
  screen.PutText("second");
  screen.MoveCursor(5, 25);
  screen.NewLine();
  EXPECT_EQ(RowText(screen, 1, 1, 6), "second");
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(screen.row(), 25);
}

TEST(ScreenBuffer, NewLineElsewhereMovesToColumn1OfNextRow) {
  ScreenBuffer screen;
  screen.MoveCursor(40, 7);
  screen.NewLine();
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(screen.row(), 8);
}

// The background keeps the low three bits of the colour: white, 15, becomes 7, light gray, and
// light red, 12, becomes 4, red.
TEST(ScreenBuffer, BackgroundKeepsColourMod8ForegroundAllSixteen) {
  ScreenBuffer screen;
  screen.SetBackground(kWhite);
  EXPECT_EQ(screen.background(), kLightGray);
  screen.SetBackground(kLightRed);
  EXPECT_EQ(screen.background(), kRed);
  screen.SetForeground(kWhite);
  EXPECT_EQ(screen.foreground(), kWhite);
}

TEST(ScreenBuffer, MoveCursorOutsideTheScreenIsIgnored) {
  const struct { int column, row; } outside[] = {{0, 5}, {81, 5}, {5, 0}, {5, 26}, {-1, -1}, {100, 100}};
  for (const auto& at : outside) {
    ScreenBuffer screen;
    // Starting away from the edges and the home position tells an ignored move from one that is
    // clamped or sent home. Each case has its own screen, so none inherits an earlier position.
    screen.MoveCursor(10, 12);
    screen.MoveCursor(at.column, at.row);
    EXPECT_EQ(screen.column(), 10) << at.column << "," << at.row;
    EXPECT_EQ(screen.row(), 12) << at.column << "," << at.row;
  }
  // The limits themselves, column 80 and row 25, are valid, and moving to the last cell does not
  // scroll.
  ScreenBuffer screen;
  screen.MoveCursor(80, 25);
  EXPECT_EQ(screen.column(), 80);
  EXPECT_EQ(screen.row(), 25);
}

TEST(ScreenBuffer, PutNumberWritesDecimalWithoutPadding) {
  const struct {
    long number;
    const char* shown;
  } cases[] = {{0, "0"}, {7, "7"}, {42, "42"}, {999, "999"}, {1000, "1000"}};
  for (const auto& c : cases) {
    ScreenBuffer screen;
    screen.MoveCursor(5, 5);
    screen.PutNumber(c.number);
    // Five cells are read, columns 5 to 9, and the expected text is filled up with spaces to
    // match: 42 must read as "42" and three blanks, so stray glyphs after the number would show.
    EXPECT_EQ(RowText(screen, 5, 5, 9), (std::string(c.shown) + "     ").substr(0, 5)) << c.number;
    EXPECT_EQ(screen.column(), 5 + static_cast<int>(std::string(c.shown).size()));
  }
}

TEST(ScreenBuffer, ClearFillsWithCurrentColoursAndHomesPosition) {
  ScreenBuffer screen;
  screen.MoveCursor(30, 20);
  screen.PutText("junk");
  screen.SetForeground(kYellow);
  screen.SetBackground(kBlue);
  screen.Clear();
  // The whole screen is checked, not just the cells that held text, because Clear also recolours
  // cells that were already blank.
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(screen.At(column, row), (Cell{' ', kYellow, kBlue})) << column << "," << row;
    }
  }
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(screen.row(), 1);
}

TEST(ScreenBuffer, CursorShapeDecidesVisibility) {
  ScreenBuffer screen;
  screen.SetCursorShape(16, 0);
  EXPECT_FALSE(screen.CursorVisible());
  screen.SetCursorShape(1, 5);
  EXPECT_TRUE(screen.CursorVisible());
  // Both hidden shapes have a start past their end; 6 and 2 show that this holds without a start
  // as large as 16.
  screen.SetCursorShape(6, 2);
  EXPECT_FALSE(screen.CursorVisible());
}

// A blank shows only its background: the space, byte 0 and byte 255 (the
// no-break space) are blanks, whatever their foreground.
TEST(Cell, BlanksAndCellsThatLookTheSame) {
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would never
  // end.
  for (int glyph = 0; glyph < 256; ++glyph) {
    const bool blank = glyph == ' ' || glyph == 0 || glyph == kNoBreakSpace;
    EXPECT_EQ((Cell{static_cast<std::uint8_t>(glyph), kYellow, kBlue}.IsBlank()), blank) << glyph;
  }
  const struct {
    Cell a;
    Cell b;
    bool same;
  } cases[] = {
      {{'x', kYellow, kBlue}, {'x', kYellow, kBlue}, true},
      {{'x', kYellow, kBlue}, {'y', kYellow, kBlue}, false},
      {{'x', kYellow, kBlue}, {'x', kWhite, kBlue}, false},
      {{'x', kYellow, kBlue}, {'x', kYellow, kRed}, false},
      {{' ', kYellow, kBlue}, {' ', kWhite, kBlue}, true},
      {{' ', kYellow, kBlue}, {kNoBreakSpace, kWhite, kBlue}, true},
      {{0, kYellow, kBlue}, {kNoBreakSpace, kYellow, kBlue}, true},
      {{' ', kYellow, kBlue}, {' ', kYellow, kBlack}, false},
      {{' ', kYellow, kBlue}, {'x', kYellow, kBlue}, false},
      {{kNoBreakSpace, kYellow, kBlue}, {'x', kYellow, kBlue}, false},
  };
  for (const auto& c : cases) {
    // Each pair is compared in both orders, as the rule must not depend on which cell comes first.
    // The int{} makes the glyph print as a number instead of a raw character.
    EXPECT_EQ(SameLook(c.a, c.b), c.same) << int{c.a.glyph} << " and " << int{c.b.glyph};
    EXPECT_EQ(SameLook(c.b, c.a), c.same) << int{c.b.glyph} << " and " << int{c.a.glyph};
  }
}

}  // namespace
}  // namespace tulvar
