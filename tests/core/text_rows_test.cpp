// The row helpers the screens draw their tables, fills and blanks with.
#include "core/text_rows.h"

#include <gtest/gtest.h>

#include "tests/support/screen_helpers.h"

namespace tulvar {
namespace {

using testing::BlankCells;
using testing::CellsAre;
using testing::TestConsole;

TEST(TextRows, BlanksAreSpacesUpToAWholeRow) {
  // The static_asserts also require Blanks to work at compile time, for the empty text and for a
  // full row of 80.
  static_assert(Blanks(0).empty());
  static_assert(Blanks(80).size() == 80);
  EXPECT_EQ(Blanks(35), std::string(35, ' '));
}

// The rows differ in length, so a row padded to the longest would leave blue in column 12 of row
// 6. The position ends right after "fgh", at 10 + 3 = 13 on row 7, with no line end after the last
// row.
TEST(TextRows, PutRowsWritesEachRowBelowTheLastAtTheColumn) {
  constexpr std::string_view rows[] = {"abc", "de", "fgh"};
  TestConsole console;
  console.SetForeground(kYellow);
  console.SetBackground(kBlue);
  PutRows(console, 10, 5, rows);
  EXPECT_TRUE(CellsAre(console.screen(), 10, 5, "abc", kYellow, kBlue));
  EXPECT_TRUE(CellsAre(console.screen(), 10, 6, "de", kYellow, kBlue));
  EXPECT_TRUE(CellsAre(console.screen(), 10, 7, "fgh", kYellow, kBlue));
  EXPECT_TRUE(BlankCells(console.screen(), 6, 12, 80, kBlack)) << "nothing past the shorter row";
  EXPECT_TRUE(BlankCells(console.screen(), 8, 1, 80, kBlack));
  EXPECT_EQ(console.screen().column(), 13);
  EXPECT_EQ(console.screen().row(), 7);
}

TEST(TextRows, FillRowsWritesTheTextOnExactlyItsRows) {
  TestConsole console;
  console.SetBackground(kBlue);
  console.ClearScreen();
  // Spaces show only by their background, so the screen is cleared in blue first and the fill is
  // made in black.
  console.SetBackground(kBlack);
  FillRows(console, 18, 10, 3, Blanks(4));
  for (int row = 10; row <= 12; ++row) {
    EXPECT_TRUE(BlankCells(console.screen(), row, 18, 21, kBlack)) << row;
    // Four blanks from column 18 cover 18 to 21, and three rows from 10 cover 10 to 12. The cells
    // just outside, columns 17 and 22 here and rows 9 and 13 below, must still be blue.
    EXPECT_EQ(console.screen().At(17, row).background, kBlue) << row;
    EXPECT_EQ(console.screen().At(22, row).background, kBlue) << row;
  }
  EXPECT_EQ(console.screen().At(18, 9).background, kBlue);
  EXPECT_EQ(console.screen().At(18, 13).background, kBlue);
}

}  // namespace
}  // namespace tulvar
