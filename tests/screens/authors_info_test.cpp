// The authors' page: the notes of its first page, row by row with their
// colours, and the menu frame its second page paints back.
#include "screens/authors_info.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "furniture/furniture.h"
#include "tests/support/screen_helpers.h"

namespace tulvar {
namespace {

using testing::BlankCells;
using testing::CellsAre;
using testing::RunToKeyWait;
using testing::TestConsole;

// One text on the page, in 1-based screen coordinates: row and column name the cell of its first
// glyph, and colour is the foreground. The background is not stored because the tests expect Black
// under every note.
struct Note {
  int row;
  int column;
  int colour;
  const char* text;
};

// Headings LightGreen at column 2, paragraph lines Green at column 3.
const Note kNotes[] = {
    {2, 29, kYellow, "UWAGA! PRZECZYTAC UFARZNIE:"},
    {4, 2, kLightGreen, "po pierwsze:"},
    {5, 3, kGreen, "jezeli program zje ci kota, zaplodni babcie, spali dom, wypije wodke z barku"},
    {6, 3, kGreen, "czy popsuje komputer to autorzy nie ponosza za to zadnej odpowiedzialnosci."},
    {7, 2, kLightGreen, "po drugie:"},
    {8, 3, kGreen, "plemniki komputerowe sa juz faktem a nie tylko mistyfikacja. w erze klonowania"},
    {9, 3, kGreen, "stalo sie to juz rutyna a jako, ze my stoimy na strazy ludzkosci to musielismy"},
    {10, 3, kGreen, "podjac dzialania i napisac program antykoncepcyjny. no i chyba sie udalo."},
    {11, 2, kLightGreen, "po trzecie:"},
    {12, 3, kGreen, "wszelkie nazwy,imiona czy inne takie sa calkowicie wymyslone w naszych chorych"},
    {13, 3, kGreen, "usmyslach. wszelkie podobienstfa jak najbardziej prawdziwe, tfu ... falszywe:)"},
    {14, 2, kLightGreen, "po czwarte:"},
    {15, 3, kGreen, "polish scene rulz 4 eva!"},
    {16, 2, kLightGreen, "po piate:"},
    {17, 3, kGreen, "zrobilo to bractwo gumowej rekawicy."},
    {18, 3, kGreen, "pomysl zrodzil sie w 1994 roku w chorej glowie kolesia o ksywie kapturek, a"},
    {19, 3, kGreen, "program skompilowano w 1995 roku. testowal go (i przezyl!) nasz kumpel mysza."},
    {20, 2, kLightGreen, "po szoste:"},
    {21, 3, kGreen, "to wszystko! have good fun and made force be with u :))"},
};

// The menu calls with White on Black.
void SetMenuColours(TestConsole& console) { console.SetForeground(kWhite); }

// No key is queued, so RunToKeyWait stops the page at its first wait, before the second page can
// paint over the notes.
TEST(AuthorsInfo, FirstPageNotesInTheirPlacesAndColours) {
  TestConsole console;
  SetMenuColours(console);
  KeyCode LastKey = 0;
  RunToKeyWait([&] { ShowAuthorsInfo(console, LastKey, Language::kPolish); });
  const ScreenBuffer& screen = console.screen();
  for (const Note& note : kNotes) {
    // Last column the note covers, counted inclusively: row 5 starts in column 3 with 76 glyphs,
    // so it ends in 3 + 76 - 1 = 78 and columns 79-80 must be blank.
    const int end = note.column + static_cast<int>(std::string_view(note.text).size()) - 1;
    EXPECT_TRUE(CellsAre(screen, note.column, note.row, note.text, note.colour, kBlack));
    EXPECT_TRUE(BlankCells(screen, note.row, 1, note.column - 1)) << note.row;
    // A note reaching column 80 has nothing to its right, and the range 81-80 would be empty.
    if (end < 80) {
      EXPECT_TRUE(BlankCells(screen, note.row, end + 1, 80)) << note.row;
    }
  }
  // These are the rows that hold neither a note nor furniture. Notes take rows 2 and 4-21, and the
  // test of the title and the rights line covers rows 1 and 24, so together the tests look at all
  // 25 rows.
  for (const int row : {3, 22, 23, 25}) EXPECT_TRUE(BlankCells(screen, row, 1, 80)) << row;
}

// Checks the table above rather than the screen. The first test compares the page with kNotes, so
// a glyph lost from both the page and the table would pass there; the fixed lengths catch it here.
TEST(AuthorsInfo, TheTextsOfTheirOwnKeepTheirLengths) {
  const std::pair<int, std::size_t> lengths[] = {{5, 76}, {17, 36}, {18, 75}, {19, 77}};
  for (const auto& [row, length] : lengths) {
    for (const Note& note : kNotes) {
      if (note.row == row) {
        EXPECT_EQ(std::string_view(note.text).size(), length) << row;
      }
    }
  }
}

TEST(AuthorsInfo, FirstPageHasTheMainTitleAndTheRightsLineOnly) {
  TestConsole console;
  SetMenuColours(console);
  KeyCode LastKey = 0;
  RunToKeyWait([&] { ShowAuthorsInfo(console, LastKey, Language::kPolish); });
  // A second console receives only the menu frame, in the same White, and serves as the model for
  // row 24.
  TestConsole frame;
  frame.SetForeground(kWhite);
  DrawMenuFrame(frame, Language::kPolish);
  const ScreenBuffer& screen = console.screen();
  // The title is two pieces with a gap: "Tulvar" fills columns 27-32, 33-34 stay blank, and the 23
  // glyphs from column 35 end in 57. The blank ranges below close in on exactly these edges.
  EXPECT_TRUE(CellsAre(screen, 27, 1, "Tulvar", kLightBlue, kBlack));
  EXPECT_TRUE(CellsAre(screen, 35, 1, "Program AntyKoncepcyjny", kGreen, kBlack));
  EXPECT_TRUE(BlankCells(screen, 1, 1, 26));
  EXPECT_TRUE(BlankCells(screen, 1, 33, 34));
  EXPECT_TRUE(BlankCells(screen, 1, 58, 80));
  // Row 24 is the menu frame's rights line, cell for cell.
  for (int column = 1; column <= 80; ++column) {
    EXPECT_TRUE(screen.At(column, 24) == frame.screen().At(column, 24)) << column;
  }
  // Comparing with the frame alone would also pass if both rows were empty, so these lines require
  // a visible LightRed glyph in column 3, with blank margins in 1-2 and 78-80.
  EXPECT_EQ(screen.At(3, 24).foreground, kLightRed);
  EXPECT_NE(screen.At(3, 24).glyph, ' ');
  EXPECT_TRUE(BlankCells(screen, 24, 1, 2));
  EXPECT_TRUE(BlankCells(screen, 24, 78, 80));
  // The whole page stands on Black.
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // ASSERT stops at the first wrong cell; a wrong background could otherwise report up to 2000
      // failures.
      ASSERT_EQ(screen.At(column, row).background, kBlack) << column << "," << row;
    }
  }
}

