// The main menu on the tests' console: its box over the frame, the
// highlight and its wrap-around, the keys it accepts and ignores, Esc's
// farewell and the return on the first item. What the other items open is
// tested with the menu's dispatch (tests/flow/menu_dispatch_test.cpp).
#include "screens/main_menu.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/list_selection.h"
#include "flow/program.h"
#include "tests/support/screen_helpers.h"

namespace tulvar {
namespace {

using testing::BlankCells;
using testing::CellsAre;
using testing::TestConsole;

// 36 glyphs, like the items below, so from column 21 the box ends in column 56.
constexpr std::string_view kTitle = "           MENU PROGRAMU            ";

// The two looks of an item. They differ only in the last glyph, │ or ║, so a row that changed
// colour but kept its old border is caught.
struct ItemForms {
  std::string_view plain;
  std::string_view highlighted;
};

constexpr ItemForms kItems[] = {
    {" Poszukiwania plemnikow w pamieci  │", " Poszukiwania plemnikow w pamieci  ║"},
    {" Konfiguracja poszukiwan           │", " Konfiguracja poszukiwan           ║"},
    {" Opcje specjalne (tylko od lat 18) │", " Opcje specjalne (tylko od lat 18) ║"},
    {" Opisy niektorych plemnikow        │", " Opisy niektorych plemnikow        ║"},
};

// The gaps are not all alike: three spaces after the first and second slogan, four after the
// third. Offsets into this string therefore cannot be worked out from a fixed period.
constexpr std::string_view kSlogan =
    "PLEMNIKI PRECZ!   PLEMNIKI PRECZ!   PLEMNIKI PRECZ!    PLEMNIKI PRECZ! ";

// Where the banner's slogan starts on rows 9-13 of the frame.
int SloganColumn(int row) {
  // Indexed by row - 9, so only rows 9-13 may be asked for. Each row starts one column further
  // right, except that row 13 repeats row 12's column 9.
  const int columns[] = {6, 7, 8, 9, 9};
  return columns[row - 9];
}

// Item k on row 9 + k: White on Black, the selected one Black on LightGray
// with ║ at its right end.
::testing::AssertionResult ItemRowsShow(const ScreenBuffer& screen, int selected) {
  // Items are numbered from 1 as on the screen, hence kItems[k - 1]. The first item that does not
  // match ends the loop, and its number goes into the message.
  for (int k = 1; k <= 4; ++k) {
    const ItemForms& item = kItems[k - 1];
    const auto result = k == selected ? CellsAre(screen, 21, 9 + k, item.highlighted, kBlack, kLightGray)
                                      : CellsAre(screen, 21, 9 + k, item.plain, kWhite, kBlack);
    if (!result) return ::testing::AssertionFailure() << "item " << k << ": " << result.message();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult MenuShows(const ScreenBuffer& screen, int selected) {
  // Adds the title to the check of the items. Tests that come back from the authors' page call
  // ItemRowsShow instead, since the menu does not draw its title again there.
  const auto title = CellsAre(screen, 21, 9, kTitle, kDarkGray, kLightGray);
  if (!title) return ::testing::AssertionFailure() << "title: " << title.message();
  return ItemRowsShow(screen, selected);
}

// A console as the intro leaves it, with `keys` queued.
class Menu : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cursor is hidden before the menu starts, so the tests can tell that the menu keeps it
    // hidden and that Esc brings it back.
    HideCursor(console_);
    console_.SetForeground(kYellow);
    console_.SetBackground(kBlack);
  }
  // Runs the menu until it waits for a key the script lacks.
  void RunUntilKeyWait(const std::vector<KeyCode>& keys) {
    // The whole script is queued first, because the menu starts reading as soon as it runs. When
    // the keys are used up, the next read ends the run with the menu waiting.
    for (const KeyCode key : keys) console_.QueueKeys({key});
    testing::RunToKeyWait([&] { SelectMenuItem(console_, last_key_, Language::kPolish); });
  }
  const ScreenBuffer& screen() const { return console_.screen(); }

  TestConsole console_;
  KeyCode last_key_ = 0;
};

TEST_F(Menu, DrawsTitleAndFourItemsOverTheFrameWithTheFirstHighlighted) {
  RunUntilKeyWait({});
  EXPECT_TRUE(MenuShows(screen(), 1));
  EXPECT_TRUE(CellsAre(screen(), 27, 1, "Tulvar", kLightBlue, kBlack));
  EXPECT_TRUE(
      CellsAre(screen(), 18, 25, " Klawisz F10 - dodatkowe informacje od autorow ", kBlack, kLightGray));
  // The box covers columns 21-56 only; the banner shows on either side.
  for (int row = 9; row <= 13; ++row) {
    for (const int column : {20, 57}) {
      // Turns a screen column into an offset in the slogan: on row 9 column 20 gives 20 - 6 = 14,
      // the exclamation mark of the first slogan.
      const char glyph = kSlogan[static_cast<std::size_t>(column - SloganColumn(row))];
      EXPECT_TRUE(CellsAre(screen(), column, row, std::string(1, glyph), kRed, kBlack)) << row;
    }
  }
  // Waiting: White on Black at column 1, row 1.
  EXPECT_EQ(screen().foreground(), kWhite);
  EXPECT_EQ(screen().background(), kBlack);
  EXPECT_EQ(screen().column(), 1);
  EXPECT_EQ(screen().row(), 1);
  EXPECT_FALSE(screen().CursorVisible());
}

TEST_F(Menu, ClearsOnTheBlackTheIntroLeft) {
  console_.SetBackground(kBlack);
  console_.PutText("left over");
  RunUntilKeyWait({});
  // Stops at column 26 because the frame's title begins in 27.
  EXPECT_TRUE(BlankCells(screen(), 1, 1, 26, kBlack));
}

// A script of key bytes and the item, 1-4, that must be highlighted once they have all been read.
struct SelectionCase {
  const char* name;
  std::vector<KeyCode> keys;
  int selected;
};
// GoogleTest finds this overload through the type's namespace and prints the case's name in place
// of its raw contents.
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

// Menu already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MenuSelectionKeys : public Menu, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(MenuSelectionKeys, HighlightFollowsTheKeys) {
  RunUntilKeyWait(GetParam().keys);
  EXPECT_TRUE(MenuShows(screen(), GetParam().selected));
  EXPECT_EQ(console_.keys_left(), 0u);
}

// Joins key presses into one flat script. Each inner list is a press, two bytes such as {0, 80}
// for an arrow or one for a letter, which keeps the cases readable.
std::vector<KeyCode> KeySequence(std::initializer_list<std::initializer_list<KeyCode>> groups) {
  std::vector<KeyCode> keys;
  for (const auto& group : groups) keys.insert(keys.end(), group.begin(), group.end());
  return keys;
}

// 'P' is 80 and 'H' is 72, the same numbers as the second bytes of Down and Up, so the capitals
// move the highlight while 'p' and 'h' do not. The mixed case goes from 1 to 2, 3, 2 and 3. Most
// cases of ignored keys end with a real Down, which shows that the menu still answers.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuSelectionKeys,
    ::testing::Values(
        SelectionCase{"NoKey", {}, 1}, SelectionCase{"Down", KeySequence({{0, 80}}), 2},
        SelectionCase{"DownTwice", KeySequence({{0, 80}, {0, 80}}), 3},
        SelectionCase{"DownThrice", KeySequence({{0, 80}, {0, 80}, {0, 80}}), 4},
        SelectionCase{"DownFromTheLastWrapsToTheFirst", KeySequence({{0, 80}, {0, 80}, {0, 80}, {0, 80}}), 1},
        SelectionCase{"UpFromTheFirstWrapsToTheLast", KeySequence({{0, 72}}), 4},
        SelectionCase{"UpTwice", KeySequence({{0, 72}, {0, 72}}), 3},
        SelectionCase{"UpAroundToTheFirst", KeySequence({{0, 72}, {0, 72}, {0, 72}, {0, 72}}), 1},
        SelectionCase{"DownThenUp", KeySequence({{0, 80}, {0, 80}, {0, 72}}), 2},
        SelectionCase{"WrapDownThenWrapBackUp", KeySequence({{0, 80}, {0, 80}, {0, 80}, {0, 80}, {0, 72}}),
                      4},
        SelectionCase{"CapitalPActsAsDown", KeySequence({{'P'}}), 2},
        SelectionCase{"CapitalHActsAsUp", KeySequence({{'H'}}), 4},
        SelectionCase{"CapitalLettersMixWithArrows", KeySequence({{'P'}, {0, 80}, {'H'}, {'P'}}), 3},
        SelectionCase{"SmallPIsIgnored", KeySequence({{'p'}}), 1},
        SelectionCase{"SmallHIsIgnored", KeySequence({{'h'}, {0, 80}}), 2},
        SelectionCase{"SmallDIsIgnored", KeySequence({{'d'}, {0, 80}}), 2},
        SelectionCase{"OtherCodesAreIgnored", KeySequence({{9, 32, 8, 10, '1', 'x', 'T', 232, 255}, {0, 80}}),
                      2}),
    [](const ::testing::TestParamInfo<SelectionCase>& param_info) {
      // GoogleTest accepts only letters, digits and underscores in these names and wants them
      // unique, so the names of the cases must follow suit.
      return std::string(param_info.param.name);
    });

