// The catalogue screen on the tests' console: the heading, list and
// highlight, the keys the list takes and the ones it passes over, and the
// description pane with what it leaves behind.
#include "catalogue/catalogue_browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "specimens/specimens.h"
#include "tests/support/screen_helpers.h"

namespace tulvar {
namespace {

// Both tables count from 0, so specimen n stands at index n - 1. Expectations built from them
// check where the words land on the screen, not the wording itself.
const auto& PolishNames = InLanguage(SpecimenNames, Language::kPolish);
const auto& PolishDescriptions = InLanguage(SpecimenDescriptions, Language::kPolish);

using testing::BlankCells;
using testing::CellsAre;
using testing::RowText;
using testing::RunToKeyWait;
using testing::TestConsole;

// The gaps between the four phrases are 3, 3 and 4 spaces, and the phrases start at indexes 0, 18,
// 36 and 55. BannerGlyph looks characters up by index, so these spaces must be kept exactly.
constexpr std::string_view kSlogan =
    "PLEMNIKI PRECZ!   PLEMNIKI PRECZ!   PLEMNIKI PRECZ!    PLEMNIKI PRECZ! ";

// What the banner shows at a cell of rows 5-23: the slogan starts at these
// columns (row 13 shows its second write, from column 9).
char BannerGlyph(int column, int row) {
  // One entry for each row from 5 to 23; other rows would read outside the array. For column 44 of
  // row 10 the slogan starts at column 7, so the index is 37, the L of the third phrase. That is
  // also where the refill text of row 10 begins.
  const int firsts[] = {2, 3, 4, 5, 6, 7, 8, 9, 9, 8, 7, 6, 5, 4, 3, 2, 3, 4, 5};
  const int first = firsts[row - 5];
  const int index = column - first;
  // Cells left of the slogan or beyond its 71 characters are blank: on row 5 it starts at column
  // 2, so column 80 gives index 78 and a space.
  return index >= 0 && index < static_cast<int>(kSlogan.size()) ? kSlogan[static_cast<std::size_t>(index)]
                                                                : ' ';
}

// Specimen n's list row as the screen shows it: the name, spaces to 40, │.
std::string ListRow(int number) {
  // `number` runs from 1 to 20, and a name must fit in 40 characters, because the padding is an
  // unsigned difference.
  const std::string_view name = PolishNames[static_cast<std::size_t>(number - 1)];
  return std::string(name) + std::string(40 - name.size(), ' ') + "│";
}

// The rows 5-24 whose list cells are on LightGray.
std::vector<int> HighlightedRows(const ScreenBuffer& screen) {
  // Column 1 stands for the whole row. Returning all rows found lets a test that expects a single
  // one fail also when an old highlight was left behind or none is drawn.
  std::vector<int> rows;
  for (int row = 5; row <= 24; ++row) {
    if (screen.At(1, row).background == kLightGray) rows.push_back(row);
  }
  return rows;
}

// What the pane area holds once a pane has closed, Red on Black from column
// 44.
const char* const kRefill[] = {
    "LEMNIKI PRECZ!    PLEMNIKI PRECZ!  ",  // 10
    "PLEMNIKI PRECZ!    PLEMNIKI PRECZ! ",  // 11
    " PLEMNIKI PRECZ!    PLEMNIKI PRECZ!",  // 12
    "PLEMNIKI PRECZ!    PLEMNIKI PRECZ! ",  // 13
    "LEMNIKI PRECZ!    PLEMNIKI PRECZ!  ",  // 14
    "EMNIKI PRECZ!    PLEMNIKI PRECZ!   ",  // 15
    "NIKI PRECZ!    PLEMNIKI PRECZ!     ",  // 16
    "IKI PRECZ!    PLEMNIKI PRECZ!      ",  // 17
};

// The console lives as long as one test, so a second Browse call in the same test starts on the
// screen that the first one left. Tests that need a fresh screen for each case make a TestConsole
// of their own.
class Catalogue : public ::testing::Test {
 protected:
  // The menu calls with White on Black.
  void SetUp() override {
    console_.SetForeground(kWhite);
    console_.SetBackground(kBlack);
  }
  // Runs the catalogue on `keys` up to the wait for one more key.
  void BrowseToWait(std::initializer_list<KeyCode> keys) {
    // The keys are queued before the catalogue starts, and the read after the last of them is
    // where the run stops. With an empty list that is the first read, so the screen is seen as it
    // is first drawn.
    console_.QueueKeys(keys);
    RunToKeyWait([&] { BrowseCatalogue(console_, last_key_, Language::kPolish); });
  }
  void BrowseToWait(std::string_view text) {
    console_.QueueText(text);
    RunToKeyWait([&] { BrowseCatalogue(console_, last_key_, Language::kPolish); });
  }
  // Runs the catalogue on `keys`, which must end it.
  void BrowseToReturn(std::initializer_list<KeyCode> keys) {
    // Called without RunToKeyWait, as the catalogue has to come back by itself: the last key
    // queued must be one that ends it.
    console_.QueueKeys(keys);
    BrowseCatalogue(console_, last_key_, Language::kPolish);
  }
  const ScreenBuffer& screen() const { return console_.screen(); }

