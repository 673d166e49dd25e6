// The configuration page: its table over the banner, the pause before the
// first key, the warning after it, and the return on the second key.
#include "screens/configuration.h"

#include <gtest/gtest.h>

#include <vector>

#include "furniture/furniture.h"
#include "tests/support/screen_helpers.h"

namespace tulvar {
namespace {

using testing::BlankCells;
using testing::CellsAre;
using testing::RowText;
using testing::RunToKeyWait;
using testing::TestConsole;

// Rows 10-20 from column 10.
const char* const kTable[] = {
    " SZUKANIE:           │ DOSTEPNE RODZAJE TORTUR :             ",    // 10
    "                     │                                       ",    // 11
    " Dokladne    [x]     │ Grzebanie norzem pod paznokciami [x]  ",    // 12
    " Niedokladne [ ]     │ Wydlubywanie oczu                [x]  ",    // 13
    " Niechlujne  [ ]     │ Urywanie ogona (tego malego)     [x]  ",    // 14
    "                     │ Szturchanie pingwina             [x]  ",    // 15
    " ZABIJANIE PLEMNIKA: │ Krecenie worow                   [x]  ",    // 16
    "                     │ Robienie \"kiblonurka\"            [x]  ",  // 17
    " Powolne     [ ]     │ Smyranie piorem                  [x]  ",    // 18
    " Szybkie     [ ]     │                                       ",    // 19
    " Tortury     [x]     │                                       ",    // 20
};
// Exactly 61 glyphs, the width of a table row, so that it covers columns 10-70 of row 15 and
// leaves nothing of the old text at either end.
const char* const kWarning = "  UWAGA! Konfiguracja sie popsula. Nacisnij cos, np.Enter!   ";
// A blank stretch as wide as the table: from column 10 it ends in 10 + 61 - 1 = 70.
const std::string kBlank61(61, ' ');

// GoogleTest builds a new fixture for every test, so the key queue, pauses and screen start afresh
// each time.
class Configuration : public ::testing::Test {
 protected:
  // The menu calls with White on Black.
  void SetUp() override { console_.SetForeground(kWhite); }
  // Runs the page until it asks for a key that is not queued. With no key queued that is the first
  // wait, with the table whole; with one key queued it is the second wait, with the warning shown.
  void RunToWait() {
    RunToKeyWait([&] { ShowConfiguration(console_, last_key_, Language::kPolish); });
  }
  const ScreenBuffer& screen() const { return console_.screen(); }

  TestConsole console_;
  KeyCode last_key_ = 0;
};

TEST_F(Configuration, TableBlackOnLightGrayOverTheBanner) {
  RunToWait();
  // Index i of kTable belongs to screen row 10 + i, so the eleven entries cover rows 10-20.
  for (int i = 0; i < 11; ++i) {
    EXPECT_TRUE(CellsAre(screen(), 10, 10 + i, kTable[i], kBlack, kLightGray)) << 10 + i;
    // The banner goes on at both sides of the table.
    EXPECT_EQ(screen().At(9, 10 + i).background, kBlack) << 10 + i;
    // The table ends in column 70, so 9 and 71 are the nearest cells outside it; LightGray there
    // would mean a row was drawn too wide or shifted.
    EXPECT_EQ(screen().At(71, 10 + i).background, kBlack) << 10 + i;
  }
  // Fixed positions worked out apart from the loop: the divider follows 21 cells, so it stands in
  // column 10 + 21 = 31, and the first box follows 13 cells, so it starts in column 23.
  EXPECT_EQ(RowText(screen(), 12, 31, 31), "│");
  EXPECT_EQ(RowText(screen(), 12, 66, 68), "[x]");
  EXPECT_EQ(RowText(screen(), 12, 23, 25), "[x]");
  // Row 10's banner begins at column 7 and shows left of the table.
  EXPECT_TRUE(CellsAre(screen(), 7, 10, "PLE", kRed, kBlack));
  EXPECT_TRUE(CellsAre(screen(), 71, 12, "I PRECZ!", kRed, kBlack));
}

TEST_F(Configuration, FurnitureWithoutHintOrRightsLine) {
  RunToWait();
  // One word in two colours: nine LightBlue glyphs fill columns 26-34, and the Green part
  // continues in column 35 without a gap.
  EXPECT_TRUE(CellsAre(screen(), 26, 1, "Konfigura", kLightBlue, kBlack));
  EXPECT_TRUE(CellsAre(screen(), 35, 1, "cja programu.", kGreen, kBlack));
  EXPECT_TRUE(CellsAre(screen(), 1, 3, "Licencja : ", kYellow, kBlack));
  EXPECT_EQ(screen().At(80, 3).background, kLightGray);
  EXPECT_TRUE(CellsAre(screen(), 1, 2, "═", kBrown, kBlack));
  EXPECT_TRUE(CellsAre(screen(), 80, 4, "═", kBrown, kBlack));
  EXPECT_TRUE(CellsAre(screen(), 2, 5, "PLEMNIKI PRECZ!", kRed, kBlack));
  EXPECT_TRUE(CellsAre(screen(), 5, 23, "PLEMNIKI PRECZ!", kRed, kBlack));
  // Rows 24 and 25 are where the menu frame has its rights line and its F10 hint; this page must
  // leave both empty.
  EXPECT_TRUE(BlankCells(screen(), 24, 1, 80));
  EXPECT_TRUE(BlankCells(screen(), 25, 1, 80));
}

TEST_F(Configuration, Pauses100MsBeforeTheFirstRead) {
  std::vector<std::vector<int>> pauses_at_reads;
  // The hook notes the pauses made so far at every read. It also runs for the read that finds no
  // key, which is why one queued key gives two entries.
  console_.on_read = [&] { pauses_at_reads.push_back(console_.pauses()); };
  console_.QueueKeys({'a'});
  RunToWait();
  // ASSERT, because the lines below index both entries.
  ASSERT_EQ(pauses_at_reads.size(), 2U);
  EXPECT_EQ(pauses_at_reads[0], std::vector<int>{100});
  EXPECT_EQ(pauses_at_reads[1], std::vector<int>{100}) << "no pause before the second read";
}

TEST_F(Configuration, AtTheFirstWaitTheTableIsWholeAndThePositionUntouched) {
  std::vector<ScreenBuffer> at_reads;
  // Copies the whole screen at each read, since the page goes on changing the live one after the
  // first key.
  console_.on_read = [&] { at_reads.push_back(screen()); };
  console_.QueueKeys({'a'});
  RunToWait();
  ASSERT_EQ(at_reads.size(), 2U);
  const ScreenBuffer& first = at_reads[0];
  for (int i = 0; i < 11; ++i) {
    EXPECT_TRUE(CellsAre(first, 10, 10 + i, kTable[i], kBlack, kLightGray)) << 10 + i;
  }
  // The position is where the last table row left it: 61 glyphs from column 10 of row 20 end in
  // column 70, so the next cell is 71. Only the second wait is made from column 1, row 1.
  EXPECT_EQ(first.column(), 71);
  EXPECT_EQ(first.row(), 20);
  // Between the two waits only the warning rows change.
  const ScreenBuffer& second = at_reads[1];
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // Skips just the block the warning replaces; any other cell that differs between the two
      // waits fails.
      if (row >= 14 && row <= 16 && column >= 10 && column <= 70) continue;
      ASSERT_TRUE(first.At(column, row) == second.At(column, row)) << column << "," << row;
    }
  }
}

