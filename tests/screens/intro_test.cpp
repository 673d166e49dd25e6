// The intro, checked cell by cell at the 1.5 s hold, at every pause of the
// search bar and when it returns, and the rhythm of its pauses.
#include "screens/intro.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "core/cp437.h"
#include "core/random.h"
#include "screens/main_menu.h"
#include "tests/support/screen_helpers.h"

namespace tulvar {
namespace {

using testing::BlankCells;
using testing::CellsAre;
using testing::Repeat;
using testing::RowText;
using testing::TestConsole;

// The fill covers columns 3-78: 3 + 76 - 1 = 78. It is also the number of pauses after the hold,
// one before each cell.
constexpr int kFillCells = 76;

// Bands are 79 cells wide, so column 80 keeps the Black of the cleared screen; the tests check
// that column on its own.
const std::string kBlankBandRow(79, ' ');
constexpr std::string_view kFirstBandTitle =
    "                    P R O G R A M  A N T Y P L E M N I K O W Y                 ";
constexpr std::string_view kSearchBandTitle =
    "                            Szukam plemnikow na dysku                          ";

// Runs the intro from a screen that is not what it expects (garbage in
// other colours), keeping a copy of the screen at every pause.
class Intro : public ::testing::Test {
 protected:
  // The whole intro runs here, so each test only looks at the result. The key and the hook have to
  // be in place before ShowIntro: the key shows that the intro reads nothing, and the hook gathers
  // the screens that at_hold and before_cell hand out.
  void SetUp() override {
    console_.SetForeground(kWhite);
    console_.SetBackground(kGreen);
    console_.ClearScreen();
    console_.PutText("garbage left by nobody");
    console_.QueueKeys({'x'});
    // Runs at every pause whatever its length, and stores a copy because the intro keeps drawing
    // on the same screen.
    console_.on_pause = [this](int) { at_pause_.push_back(console_.screen()); };
    ShowIntro(console_, Language::kPolish);
  }
  const ScreenBuffer& screen() const { return console_.screen(); }
  // The screen as it stood at the hold, before the panel.
  const ScreenBuffer& at_hold() const { return at_pause_.front(); }
  // The screen at the pause before fill cell `count` (1-76) is drawn.
  const ScreenBuffer& before_cell(int count) const { return at_pause_.at(static_cast<std::size_t>(count)); }