// The parameter is the second byte of an extended key; the test puts the 0 before it.
class MenuIgnoredExtendedKey : public Menu, public ::testing::WithParamInterface<KeyCode> {};

// Neither byte of Left, Right, Home, End, PgUp, PgDn or F1-F9 does
// anything: the screen is as it was before, the selection kept.
TEST_P(MenuIgnoredExtendedKey, LeavesTheScreenAsItWas) {
  // The model is a menu that got only the Down. It is not the fixture's console, so the cursor and
  // the colour are prepared by hand as SetUp does.
  TestConsole reference;
  HideCursor(reference);
  reference.SetForeground(kYellow);
  reference.QueueKeys({0, kScanDown});
  KeyCode reference_key = 0;
  testing::RunToKeyWait([&] { SelectMenuItem(reference, reference_key, Language::kPolish); });

  // Down comes first so that the selection is 2; a key that wrongly reset the menu to its first
  // item would then be seen.
  RunUntilKeyWait({0, kScanDown, 0, GetParam()});
  EXPECT_EQ(console_.keys_left(), 0u);
  EXPECT_TRUE(MenuShows(screen(), 2));
  EXPECT_TRUE(screen() == reference.screen());
}

// 72 and 80 are left out as Up and Down, and the function keys stop at 67 because 68 is F10.
INSTANTIATE_TEST_SUITE_P(Keys, MenuIgnoredExtendedKey,
                         ::testing::Values(75, 77, 71, 79, 73, 81,               // arrows, Home ... PgDn
                                           59, 60, 61, 62, 63, 64, 65, 66, 67),  // F1-F9
                         [](const ::testing::TestParamInfo<KeyCode>& param_info) {
                           return "Scan" + std::to_string(param_info.param);
                         });