TEST(AuthorsInfo, TheSecondPageIsTheMenuFrame) {
  TestConsole console;
  SetMenuColours(console);
  // The key has to be queued before the call: it answers the page's only wait, so ShowAuthorsInfo
  // paints the second page and returns without needing RunToKeyWait.
  console.QueueKeys({'x'});
  KeyCode LastKey = 0;
  ShowAuthorsInfo(console, LastKey, Language::kPolish);

  // The notes leave Green current, which the frame's ClearScreen uses.
  TestConsole frame;
  frame.SetForeground(kGreen);
  DrawMenuFrame(frame, Language::kPolish);
  EXPECT_TRUE(console.screen() == frame.screen());
}

TEST(AuthorsInfo, ReturnsLightRedOnBlackWithTheKeyThatClosedIt) {
  // Enter, Esc and 'D' have meanings of their own in the menu; here they must do no more than 'x'
  // does. A fresh console for each key keeps the read count at 1.
  for (const KeyCode key : {KeyCode{'x'}, kKeyEnter, kKeyEsc, KeyCode{'D'}}) {
    TestConsole console;
    SetMenuColours(console);
    console.QueueKeys({key});
    KeyCode LastKey = 0;
    ShowAuthorsInfo(console, LastKey, Language::kPolish);  // returns, never ends the program
    EXPECT_EQ(LastKey, key);
    EXPECT_EQ(console.keys_read(), 1);
    // The page leaves LightRed, not the White it was called with, so a caller that goes on drawing
    // has to set its colours again.
    EXPECT_EQ(console.screen().foreground(), kLightRed) << int{key};
    EXPECT_EQ(console.screen().background(), kBlack) << int{key};
  }
}

// An extended key arrives as two bytes, 0 and then a scan code. The page reads one byte only, so
// F10 closes it with LastKey 0 and the scan code stays queued for whoever reads next.
TEST(AuthorsInfo, AnExtendedKeyLeavesItsSecondByteForTheMenu) {
  TestConsole console;
  SetMenuColours(console);
  console.QueueKeys({0, kScanF10});
  // Starts at 99 so that the 0 expected below can only come from the page's own read.
  KeyCode LastKey = 99;
  ShowAuthorsInfo(console, LastKey, Language::kPolish);
  EXPECT_EQ(LastKey, 0);
  EXPECT_EQ(console.keys_left(), 1U);
}

}  // namespace
}  // namespace tulvar