TEST_F(Configuration, TheFirstKeyBreaksTheMiddleOfTheTable) {
  console_.QueueKeys({'a'});
  RunToWait();
  // The key's value is kept for the caller, though it does not influence what is drawn.
  EXPECT_EQ(last_key_, 'a');
  EXPECT_TRUE(CellsAre(screen(), 10, 14, kBlank61, kBlack, kLightGray));
  EXPECT_TRUE(CellsAre(screen(), 10, 15, kWarning, kBlack, kLightGray));
  EXPECT_TRUE(CellsAre(screen(), 10, 16, kBlank61, kBlack, kLightGray));
  for (const int row : {10, 11, 12, 13, 17, 18, 19, 20}) {
    EXPECT_TRUE(CellsAre(screen(), 10, row, kTable[row - 10], kBlack, kLightGray)) << row;
  }
  // The warning is drawn on LightGray, but the page waits with Black set again and the position at
  // the top left corner.
  EXPECT_EQ(screen().background(), kBlack);
  EXPECT_EQ(screen().column(), 1);
  EXPECT_EQ(screen().row(), 1);
}

TEST_F(Configuration, AKeyDuringThePauseAnswersTheFirstWait) {
  // The key arrives 50 ms into the 100 ms pause. It must stay queued: if the pause dropped it, the
  // page would still stand at the first wait, without the warning.
  console_.QueueKeysAt(50, {'k'});
  RunToWait();
  EXPECT_EQ(last_key_, 'k');
  EXPECT_TRUE(CellsAre(screen(), 10, 15, kWarning, kBlack, kLightGray));
}

// Two key bytes, one for each wait. An extended key fills both by itself, as its 0 answers the
// first wait and its scan code the second.
struct ReturnCase {
  const char* what;
  std::vector<KeyCode> keys;
};

TEST_F(Configuration, TheSecondKeyReturnsWhateverBothKeysAre) {
  const ReturnCase cases[] = {
      {"two letters", {'a', 'b'}},
      {"Esc twice", {kKeyEsc, kKeyEsc}},
      {"Enter twice", {kKeyEnter, kKeyEnter}},
      {"Up: its second byte answers the second wait", {0, kScanUp}},
      {"F10", {0, kScanF10}},
  };
  for (const ReturnCase& run : cases) {
    // A console for each case, so the fixture's SetUp does not apply and White is set by hand.
    TestConsole console;
    console.SetForeground(kWhite);
    KeyCode LastKey = 0;
    for (const KeyCode key : run.keys) console.QueueKeys({key});
    ShowConfiguration(console, LastKey, Language::kPolish);  // returns, never ends the program
    SCOPED_TRACE(run.what);
    EXPECT_EQ(console.keys_left(), 0U);
    EXPECT_EQ(console.keys_read(), 2);
    // Each read overwrites LastKey, so the caller sees the second byte only: for F10 that is
    // kScanF10, not 0.
    EXPECT_EQ(LastKey, run.keys.back());
    // The page returns with Black on Black set, so text printed before the caller chooses new
    // colours would be invisible.
    EXPECT_EQ(console.screen().foreground(), kBlack);
    EXPECT_EQ(console.screen().background(), kBlack);
    EXPECT_EQ(console.screen().column(), 1);
    EXPECT_EQ(console.screen().row(), 1);
    // Nothing is cleared on the way out: the warning and the rest of the table are still on the
    // screen for the caller to replace.
    EXPECT_TRUE(CellsAre(console.screen(), 10, 15, kWarning, kBlack, kLightGray));
    EXPECT_TRUE(CellsAre(console.screen(), 10, 12, kTable[2], kBlack, kLightGray));
  }
}

}  // namespace
}  // namespace tulvar