  TestConsole console_;
  // Copies in the order of the pauses: index 0 is the 1.5 s hold and index n the pause before fill
  // cell n, 77 in all.
  std::vector<ScreenBuffer> at_pause_;
};

TEST_F(Intro, FirstBandAtTheHoldIsLightCyanOnBlueToColumn79) {
  // One hold and 76 cell pauses. The other tests take copies by index, so a change in the number
  // of pauses shows up here first.
  ASSERT_EQ(at_pause_.size(), 1u + kFillCells);
  EXPECT_TRUE(CellsAre(at_hold(), 1, 9, kBlankBandRow, kLightCyan, kBlue));
  EXPECT_TRUE(CellsAre(at_hold(), 1, 10, std::string(kFirstBandTitle), kLightCyan, kBlue));
  EXPECT_TRUE(CellsAre(at_hold(), 1, 11, kBlankBandRow, kLightCyan, kBlue));
  for (int row = 9; row <= 11; ++row) EXPECT_TRUE(BlankCells(at_hold(), row, 80, 80, kBlack)) << row;
}

TEST_F(Intro, AtTheHoldOnlyTheLogoAndTheFirstBandAreDrawn) {
  // Together with rows 12-25 below, these are all the rows outside the logo (3-6) and the band
  // (9-11).
  for (const int row : {1, 2, 7, 8}) EXPECT_TRUE(BlankCells(at_hold(), row, 1, 80)) << row;
  for (int row = 12; row <= 25; ++row) EXPECT_TRUE(BlankCells(at_hold(), row, 1, 80)) << row;
  for (int row = 3; row <= 6; ++row) {
    for (int column = 24; column <= 59; ++column) {
      // Compares the hold with the finished screen: the logo must be complete before the first
      // pause and remain untouched by everything drawn later.
      EXPECT_EQ(at_hold().At(column, row), screen().At(column, row))
          << "logo row " << row << " column " << column;
    }
  }
}

TEST_F(Intro, LogoIsYellowOnBlackBlockGlyphsInColumns24To59) {
  // The screen stores one code page 437 byte per cell, while these block glyphs take several bytes
  // each in UTF-8, so they are converted before the search.
  const std::string allowed = Cp437FromUtf8(" ░▒▓█");
  for (int row = 3; row <= 6; ++row) {
    int blocks = 0;
    for (int column = 24; column <= 59; ++column) {
      const Cell& cell = screen().At(column, row);
      EXPECT_NE(allowed.find(static_cast<char>(cell.glyph)), std::string::npos)
          << "row " << row << " column " << column << " reads \"" << RowText(screen(), row) << "\"";
      EXPECT_EQ(cell.foreground, kYellow) << "row " << row << " column " << column;
      EXPECT_EQ(cell.background, kBlack) << "row " << row << " column " << column;
      if (cell.glyph != ' ') ++blocks;
    }
    // The set above includes the space, so a blank row would satisfy it; this count rules that
    // out.
    EXPECT_GT(blocks, 0) << "logo row " << row << " is empty";
    EXPECT_TRUE(BlankCells(screen(), row, 1, 23)) << row;
    EXPECT_TRUE(BlankCells(screen(), row, 60, 80)) << row;
  }
  // The six letters stand side by side, one in each six-column field.
  for (int letter = 0; letter < 6; ++letter) {
    int blocks = 0;
    for (int row = 3; row <= 6; ++row) {
      // Letter 0 spans columns 24-29 and letter 5 spans 54-59. Over four rows a field has 24
      // cells, of which at least 5 must be drawn, so a letter that is missing or pushed out of its
      // field is noticed.
      for (int column = 24 + 6 * letter; column < 30 + 6 * letter; ++column) {
        if (screen().At(column, row).glyph != ' ') ++blocks;
      }
    }
    EXPECT_GE(blocks, 5) << "letter " << letter + 1;
  }
}

TEST_F(Intro, DottedPanelInRedWithLightRedPatchesAndTwoLetteredRows) {
  // A horizontal stretch in one colour. The panel changes colour within a row, so a row may need
  // several of them.
  struct Run {
    int column;
    int row;
    std::string text;
    ColorCode colour;
  };
  // Kept as a string because the dot is more than one byte in UTF-8 and cannot be repeated as a
  // single char.
  const std::string dot = "·";
  // The stretches of a row add up to the panel's 24 columns, 27-50: row 13 is 4 + 16 + 4, row 16
  // is 2 + 20 + 2 and row 17 is 7 + 9 + 8.
  std::vector<Run> runs = {
      {27, 13, Repeat(dot, 4), kRed},
      {31, 13, Repeat(dot, 16), kLightRed},
      {47, 13, Repeat(dot, 4), kRed},
      {27, 14, dot + "  " + dot, kRed},
      {31, 14, Repeat(dot, 16), kLightRed},
      {47, 14, dot + "  " + dot, kRed},
      {27, 15, Repeat(dot, 24), kRed},
      {27, 16, Repeat(dot, 2) + "Destrukcja plemnikow" + Repeat(dot, 2), kRed},
      {27, 17, Repeat(dot, 7) + "w pamieci" + Repeat(dot, 8), kRed},
      {27, 18, Repeat(dot, 24), kRed},
  };
  // The lower patch is not centred: 8 + 11 + 5 also makes 24, with LightRed in columns 35-45.
  for (int row = 19; row <= 22; ++row) {
    runs.push_back({27, row, Repeat(dot, 8), kRed});
    runs.push_back({35, row, Repeat(dot, 11), kLightRed});
    runs.push_back({46, row, Repeat(dot, 5), kRed});
  }
  for (const Run& run : runs) {
    EXPECT_TRUE(CellsAre(screen(), run.column, run.row, run.text, run.colour, kBlack));
  }
  for (int row = 13; row <= 22; ++row) {
    EXPECT_TRUE(BlankCells(screen(), row, 1, 26)) << row;
    // Column 51 is the first one past the panel, as 27 + 24 = 51.
    EXPECT_TRUE(BlankCells(screen(), row, 51, 80)) << row;
  }
  EXPECT_TRUE(BlankCells(screen(), 12, 1, 80));
  EXPECT_TRUE(BlankCells(screen(), 23, 1, 80));
}

// The wording of the credit line is not compared; the test requires plain ASCII in Magenta across
// the row, with visible glyphs at both ends.
TEST_F(Intro, CreditLineFillsRow24AndTheSloganStandsOnRow25) {
  for (int column = 1; column <= 80; ++column) {
    const Cell& cell = screen().At(column, 24);
    EXPECT_GE(cell.glyph, ' ') << column;
    EXPECT_LE(cell.glyph, '~') << "plain ASCII only, column " << column;
    EXPECT_EQ(cell.foreground, kMagenta) << column;
    EXPECT_EQ(cell.background, kBlack) << column;
  }
  EXPECT_NE(screen().At(1, 24).glyph, ' ') << "the line starts in column 1";
  EXPECT_NE(screen().At(80, 24).glyph, ' ') << "the line reaches column 80";
  EXPECT_TRUE(BlankCells(screen(), 25, 1, 25));
  // Twenty glyphs from column 26 end in column 45, which is why the blank check after it starts at
  // 46.
  EXPECT_TRUE(CellsAre(screen(), 26, 25, "NO AIDS! NUL DZIECI!", kMagenta, kBlack));
  EXPECT_TRUE(BlankCells(screen(), 25, 46, 80));
  // Had the line scrolled the screen, the logo would have moved up a row.
  EXPECT_TRUE(BlankCells(screen(), 2, 1, 80));
  EXPECT_NE(screen().At(24, 3).glyph, ' ');
}

TEST_F(Intro, SearchBandReplacesTheFirstBandAndTheFillEndsInColumn78) {
  // The second band has its title on row 9, not on row 10 as the first band had, because row 10
  // now holds the bar.
  EXPECT_TRUE(CellsAre(screen(), 1, 9, std::string(kSearchBandTitle), kLightCyan, kBlue));
  EXPECT_TRUE(CellsAre(screen(), 1, 10, "  ", kLightCyan, kBlue));
  EXPECT_TRUE(CellsAre(screen(), 3, 10, Repeat("█", kFillCells), kYellow, kBlue));
  // The fill stops one cell short of the band's end, so column 79 still shows the band's own
  // colours.
  EXPECT_TRUE(CellsAre(screen(), 79, 10, " ", kLightCyan, kBlue));
  EXPECT_TRUE(CellsAre(screen(), 1, 11, kBlankBandRow, kLightCyan, kBlue));
  for (int row = 9; row <= 11; ++row) EXPECT_TRUE(BlankCells(screen(), row, 80, 80, kBlack)) << row;
}

TEST_F(Intro, EachFillCellIsDrawnAfterItsPause) {
  // Before the first cell the track stands whole: ░ over columns 3-77.
  EXPECT_TRUE(CellsAre(before_cell(1), 1, 10, "  " + Repeat("░", 75) + "  ", kLightCyan, kBlue));
  EXPECT_TRUE(CellsAre(before_cell(1), 1, 9, std::string(kSearchBandTitle), kLightCyan, kBlue));
  for (int count = 2; count <= kFillCells; ++count) {
    const ScreenBuffer& before = before_cell(count);
    ASSERT_TRUE(CellsAre(before, 3, 10, Repeat("█", count - 1), kYellow, kBlue)) << "before cell " << count;
    // Column of the cell about to be drawn. For count 2 it is 4, with one block already in column
    // 3; for count 76 it is 78, past the track's end at 77, so a space is expected there instead
    // of ░.
    const int next = count + 2;
    ASSERT_TRUE(CellsAre(before, next, 10, next <= 77 ? "░" : " ", kLightCyan, kBlue))
        << "before cell " << count;
  }
}

TEST_F(Intro, PausesAreTheHoldThenTheFirst76DrawsFromSeed0) {
  // A generator in its default state, which must give the same numbers as the intro's own. One
  // draw more or less in the intro would shift every later pause and fail the comparison.
  Random reference;
  std::vector<int> expected = {1500};
  for (int i = 0; i < kFillCells; ++i) expected.push_back(reference.Below(100));
  EXPECT_EQ(console_.pauses(), expected);

  // Drops the hold, leaving the 76 fill pauses.
  const std::vector<int> fill(console_.pauses().begin() + 1, console_.pauses().end());
  EXPECT_EQ(std::accumulate(fill.begin(), fill.end(), 0), 3683);
  // Literal values, because a change inside Random would alter the intro and the reference alike
  // and the comparison above would still pass.
  EXPECT_EQ(std::vector<int>(fill.begin(), fill.begin() + 6), (std::vector<int>{0, 3, 86, 20, 27, 67}));
  // The test clock moves only by the pauses: 1500 + 3683 = 5183 ms for the whole intro.
  EXPECT_EQ(console_.now_ms(), 1500 + 3683);
}

TEST_F(Intro, LeavesYellowOnBlackAtColumn79Row10AndReadsNoKey) {
  EXPECT_EQ(screen().foreground(), kYellow);
  EXPECT_EQ(screen().background(), kBlack);
  // The position simply follows the last fill cell, drawn in column 78 of row 10.
  EXPECT_EQ(screen().column(), 79);
  EXPECT_EQ(screen().row(), 10);
  EXPECT_EQ(console_.keys_read(), 0);
  // The 'x' queued in SetUp is still there, left for the screen that follows.
  EXPECT_EQ(console_.keys_left(), 1u);
}

TEST_F(Intro, ClearsInItsOwnColoursWhateverWasOnTheScreen) {
  EXPECT_TRUE(BlankCells(screen(), 1, 1, 80, kBlack));
  // SetUp cleared in White on Green, so Yellow on Black here shows that the intro set both colours
  // before its own ClearScreen.
  EXPECT_EQ(screen().At(1, 1).foreground, kYellow);
}

TEST(IntroThenMenu, KeysTypedDuringTheIntroReachTheMenu) {
  TestConsole console;
  // The two bytes of Down arrive during the 1500 ms hold, well before the intro ends.
  console.QueueKeysAt(100, {0, kScanDown});
  ShowIntro(console, Language::kPolish);
  EXPECT_EQ(console.keys_read(), 0);
  KeyCode LastKey = 0;
  testing::RunToKeyWait([&] { SelectMenuItem(console, LastKey, Language::kPolish); });
  EXPECT_EQ(LastKey, kScanDown);
  // Row 11 is the second item (9 + 2). Its highlight shows that the menu received both bytes in
  // order and moved once.
  EXPECT_TRUE(CellsAre(console.screen(), 21, 11, " Konfiguracja poszukiwan           ║", kBlack, kLightGray));
  // The menu cleared the intro away on Black.
  for (int row = 9; row <= 11; ++row) {
    EXPECT_TRUE(BlankCells(console.screen(), row, 1, 1, kBlack)) << row;
    EXPECT_TRUE(BlankCells(console.screen(), row, 80, 80, kBlack)) << row;
  }
}

}  // namespace
}  // namespace tulvar