// F10 opens the authors' page, and the key that closes it comes back to the
// menu, which draws only its items again.
TEST_F(Menu, F10ClosedByAnotherKeyKeepsTheSelection) {
  // Two Downs select item 3, F10 opens the page, and 'x' is read by that page, not by the menu.
  RunUntilKeyWait({0, kScanDown, 0, kScanDown, 0, kScanF10, 'x'});
  EXPECT_TRUE(ItemRowsShow(screen(), 3));
  // The authors' page returns in LightRed, so the menu has to set White again before it draws its
  // items.
  EXPECT_EQ(screen().foreground(), kWhite);
  EXPECT_EQ(screen().background(), kBlack);
}

// 'D' is 68, the number of F10's second byte, so the menu treats the two alike.
TEST_F(Menu, CapitalDActsAsF10) {
  RunUntilKeyWait({0, kScanDown, 'D', 'x'});
  // A copy of the screen, to be compared after the second console has run.
  const ScreenBuffer after_d = screen();
  const int keys_after_d = console_.keys_read();

  TestConsole with_f10;
  HideCursor(with_f10);
  with_f10.SetForeground(kYellow);
  with_f10.QueueKeys({0, kScanDown, 0, kScanF10, 'x'});
  KeyCode key = 0;
  testing::RunToKeyWait([&] { SelectMenuItem(with_f10, key, Language::kPolish); });
  EXPECT_TRUE(after_d == with_f10.screen());
  // The scripts differ by the 0 that comes before F10's scan code: four bytes with 'D', five with
  // F10.
  EXPECT_EQ(keys_after_d + 1, with_f10.keys_read());
  EXPECT_TRUE(ItemRowsShow(screen(), 2));
}

// The keys pressed before Esc; the test adds the Esc itself.
struct FarewellCase {
  const char* name;
  std::vector<KeyCode> before;
};
void PrintTo(const FarewellCase& c, std::ostream* os) { *os << c.name; }