  TestConsole console_;
  KeyCode last_key_ = 0;
};

TEST_F(Catalogue, HeadingOnRow4DarkGrayOnLightGrayAndNothingElseAboveTheList) {
  BrowseToWait({});
  EXPECT_TRUE(CellsAre(screen(), 1, 4, "          OTO LISTA PLEMNIKOW            ", kDarkGray, kLightGray));
  EXPECT_TRUE(BlankCells(screen(), 4, 42, 80));
  for (const int row : {1, 2, 3, 25}) EXPECT_TRUE(BlankCells(screen(), row, 1, 80)) << row;
  // The banner covers rows 5 to 23, so row 24 has a list entry on the left and nothing to the
  // right of it.
  EXPECT_TRUE(BlankCells(screen(), 24, 42, 80));
}

TEST_F(Catalogue, ListsAllTwentyWithTheFirstHighlighted) {
  BrowseToWait({});
  EXPECT_TRUE(CellsAre(screen(), 1, 5, ListRow(1), kBlack, kLightGray));
  for (int number = 2; number <= 20; ++number) {
    EXPECT_TRUE(CellsAre(screen(), 1, 4 + number, ListRow(number), kWhite, kBlack)) << number;
  }
  EXPECT_EQ(RowText(screen(), 5, 1, 41), "BMW                                     │");
  EXPECT_EQ(RowText(screen(), 24, 1, 41), "KOWALSKIEGO                             │");
  // While the list waits, the output position is back at the top left and the colours are White on
  // Black, whichever row was drawn last.
  EXPECT_EQ(screen().column(), 1);
  EXPECT_EQ(screen().row(), 1);
  EXPECT_EQ(screen().foreground(), kWhite);
  EXPECT_EQ(screen().background(), kBlack);
}

TEST_F(Catalogue, BannerStaysVisibleRightOfTheList) {
  BrowseToWait({});
  for (int row = 5; row <= 23; ++row) {
    for (int column = 42; column <= 80; ++column) {
      const char glyph = BannerGlyph(column, row);
      // Blanks go through BlankCells, which is given no foreground to compare. The ASSERTs end the
      // test at the first wrong cell, where a shifted banner would otherwise report hundreds.
      if (glyph == ' ') {
        ASSERT_TRUE(BlankCells(screen(), row, column, column));
      } else {
        ASSERT_TRUE(CellsAre(screen(), column, row, std::string(1, glyph), kRed, kBlack));
      }
    }
  }
}

TEST_F(Catalogue, TheBarInColumn41IsUnbrokenAlsoOnTheHighlightedRow) {
  // An arrow key arrives as two codes, a 0 and then its scan code. Two Downs move the highlight
  // from row 5 to row 7.
  BrowseToWait({0, kScanDown, 0, kScanDown});
  for (int row = 5; row <= 24; ++row) {
    const int background = row == 7 ? kLightGray : kBlack;
    const int foreground = row == 7 ? kBlack : kWhite;
    EXPECT_TRUE(CellsAre(screen(), 41, row, "│", foreground, background)) << row;
  }
}

struct MoveCase {
  const char* what;
  std::vector<KeyCode> keys;
  int highlighted;  // specimen number
};

TEST_F(Catalogue, KeysMoveTheHighlightWithWrapAround) {
  // Starting on specimen 1, nineteen Downs reach 20, the twentieth wraps to 1, and an Up after
  // nineteen gives 19.
  std::vector<KeyCode> nineteen_downs;
  for (int i = 0; i < 19; ++i) nineteen_downs.insert(nineteen_downs.end(), {0, kScanDown});
  std::vector<KeyCode> twenty_downs = nineteen_downs;
  twenty_downs.insert(twenty_downs.end(), {0, kScanDown});
  std::vector<KeyCode> twenty_then_up = nineteen_downs;
  twenty_then_up.insert(twenty_then_up.end(), {0, kScanUp});

  // On the PC keyboard the scan codes of Up and Down have the same values as the capital letters H
  // and P. The list acts on that code with or without a 0 before it, so the typed letters move the
  // highlight as well.
  const MoveCase cases[] = {
      {"nothing", {}, 1},
      {"Down", {0, kScanDown}, 2},
      {"Up on 1 wraps to 20", {0, kScanUp}, 20},
      {"Up, Down", {0, kScanUp, 0, kScanDown}, 1},
      {"Up twice", {0, kScanUp, 0, kScanUp}, 19},
      {"H acts as Up", {'H'}, 20},
      {"P acts as Down", {'P'}, 2},
      {"P three times", {'P', 'P', 'P'}, 4},
      {"nineteen Downs", nineteen_downs, 20},
      {"Down on 20 wraps to 1", twenty_downs, 1},
      {"Up on 20", twenty_then_up, 19},
  };
  for (const MoveCase& move : cases) {
    TestConsole console;
    console.SetForeground(kWhite);
    KeyCode LastKey = 0;
    for (const KeyCode key : move.keys) console.QueueKeys({key});
    RunToKeyWait([&] { BrowseCatalogue(console, LastKey, Language::kPolish); });
    const int row = 4 + move.highlighted;
    EXPECT_EQ(HighlightedRows(console.screen()), std::vector<int>{row}) << move.what;
    EXPECT_TRUE(CellsAre(console.screen(), 1, row, ListRow(move.highlighted), kBlack, kLightGray))
        << move.what;
  }
}

TEST_F(Catalogue, OtherKeysLeaveNoSign) {
  BrowseToWait({});
  // A copy, not a reference: it keeps the untouched first screen as the standard for the consoles
  // below.
  const ScreenBuffer before = screen();

  // The lower-case h and p are here because only the capitals share their values with the arrows.
  // In the pairs, both the 0 and the code after it must be passed over.
  const std::vector<KeyCode> ignored[] = {
      {'h'},   {'p'},   {'d'},   {'x'},   {' '},   {0, 59},  {0, 60}, {0, 61},
      {0, 62}, {0, 63}, {0, 64}, {0, 65}, {0, 66}, {0, 67},  {0, 68}, {0, 75},
      {0, 77}, {0, 71}, {0, 79}, {0, 73}, {0, 81}, {0, 133}, {9},     {8},
  };
  for (const std::vector<KeyCode>& keys : ignored) {
    TestConsole console;
    console.SetForeground(kWhite);
    KeyCode LastKey = 0;
    for (const KeyCode key : keys) console.QueueKeys({key});
    RunToKeyWait([&] { BrowseCatalogue(console, LastKey, Language::kPolish); });
    // Without this check a key that was never read would pass for one that was ignored.
    EXPECT_EQ(console.keys_left(), 0U);
    EXPECT_TRUE(console.screen() == before) << "key " << int{keys.back()};
  }
}

TEST_F(Catalogue, IgnoredKeysBetweenMovesDoNotDisturbThem) {
  // Down moves to specimen 2, the codes in between change nothing, and P moves on to 3, which
  // stands on row 4 + 3 = 7.
  BrowseToWait({0, kScanDown, 'h', 0, 75, 'p', 0, 77, 'P'});
  EXPECT_EQ(HighlightedRows(screen()), std::vector<int>{7});
}

TEST_F(Catalogue, EscInTheListReturnsWhiteOnBlackAtTheTopLeft) {
  BrowseToReturn({0, kScanDown, kKeyEsc});
  EXPECT_EQ(last_key_, kKeyEsc);
  EXPECT_EQ(screen().foreground(), kWhite);
  EXPECT_EQ(screen().background(), kBlack);
  EXPECT_EQ(screen().column(), 1);
  EXPECT_EQ(screen().row(), 1);
}

TEST_F(Catalogue, EveryVisitStartsAtTheFirstSpecimen) {
  // The first visit ends on specimen 4, row 8. The second runs on the same console, so a place
  // remembered between visits would show.
  BrowseToReturn({0, kScanDown, 0, kScanDown, 0, kScanDown, kKeyEsc});
  BrowseToWait({});
  EXPECT_EQ(HighlightedRows(screen()), std::vector<int>{5});
}

// The open pane of specimen `number`: LightGray over columns 44-78 of rows
// 10-17, the name DarkGray at 45,10 and the lines Black at 45, rows 12-16.
void ExpectPane(const ScreenBuffer& screen, int number) {
  // The text starts at column 45, leaving column 44 as a margin. Each text is followed by a check
  // that the rest of its row is blank up to column 78: after "FERRARI", 7 characters, from column
  // 52. A 34-character line leaves the range 79 to 78, which holds no cell.
  const auto index = static_cast<std::size_t>(number - 1);
  const std::string_view name = PolishNames[index];
  for (int row = 10; row <= 17; ++row) EXPECT_TRUE(BlankCells(screen, row, 44, 44, kLightGray)) << row;
  EXPECT_TRUE(CellsAre(screen, 45, 10, std::string(name), kDarkGray, kLightGray));
  EXPECT_TRUE(BlankCells(screen, 10, 45 + static_cast<int>(name.size()), 78, kLightGray));
  EXPECT_TRUE(BlankCells(screen, 11, 44, 78, kLightGray));
  for (int k = 0; k < 5; ++k) {
    const std::string_view line = PolishDescriptions[index][static_cast<std::size_t>(k)];
    EXPECT_TRUE(CellsAre(screen, 45, 12 + k, std::string(line), kBlack, kLightGray));
    EXPECT_TRUE(BlankCells(screen, 12 + k, 45 + static_cast<int>(line.size()), 78, kLightGray));
  }
  EXPECT_TRUE(BlankCells(screen, 17, 44, 78, kLightGray));
}

TEST_F(Catalogue, EnterOpensThePaneOfTheHighlightedSpecimen) {
  for (int number = 1; number <= 20; ++number) {
    TestConsole console;
    console.SetForeground(kWhite);
    KeyCode LastKey = 0;
    // Specimen n is reached by n - 1 Downs, so the first needs none.
    for (int i = 1; i < number; ++i) console.QueueKeys({0, kScanDown});
    console.QueueKeys({kKeyEnter});
    RunToKeyWait([&] { BrowseCatalogue(console, LastKey, Language::kPolish); });
    SCOPED_TRACE("specimen " + std::to_string(number));
    ExpectPane(console.screen(), number);
    // The list keeps its highlight while the pane is open.
    EXPECT_EQ(HighlightedRows(console.screen()), std::vector<int>{4 + number});
  }
}

TEST_F(Catalogue, ThePaneShowsTheWordsOfTheDescription) {
  // Two Downs lead to specimen 3. The words are written out here, whereas ExpectPane takes them
  // from the tables and would not notice a wrong text in them. Rows 12 and 16 hold the first and
  // the fifth line.
  BrowseToWait({0, kScanDown, 0, kScanDown, kKeyEnter});
  EXPECT_TRUE(CellsAre(screen(), 45, 10, "FERRARI", kDarkGray, kLightGray));
  EXPECT_TRUE(CellsAre(screen(), 45, 12, " Plemnik pochodzi z wyscigow", kBlack, kLightGray));
  EXPECT_TRUE(CellsAre(screen(), 45, 16, " Lubi on gry samochodowe.", kBlack, kLightGray));
  // Columns 79 and 80 keep the banner.
  for (int row = 10; row <= 17; ++row) {
    EXPECT_EQ(screen().At(79, row).background, kBlack) << row;
    EXPECT_EQ(screen().At(80, row).background, kBlack) << row;
  }
}

TEST_F(Catalogue, ALongestLineEndsOnColumn78) {
  const std::string_view line = PolishDescriptions[0][2];
  // The test rests on this length: from column 45, 34 characters end on 45 + 34 - 1 = 78. If the
  // text is changed, the ASSERT says so before the column checks mislead.
  ASSERT_EQ(line.size(), 34U) << "specimen 1 line 3 is the test's 34-character line";
  BrowseToWait({kKeyEnter});
  EXPECT_TRUE(CellsAre(screen(), 45, 14, std::string(line), kBlack, kLightGray));
  // The line's last character has to be visible, or the text would not really reach the pane's
  // edge.
  EXPECT_NE(screen().At(78, 14).glyph, ' ');
  EXPECT_TRUE(BlankCells(screen(), 14, 44, 44, kLightGray));
}

TEST_F(Catalogue, ThePaneWaitsWithoutMovingTheOutputPosition) {
  std::vector<std::pair<int, int>> positions;
  // Notes the output position at each read, the final one that finds no key included. One queued
  // Enter therefore gives two entries: the list's wait and the pane's.
  console_.on_read = [&] { positions.emplace_back(screen().column(), screen().row()); };
  BrowseToWait({kKeyEnter});
  ASSERT_EQ(positions.size(), 2U);
  EXPECT_EQ(positions[0], std::pair(1, 1));
  // The pane leaves the position just after the last character of its fifth line, on row 16, and
  // does not return to the top left as the list does.
  const int line_end = 45 + static_cast<int>(PolishDescriptions[0][4].size());
  EXPECT_EQ(positions[1], std::pair(line_end, 16));
  // The background is already Black again during the wait, although the pane was drawn on
  // LightGray.
  EXPECT_EQ(screen().background(), kBlack);
}

TEST_F(Catalogue, AfterThePaneClosesTheAreaHoldsTheRefillRowsRedOnBlack) {
  BrowseToWait({});
  const ScreenBuffer before = screen();
  // The second run redraws the catalogue from the start, then Enter opens the pane and x closes
  // it, so `before` shows the same screen without a pane ever opened.
  BrowseToWait({kKeyEnter, 'x'});
  for (int k = 0; k < 8; ++k) {
    EXPECT_TRUE(CellsAre(screen(), 44, 10 + k, kRefill[k], kRed, kBlack)) << 10 + k;
  }
  // Rows 10-12 look exactly as before the pane opened.
  for (int row = 10; row <= 12; ++row) {
    for (int column = 44; column <= 78; ++column) {
      const Cell& now = screen().At(column, row);
      const Cell& then = before.At(column, row);
      EXPECT_EQ(now.glyph, then.glyph) << column << "," << row;
      EXPECT_EQ(now.background, kBlack);
      // A space shows no foreground, so its colour may differ from the banner's without any
      // visible change.
      if (now.glyph != ' ') {
        EXPECT_EQ(now.foreground, then.foreground);
      }
    }
  }
  // Further down the refill is out of step with the banner to its left.
  EXPECT_EQ(RowText(screen(), 14, 41, 48), "│  LEMNI");
  EXPECT_EQ(RowText(screen(), 15, 41, 49), "│ PEMNIKI");
  EXPECT_EQ(RowText(screen(), 16, 41, 47), "│PLNIKI");
  EXPECT_EQ(RowText(screen(), 17, 41, 47), "│LEIKI ");
  EXPECT_EQ(HighlightedRows(screen()), std::vector<int>{5});
}

TEST_F(Catalogue, ListPassesLeaveTheRefillAlone) {
  // After x has closed the pane, Down, P and Up lead from specimen 1 over 2 and 3 back to 2, which
  // is row 6. Moving the highlight must not bring the banner back over the refill.
  BrowseToWait({kKeyEnter, 'x', 0, kScanDown, 'P', 0, kScanUp});
  for (int k = 0; k < 8; ++k) {
    EXPECT_TRUE(CellsAre(screen(), 44, 10 + k, kRefill[k], kRed, kBlack)) << 10 + k;
  }
  EXPECT_EQ(HighlightedRows(screen()), std::vector<int>{6});
}

TEST_F(Catalogue, EscInAnOpenPaneLeavesAtOnceWithRedCurrent) {
  BrowseToReturn({0, kScanDown, kKeyEnter, kKeyEsc});
  EXPECT_EQ(last_key_, kKeyEsc);
  // Four codes: the 0 and scan code of Down, Enter and Esc. The one Esc closes the pane and ends
  // the catalogue too, with no further read in the list.
  EXPECT_EQ(console_.keys_read(), 4);
  EXPECT_EQ(screen().foreground(), kRed);
  EXPECT_EQ(screen().background(), kBlack);
  // The refill is 35 characters wide from column 44, so its last row leaves the position at 44 +
  // 35 = 79. Nothing is set back afterwards, unlike after Esc in the list.
  EXPECT_EQ(screen().column(), 79);
  EXPECT_EQ(screen().row(), 17);
  for (int k = 0; k < 8; ++k) {
    EXPECT_TRUE(CellsAre(screen(), 44, 10 + k, kRefill[k], kRed, kBlack)) << 10 + k;
  }
}

struct PaneCloseCase {
  const char* what;
  std::vector<KeyCode> keys;
  int highlighted;
};

TEST_F(Catalogue, KeysThatCloseAPane) {
  // The pane takes one code to close. An arrow's 0 is used up that way, and its scan code goes on
  // to the list, which moves. H and P are single codes, so nothing is left to move with. In the
  // last row Up wraps to 20, and the Down whose 0 closes the pane wraps to 1.
  const PaneCloseCase cases[] = {
      {"Up closes, then moves", {kKeyEnter, 0, kScanUp}, 20},
      {"Down closes, then moves", {kKeyEnter, 0, kScanDown}, 2},
      {"H only closes", {kKeyEnter, 'H'}, 1},
      {"P only closes", {kKeyEnter, 'P'}, 1},
      {"Enter only closes", {kKeyEnter, kKeyEnter}, 1},
      {"F10 closes, its 68 is passed over", {kKeyEnter, 0, 68}, 1},
      {"a letter closes", {kKeyEnter, 'q'}, 1},
      {"Down on 20 in a pane wraps", {0, kScanUp, kKeyEnter, 0, kScanDown}, 1},
  };
  for (const PaneCloseCase& close : cases) {
    TestConsole console;
    console.SetForeground(kWhite);
    KeyCode LastKey = 0;
    for (const KeyCode key : close.keys) console.QueueKeys({key});
    RunToKeyWait([&] { BrowseCatalogue(console, LastKey, Language::kPolish); });
    SCOPED_TRACE(close.what);
    EXPECT_EQ(console.keys_left(), 0U);
    EXPECT_EQ(HighlightedRows(console.screen()), std::vector<int>{4 + close.highlighted});
    for (int k = 0; k < 8; ++k) {
      EXPECT_TRUE(CellsAre(console.screen(), 44, 10 + k, kRefill[k], kRed, kBlack)) << 10 + k;
    }
  }
}

TEST_F(Catalogue, EnterAfterAClosedPaneOpensItAgainForTheSameSpecimen) {
  // Down selects specimen 2; the three Enters open its pane, close it and open it again.
  BrowseToWait({0, kScanDown, kKeyEnter, kKeyEnter, kKeyEnter});
  ExpectPane(screen(), 2);
}

TEST(ShowSpecimen, LeavesRedOnBlackAndTheKeyInLastKey) {
  TestConsole console;
  console.SetForeground(kWhite);
  // On a cleared screen there is no banner, so the refill found afterwards was written by
  // ShowSpecimen itself.
  console.ClearScreen();
  console.QueueKeys({'z'});
  KeyCode LastKey = 0;
  ShowSpecimen(console, LastKey, Language::kPolish, 20);
  EXPECT_EQ(LastKey, 'z');
  EXPECT_EQ(console.screen().foreground(), kRed);
  EXPECT_EQ(console.screen().background(), kBlack);
  for (int k = 0; k < 8; ++k) {
    EXPECT_TRUE(CellsAre(console.screen(), 44, 10 + k, kRefill[k], kRed, kBlack)) << 10 + k;
  }
}

TEST(ShowSpecimen, ANumberOutsideTheCatalogueShowsAnEmptyPane) {
  // The values just below and just above the valid 1 to 20, and the largest the type holds. The
  // pane must still open and wait for a key, without a name or description lines.
  for (const std::uint8_t number : {std::uint8_t{0}, std::uint8_t{21}, std::uint8_t{255}}) {
    TestConsole console;
    console.SetForeground(kWhite);
    console.ClearScreen();
    KeyCode LastKey = 0;
    RunToKeyWait([&] { ShowSpecimen(console, LastKey, Language::kPolish, number); });
    for (int row = 10; row <= 17; ++row) {
      EXPECT_TRUE(BlankCells(console.screen(), row, 44, 78, kLightGray)) << int{number} << " row " << row;
    }
  }
}

}  // namespace
}  // namespace tulvar
