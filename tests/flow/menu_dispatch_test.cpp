// The main menu's dispatch into the side screens and the catalogue, and what
// it does with the key that closed them.
#include "flow/menu_dispatch.h"

#include <gtest/gtest.h>

#include <string>

#include "furniture/furniture.h"
#include "tests/support/menu_highlight.h"
#include "tests/support/screen_helpers.h"

namespace tulvar {
namespace {

using testing::CellsAre;
using testing::HighlightedMenuItem;
using testing::RowText;
using testing::RunToKeyWait;
using testing::TestConsole;

// Columns 21-56 of row 9 hold either this title or part of the banner's slogan, so the title tells
// a full redraw from one that left the banner there.
bool MenuTitleShown(const ScreenBuffer& screen) {
  return static_cast<bool>(
      CellsAre(screen, 21, 9, "           MENU PROGRAMU            ", kDarkGray, kLightGray));
}

// Row 9 of the banner: the slogan starts at column 6, so columns 21-56 show
// its characters 16-51.
std::string BannerOnRow9() { return std::string(InLanguage(BannerSlogan, Language::kPolish).substr(15, 36)); }

class MenuDispatch : public ::testing::Test {
 protected:
  // Suits tests that end with the menu or a side screen waiting for a key. Where the menu returns
  // to its caller, the test calls RunMainMenu itself.
  void Run() {
    console_.SetForeground(kWhite);
    RunToKeyWait([&] { RunMainMenu(console_, last_key_, Language::kPolish); });
  }
  const ScreenBuffer& screen() const { return console_.screen(); }
  TestConsole console_;
  KeyCode last_key_ = 0;
};

// Down moves from item 1 to 2 and Enter opens the configuration, whose waits take 'a' and 'b'.
// With the 0 before Down that makes 5 codes.
TEST_F(MenuDispatch, ConfigurationTakesTwoKeysThenTheMenuIsRedrawnInFull) {
  console_.QueueKeys({0, kScanDown, kKeyEnter, 'a', 'b'});
  Run();
  EXPECT_TRUE(MenuTitleShown(screen()));
  EXPECT_EQ(HighlightedMenuItem(screen()), 1);
  EXPECT_EQ(console_.keys_read(), 5);
}

// An extended key arrives as two codes, a 0 and a scan code, so a single press answers both waits.
TEST_F(MenuDispatch, ConfigurationAnsweredByOneExtendedKeyReturnsAtOnce) {
  console_.QueueKeys({0, kScanDown, kKeyEnter, 0, kScanUp});
  Run();
  EXPECT_TRUE(MenuTitleShown(screen()));
  EXPECT_EQ(HighlightedMenuItem(screen()), 1) << "the Up was used by the configuration's second wait";
}

// Two Ups wrap from item 1 through 4 to 3. The closing Down then counts from item 1 again; from a
// kept item 3 it would reach 4.
TEST_F(MenuDispatch, SpecialOptionsLeftWithDownHighlightsItem2) {
  console_.QueueKeys({0, kScanUp, 0, kScanUp, kKeyEnter, 0, kScanDown});
  Run();
  EXPECT_TRUE(MenuTitleShown(screen()));
  EXPECT_EQ(HighlightedMenuItem(screen()), 2);
}

// 'P' is code 80, Down's scan code, and moves the highlight as Down does. Esc in the menu itself
// would end the program, hence the exit code check.
TEST_F(MenuDispatch, SpecialOptionsEscOnlyReturns) {
  console_.QueueKeys({'P', 'P', kKeyEnter, kKeyEsc});
  Run();
  EXPECT_FALSE(console_.exit_code().has_value());
  EXPECT_EQ(HighlightedMenuItem(screen()), 1);
}

// No full redraw follows this page: the slogan stands on row 9 and the highlight stays on item 3.
TEST_F(MenuDispatch, AuthorsPageClosedByAnotherKeyKeepsTheSelectionAndLosesTheTitle) {
  console_.QueueKeys({'P', 'P', 0, kScanF10, 'x'});
  Run();
  EXPECT_EQ(HighlightedMenuItem(screen()), 3);
  EXPECT_TRUE(CellsAre(screen(), 21, 9, BannerOnRow9(), kRed, kBlack));
  EXPECT_TRUE(
      CellsAre(screen(), 18, 25, " Klawisz F10 - dodatkowe informacje od autorow ", kBlack, kLightGray));
  EXPECT_EQ(last_key_, 'x');
}

// 'D' is code 68, F10's scan code, so it opens the page too.
TEST_F(MenuDispatch, AuthorsPageClosedByEscOnlyBringsTheItemsBack) {
  console_.QueueKeys({'D', kKeyEsc});
  Run();
  EXPECT_FALSE(console_.exit_code().has_value());
  EXPECT_EQ(HighlightedMenuItem(screen()), 1);
  EXPECT_TRUE(CellsAre(screen(), 21, 9, BannerOnRow9(), kRed, kBlack));
}

// One Enter both closes the page and chooses item 1. The colours are those the menu frame leaves
// behind.
TEST_F(MenuDispatch, AuthorsPageClosedByEnterWithItem1ReturnsForTheScanAtOnce) {
  console_.QueueKeys({0, kScanF10, kKeyEnter});
  console_.SetForeground(kWhite);
  RunMainMenu(console_, last_key_, Language::kPolish);  // returns: the scan was chosen
  EXPECT_EQ(last_key_, kKeyEnter);
  EXPECT_EQ(screen().foreground(), kLightRed);
  EXPECT_EQ(screen().background(), kBlack);
  EXPECT_EQ(console_.keys_left(), 0U);
}

TEST_F(MenuDispatch, AuthorsPageClosedByEnterActsOnTheSelectedItem) {
  // Item 3 selected: Enter on the authors' page opens the special options.
  console_.QueueKeys({'P', 'P', 'D', kKeyEnter});
  Run();
  EXPECT_TRUE(CellsAre(screen(), 22, 11, "     Nie wygladasz na 18 lat !!    ", kBlack, kLightGray));
}

TEST_F(MenuDispatch, AuthorsPageClosedByF10OpensItAgain) {
  console_.QueueKeys({0, kScanF10, 0, kScanF10});
  Run();
  // Waiting on the authors' first page again: its heading on row 2.
  EXPECT_TRUE(CellsAre(screen(), 29, 2, "UWAGA! PRZECZYTAC UFARZNIE:", kYellow, kBlack));
}

// 'H' is code 72, Up's scan code, and wraps from item 1 to item 4, the catalogue. The second 'H'
// gets there only because the highlight is back on item 1.
TEST_F(MenuDispatch, CatalogueStartsAtSpecimen1OnEveryVisit) {
  console_.QueueKeys({'H', kKeyEnter, 'P', 'P', 'P', kKeyEsc, 'H', kKeyEnter});
  Run();
  // The second visit: specimen 1 highlighted on row 5.
  EXPECT_TRUE(CellsAre(screen(), 1, 5, "BMW", kBlack, kLightGray));
  // A highlight kept from the first visit would stand here, three Downs below row 5.
  EXPECT_EQ(screen().At(1, 8).background, kBlack);
}

TEST_F(MenuDispatch, CatalogueLeftFromAPaneRedrawsTheMenu) {
  // The second Enter opens a pane; one Esc then leaves both the pane and the catalogue.
  console_.QueueKeys({'H', kKeyEnter, kKeyEnter, kKeyEsc});
  Run();
  EXPECT_TRUE(MenuTitleShown(screen()));
  EXPECT_EQ(HighlightedMenuItem(screen()), 1);
  for (int row = 10; row <= 17; ++row) {
    EXPECT_NE(screen().At(60, row).background, kLightGray) << "no pane left on row " << row;
  }
}

}  // namespace
}  // namespace tulvar