class MenuEsc : public Menu, public ::testing::WithParamInterface<FarewellCase> {};

TEST_P(MenuEsc, SaysFarewellOnRow1AndEndsWithStatus0) {
  for (const KeyCode key : GetParam().before) console_.QueueKeys({key});
  console_.QueueKeys({kKeyEsc});
  // Esc ends the program from inside SelectMenuItem, so the call is wrapped in RunToExit, which
  // hands back the exit status.
  EXPECT_EQ(testing::RunToExit([&] { SelectMenuItem(console_, last_key_, Language::kPolish); }), 0);
  EXPECT_EQ(console_.exit_code(), 0);
  EXPECT_EQ(last_key_, kKeyEsc);
  EXPECT_TRUE(CellsAre(screen(), 1, 1, testing::kMenuFarewell, kLightGray, kBlack));
  // Cleared in the menu's White on Black, before LightGray is set.
  EXPECT_TRUE(CellsAre(screen(), 54, 1, std::string(27, ' '), kWhite, kBlack));
  for (int row = 2; row <= 25; ++row)
    EXPECT_TRUE(CellsAre(screen(), 1, row, std::string(80, ' '), kWhite, kBlack));
  EXPECT_EQ(screen().column(), 1);
  EXPECT_EQ(screen().row(), 2);
  EXPECT_EQ(screen().cursor_start(), 1);
  EXPECT_EQ(screen().cursor_end(), 5);
  EXPECT_TRUE(screen().CursorVisible());
}

// Up from the first item wraps to the fourth, so Esc is tried at both ends of the list, and also
// after F1 and two letters that the menu ignores.
INSTANTIATE_TEST_SUITE_P(Keys, MenuEsc,
                         ::testing::Values(FarewellCase{"OnTheFirstItem", {}},
                                           FarewellCase{"OnTheLastItem", {0, kScanUp}},
                                           FarewellCase{"AfterIgnoredKeys", {0, 59, 'h', 'x'}}),
                         [](const ::testing::TestParamInfo<FarewellCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// A whole script that ends in Enter while the first item is selected.
struct ReturnCase {
  const char* name;
  std::vector<KeyCode> keys;
};
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

class MenuEnterOnFirstItem : public Menu, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(MenuEnterOnFirstItem, ReturnsWithLastKey13) {
  for (const KeyCode key : GetParam().keys) console_.QueueKeys({key});
  // Called without a wrapper: on the first item Enter makes the menu return to its caller, so the
  // script must not run out before that.
  EXPECT_EQ(SelectMenuItem(console_, last_key_, Language::kPolish), MenuChoice::kScan);
  EXPECT_EQ(last_key_, kKeyEnter);
  EXPECT_EQ(console_.keys_left(), 0u);
  // No exit code has been set, which tells this return from the way Esc leaves the menu.
  EXPECT_FALSE(console_.exit_code().has_value());
}

// Both wrapping cases come back to item 1, the second by going 1, 4, 1. In AfterF10 the only 13 is
// read by the authors' page, and the menu still returns on it because that page leaves it in the
// shared last key.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuEnterOnFirstItem,
    ::testing::Values(ReturnCase{"AtOnce", {13}},
                      ReturnCase{"AfterWrappingDown",
                                 KeySequence({{0, 80}, {0, 80}, {0, 80}, {0, 80}, {13}})},
                      ReturnCase{"AfterWrappingUp", KeySequence({{0, 72}, {0, 80}, {13}})},
                      ReturnCase{"AfterF10", KeySequence({{0, 68}, {13}})}),
    [](const ::testing::TestParamInfo<ReturnCase>& param_info) {
      return std::string(param_info.param.name);
    });

TEST_F(Menu, EnterReadByTheMenuReturnsInWhiteOnBlackAtColumn1Row1) {
  console_.QueueKeys({kKeyEnter});
  SelectMenuItem(console_, last_key_, Language::kPolish);
  EXPECT_EQ(screen().foreground(), kWhite);
  EXPECT_EQ(screen().background(), kBlack);
  EXPECT_EQ(screen().column(), 1);
  EXPECT_EQ(screen().row(), 1);
  // The menu returns with its box still on the screen and clears nothing, so the caller decides
  // what replaces it.
  EXPECT_TRUE(MenuShows(screen(), 1));
  EXPECT_FALSE(screen().CursorVisible());
}

}  // namespace
}  // namespace tulvar
