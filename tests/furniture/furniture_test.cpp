// The shared furniture, checked cell by cell on the menu frame and on the
// pieces the other screens use.
#include "furniture/furniture.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/screen_helpers.h"

namespace tulvar {
namespace {

using testing::BlankCells;
using testing::CellsAre;
using testing::Repeat;
using testing::RowText;
using testing::TestConsole;

// Spelled out here so the banner is checked against an independent text. It is 71 characters long,
// counting the wider third gap of four spaces and the space at the end, so from column 9 it
// reaches column 79.
constexpr std::string_view kSlogan =
    "PLEMNIKI PRECZ!   PLEMNIKI PRECZ!   PLEMNIKI PRECZ!    PLEMNIKI PRECZ! ";

// The column of the slogan's first character on rows 5-23 after the banner
// is drawn (row 13 shows its second write).
int SloganColumn(int row) {
  // One entry for each row from 5 to 23, the only rows this function accepts. The start moves
  // right from column 2 to 9 on rows 5-12, back to 2 on rows 13-20, then right again to 5 on row
  // 23.
  const int columns[] = {2, 3, 4, 5, 6, 7, 8, 9, 9, 8, 7, 6, 5, 4, 3, 2, 3, 4, 5};
  return columns[row - 5];
}

class MenuFrame : public ::testing::Test {
 protected:
  // Draws a fresh frame for each test, which then only reads the screen. The white set first must
  // not show up in the colours the tests check.
  void SetUp() override {
    console_.SetForeground(kWhite);
    DrawMenuFrame(console_, Language::kPolish);
  }
  const ScreenBuffer& screen() const { return console_.screen(); }
  TestConsole console_;
};

// "Tulvar" fills columns 27-32 and the second part columns 35-57, so the blank ranges checked here
// cover the rest of the row.
TEST_F(MenuFrame, TitleBarInTwoColoursWithColumns33And34Blank) {
  EXPECT_TRUE(CellsAre(screen(), 27, 1, "Tulvar", kLightBlue, kBlack));
  EXPECT_TRUE(BlankCells(screen(), 1, 33, 34));
  EXPECT_TRUE(CellsAre(screen(), 35, 1, "Program AntyKoncepcyjny", kGreen, kBlack));
  EXPECT_TRUE(BlankCells(screen(), 1, 1, 26));
  EXPECT_TRUE(BlankCells(screen(), 1, 58, 80));
}

TEST_F(MenuFrame, CappedRulesOnRows2And4) {
  // Two caps and 78 dashes fill all 80 columns. Repeat is needed because the line glyph takes
  // several bytes in UTF-8 and std::string's fill constructor repeats a single char.
  const std::string rule = "═" + Repeat("─", 78) + "═";
  EXPECT_TRUE(CellsAre(screen(), 1, 2, rule, kBrown, kBlack));
  EXPECT_TRUE(CellsAre(screen(), 1, 4, rule, kBrown, kBlack));
}

// The label takes columns 1-11. The notice's wording is not compared: its colours are checked over
// columns 15-80 and its extent by the glyphs at both ends.
TEST_F(MenuFrame, OwnerLineWithBlankGapAndNoticeToColumn80) {
  EXPECT_TRUE(CellsAre(screen(), 1, 3, "Licencja : ", kYellow, kBlack));
  EXPECT_TRUE(BlankCells(screen(), 3, 12, 14, kBlack));
  for (int column = 15; column <= 80; ++column) {
    const Cell& cell = screen().At(column, 3);
    ASSERT_EQ(cell.foreground, kBlack) << column;
    ASSERT_EQ(cell.background, kLightGray) << column;
  }
  // One space of padding on each side puts the notice's text exactly in columns 16-79.
  EXPECT_EQ(screen().At(15, 3).glyph, ' ');
  EXPECT_EQ(screen().At(80, 3).glyph, ' ');
  EXPECT_NE(screen().At(16, 3).glyph, ' ');
  EXPECT_NE(screen().At(79, 3).glyph, ' ');
}

TEST_F(MenuFrame, BannerShowsTheSloganOncePerRowAtItsColumn) {
  for (int row = 5; row <= 23; ++row) {
    const int first = SloganColumn(row);
    EXPECT_TRUE(CellsAre(screen(), first, row, std::string(kSlogan), kRed, kBlack)) << "row " << row;
    EXPECT_TRUE(BlankCells(screen(), row, 1, first - 1)) << "row " << row;
    // Row 13 is left out because column 80, just past its slogan (9 + 71), keeps a red space,
    // which the next test checks.
    if (row != 13) {
      EXPECT_TRUE(BlankCells(screen(), row, first + 71, 80)) << "row " << row;
    }
  }
}

// Row 13 is written twice. The first write ends in column 80, so its 71 characters start at column
// 10; the second starts at column 9 and ends at 79, leaving the first one's last space uncovered.
TEST_F(MenuFrame, Row13EndsWithARedSpaceInColumn80) {
  EXPECT_TRUE(CellsAre(screen(), 9, 13, std::string(kSlogan), kRed, kBlack));
  EXPECT_TRUE(CellsAre(screen(), 80, 13, " ", kRed, kBlack));
  EXPECT_EQ(screen().At(1, 14).glyph, ' ') << "the first write on row 13 wraps without writing row 14";
}

TEST_F(MenuFrame, RightsLineOnRow24InLightRed) {
  EXPECT_TRUE(BlankCells(screen(), 24, 1, 2));
  // Spaces inside the text carry the colour too, so each cell from 3 to 77 can be checked without
  // knowing the wording.
  for (int column = 3; column <= 77; ++column) {
    ASSERT_EQ(screen().At(column, 24).foreground, kLightRed) << column;
  }
  EXPECT_NE(screen().At(3, 24).glyph, ' ');
  EXPECT_NE(screen().At(77, 24).glyph, ' ');
  EXPECT_TRUE(BlankCells(screen(), 24, 78, 80));
}

TEST_F(MenuFrame, Row25HoldsOnlyTheF10Hint) {
  EXPECT_TRUE(BlankCells(screen(), 25, 1, 17));
  // The hint is 47 characters long with its outer spaces, so it covers columns 18-64.
  EXPECT_TRUE(
      CellsAre(screen(), 18, 25, " Klawisz F10 - dodatkowe informacje od autorow ", kBlack, kLightGray));
  EXPECT_TRUE(BlankCells(screen(), 25, 65, 80));
}

// The cursor rests just past the rights line, which ends in column 77. A scroll would have moved
// the title's 'T' off row 1.
TEST_F(MenuFrame, LeavesLightRedOnBlackWithoutScrolling) {
  EXPECT_EQ(screen().foreground(), kLightRed);
  EXPECT_EQ(screen().background(), kBlack);
  EXPECT_EQ(screen().column(), 78);
  EXPECT_EQ(screen().row(), 24);
  EXPECT_EQ(screen().At(27, 1).glyph, 'T') << "nothing scrolled";
}

// The side screens' titles read as one text across the colour change at
// column 35.
TEST(Furniture, SideScreenTitlesReadAsOneTextAcrossTheColourChange) {
  // Each left part ends in column 34, whatever its start: 26 plus 9 characters, or 27 plus 8. The
  // split can therefore fall inside a word.
  const struct {
    TitleVariant variant;
    int column;
    const char* left;
    const char* right;
    const char* whole;
  } titles[] = {
      {TitleVariant::kConfiguration, 26, "Konfigura", "cja programu.", "Konfiguracja programu."},
      {TitleVariant::kSpecialOptions, 27, "Opcje sp", "ecjalne Tulvar.", "Opcje specjalne Tulvar."},
  };
  for (const auto& title : titles) {
    SCOPED_TRACE(title.whole);
    TestConsole console;
    console.ClearScreen();
    DrawTitleBar(console, Language::kPolish, title.variant);
    EXPECT_TRUE(CellsAre(console.screen(), title.column, 1, title.left, kLightBlue, kBlack));
    EXPECT_TRUE(CellsAre(console.screen(), 35, 1, title.right, kGreen, kBlack));
    // The byte count equals the column count only because these titles are plain ASCII. The first
    // has 22 characters, so it ends at 26 + 22 - 1 = 47.
    const int last = title.column + static_cast<int>(std::string_view(title.whole).size()) - 1;
    EXPECT_EQ(RowText(console.screen(), 1, title.column, last), title.whole);
  }
}

// Here the dash also fills columns 1 and 80, where the capped style puts its double-line glyph.
TEST(Furniture, PlainRulesHaveNoCaps) {
  TestConsole console;
  console.ClearScreen();
  DrawRules(console, RuleStyle::kPlain);
  const std::string rule = Repeat("─", 80);
  EXPECT_TRUE(CellsAre(console.screen(), 1, 2, rule, kBrown, kBlack));
  EXPECT_TRUE(CellsAre(console.screen(), 1, 4, rule, kBrown, kBlack));
}

TEST(Furniture, EachPieceLeavesItsColours) {
  TestConsole console;
  console.ClearScreen();
  // Reads the screen anew at each call, so every check sees the colours left by the piece drawn
  // just before it. What is written next without setting colours would appear in them.
  const auto colours = [&] {
    return std::pair(console.screen().foreground(), console.screen().background());
  };
  DrawTitleBar(console, Language::kPolish, TitleVariant::kMain);
  EXPECT_EQ(colours(), std::pair(int{kGreen}, int{kBlack}));
  DrawOwnerLine(console, Language::kPolish);
  EXPECT_EQ(colours(), std::pair(int{kBlack}, int{kLightGray}));
  DrawF10Hint(console, Language::kPolish);
  EXPECT_EQ(colours(), std::pair(int{kBlack}, int{kLightGray}));
  DrawRules(console, RuleStyle::kCapped);
  EXPECT_EQ(colours(), std::pair(int{kBrown}, int{kBlack}));
  DrawZigzagBanner(console, Language::kPolish);
  EXPECT_EQ(colours(), std::pair(int{kRed}, int{kBlack}));
  DrawRightsLine(console, Language::kPolish);
  EXPECT_EQ(colours(), std::pair(int{kLightRed}, int{kBlack}));
}

}  // namespace
}  // namespace tulvar
