// The special options page: its box over the banner and the one key that ends it.
#include "screens/special_options.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/screen_helpers.h"

namespace tulvar {
namespace {

using testing::BlankCells;
using testing::CellsAre;
using testing::RunToKeyWait;
using testing::TestConsole;

// Rows 10-14 from column 22.
const char* const kBox[] = {
    "- UWAGA! -                        -",  // 10
    "     Nie wygladasz na 18 lat !!    ",  // 11
    "       Pogadamy z pare lat !!      ",  // 12
    "          Nacisnij cos....         ",  // 13
    "-                                 -",  // 14
};

TEST(SpecialOptions, BoxBlackOnLightGrayOverTheBanner) {
  TestConsole console;
  // White is set first, so any black found later has to come from the page and not from the colour
  // it was entered with.
  console.SetForeground(kWhite);
  KeyCode LastKey = 0;
  // No key is queued, so the page stops at its key wait and the screen holds what a user sees
  // before pressing anything.
  RunToKeyWait([&] { ShowSpecialOptions(console, LastKey, Language::kPolish); });
  const ScreenBuffer& screen = console.screen();
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(CellsAre(screen, 22, 10 + i, kBox[i], kBlack, kLightGray)) << 10 + i;
    // Each string of kBox is 35 characters, so the box covers columns 22 to 56; columns 21 and 57
    // are its neighbours and must have kept the black background.
    EXPECT_EQ(screen.At(21, 10 + i).background, kBlack) << 10 + i;
    EXPECT_EQ(screen.At(57, 10 + i).background, kBlack) << 10 + i;
  }
  // Row 10's banner from column 7: "PLEMNIKI PRECZ!" and on, cut by the box.
  EXPECT_TRUE(CellsAre(screen, 7, 10, "PLEMNIKI PRECZ!", kRed, kBlack));
  // The "!" in column 57 is the tail of a copy of the banner text that would start in column 43,
  // under the box (43 + 14 = 57).
  EXPECT_TRUE(CellsAre(screen, 57, 10, "!    PLEMNIKI PRECZ!", kRed, kBlack));
  EXPECT_EQ(screen.background(), kBlack);
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(screen.row(), 1);
}

TEST(SpecialOptions, FurnitureWithoutHintOrRightsLine) {
  TestConsole console;
  console.SetForeground(kWhite);
  KeyCode LastKey = 0;
  RunToKeyWait([&] { ShowSpecialOptions(console, LastKey, Language::kPolish); });
  const ScreenBuffer& screen = console.screen();
  EXPECT_TRUE(CellsAre(screen, 27, 1, "Opcje sp", kLightBlue, kBlack));
  // The colour changes inside the word: eight blue characters fill columns 27 to 34 and fifteen
  // green ones columns 35 to 49, which is why the blank stretch is checked from column 50.
  EXPECT_TRUE(CellsAre(screen, 35, 1, "ecjalne Tulvar.", kGreen, kBlack));
  EXPECT_TRUE(BlankCells(screen, 1, 50, 80));
  EXPECT_TRUE(CellsAre(screen, 1, 3, "Licencja : ", kYellow, kBlack));
  EXPECT_TRUE(CellsAre(screen, 1, 4, "═", kBrown, kBlack));
  EXPECT_TRUE(BlankCells(screen, 24, 1, 80));
  EXPECT_TRUE(BlankCells(screen, 25, 1, 80));
}

TEST(SpecialOptions, AnyKeyReturnsBlackOnBlack) {
  for (const KeyCode key : {KeyCode{'x'}, kKeyEsc, kKeyEnter, KeyCode{' '}, KeyCode{232}}) {
    TestConsole console;
    console.SetForeground(kWhite);
    // One key and no more: a page that asked for a second would find the queue empty.
    console.QueueKeys({key});
    KeyCode LastKey = 0;
    ShowSpecialOptions(console, LastKey, Language::kPolish);  // returns, never ends the program
    EXPECT_EQ(LastKey, key);
    EXPECT_EQ(console.keys_read(), 1) << int{key};
    EXPECT_EQ(console.screen().foreground(), kBlack) << int{key};
    EXPECT_EQ(console.screen().background(), kBlack) << int{key};
    EXPECT_EQ(console.screen().column(), 1);
    EXPECT_EQ(console.screen().row(), 1);
    // The box's text is still there after the return, so clearing the screen is left to whatever
    // runs next.
    EXPECT_TRUE(CellsAre(console.screen(), 22, 11, kBox[1], kBlack, kLightGray));
  }
}

TEST(SpecialOptions, AnExtendedKeyLeavesItsSecondByteQueued) {
  TestConsole console;
  console.SetForeground(kWhite);
  console.QueueKeys({0, kScanDown});
  // Starts at a value other than 0, so the 0 expected below proves that the page stored the first
  // byte.
  KeyCode LastKey = 99;
  ShowSpecialOptions(console, LastKey, Language::kPolish);
  EXPECT_EQ(LastKey, 0);
  EXPECT_EQ(console.keys_left(), 1U);
  // The scan code goes to the next reader as a code of its own; a caller that reads keys after
  // this page has to expect it.
  EXPECT_EQ(console.ReadKeyCode(), kScanDown);
}

}  // namespace
}  // namespace tulvar
