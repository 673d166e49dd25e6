#include "catalogue/catalogue_browser.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "core/list_selection.h"
#include "core/text_rows.h"
#include "furniture/furniture.h"
#include "specimens/specimens.h"

namespace tulvar {
namespace {

// Row 4, columns 1-41, with no bar at its end.
constexpr PerLanguage<std::string_view> kHeading = {
    "          OTO LISTA PLEMNIKOW            ",  // Polish
    "          HERE IS THE LIST OF SPERM      ",  // English
};
static_assert(EveryLanguage(kHeading, [](std::string_view heading) { return heading.size() == 41; }));

constexpr int kHeadingRow = 4;  // specimen n stands on row 4 + n

// The pane area: columns 44-78, rows 10-17.
constexpr int kPaneColumn = 44;
constexpr std::size_t kPaneWidth = 35;
constexpr int kPaneTopRow = 10;
constexpr int kPaneRowCount = 8;
constexpr int kPaneTextColumn = 45;
constexpr int kPaneNameRow = 10;
constexpr int kPaneFirstLineRow = 12;

// What the pane area shows once a pane has closed, Red on Black from column
// 44, rows 10-17: the banner's slogan as it would stand with its first
// character at these columns. Rows 10-12 match the banner cells they cover;
// rows 13-17 are the banner's text shifted left, so they fall out of step
// with the banner left of column 44.
constexpr int kRefillSloganColumns[kPaneRowCount] = {7, 8, 9, 8, 7, 6, 4, 3};
constexpr PerLanguage<std::array<std::string_view, kPaneRowCount>> PaneRefillRows = {{
    {
        // Polish
        "LEMNIKI PRECZ!    PLEMNIKI PRECZ!  ",  // 10
        "PLEMNIKI PRECZ!    PLEMNIKI PRECZ! ",  // 11
        " PLEMNIKI PRECZ!    PLEMNIKI PRECZ!",  // 12
        "PLEMNIKI PRECZ!    PLEMNIKI PRECZ! ",  // 13
        "LEMNIKI PRECZ!    PLEMNIKI PRECZ!  ",  // 14
        "EMNIKI PRECZ!    PLEMNIKI PRECZ!   ",  // 15
        "NIKI PRECZ!    PLEMNIKI PRECZ!     ",  // 16
        "IKI PRECZ!    PLEMNIKI PRECZ!      ",  // 17
    },
    {
        // English
        "PERM, GO HOME!    SPERM, GO HOME!  ",
        "SPERM, GO HOME!    SPERM, GO HOME! ",
        " SPERM, GO HOME!    SPERM, GO HOME!",
        "SPERM, GO HOME!    SPERM, GO HOME! ",
        "PERM, GO HOME!    SPERM, GO HOME!  ",
        "ERM, GO HOME!    SPERM, GO HOME!   ",
        "M, GO HOME!    SPERM, GO HOME!     ",
        ", GO HOME!    SPERM, GO HOME!      ",
    },
}};

// `row` shows from column 44 what `slogan` shows there when its first
// character stands at `slogan_column`; blanks past its end.
constexpr bool ShowsSloganFrom(std::string_view row, std::string_view slogan, int slogan_column) {
  if (row.size() != kPaneWidth) return false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const int at = kPaneColumn + static_cast<int>(i) - slogan_column;
    const char shown =
        at >= 0 && at < static_cast<int>(slogan.size()) ? slogan[static_cast<std::size_t>(at)] : ' ';
    if (row[i] != shown) return false;
  }
  return true;
}
constexpr bool RefillRowsShowTheSlogan() {
  for (std::size_t language = 0; language < kLanguageCount; ++language) {
    for (std::size_t row = 0; row < kPaneRowCount; ++row) {
      if (!ShowsSloganFrom(PaneRefillRows[language][row], BannerSlogan[language],
                           kRefillSloganColumns[row])) {
        return false;
      }
    }
  }
  return true;
}
static_assert(RefillRowsShowTheSlogan());

bool IsListKey(KeyCode key) {
  return key == kKeyEnter || key == kKeyEsc || key == kScanUp || key == kScanDown;
}

// All twenty rows White on Black, then the selected one again Black on
// LightGray, bar included. Leaves White on Black.
void DrawList(Console& console, Language language, int selected) {
  const std::array<std::string_view, kSpecimenCount>& rows = InLanguage(CatalogueRows, language);
  console.SetBackground(kBlack);
  console.SetForeground(kWhite);
  PutRows(console, 1, kHeadingRow + 1, rows);
  console.SetBackground(kWhite);
  console.SetForeground(kBlack);
  console.MoveCursor(1, kHeadingRow + selected);
  console.PutText(rows[static_cast<std::size_t>(selected - 1)]);
  console.SetBackground(kBlack);
  console.SetForeground(kWhite);
}

}  // namespace

void BrowseCatalogue(Console& console, KeyCode& LastKey, Language language) {
  console.ClearScreen();
  DrawZigzagBanner(console, language);
  console.SetBackground(kWhite);
  console.SetForeground(kDarkGray);
  console.MoveCursor(1, kHeadingRow);
  console.PutText(InLanguage(kHeading, language));

  ListSelection selection(kSpecimenCount);  // every visit starts at 1
  for (;;) {
    DrawList(console, language, selection.item());
    // Every other code, an extended key's leading 0 included, is passed
    // over without a sign.
    do {
      console.MoveCursor(1, 1);
      LastKey = console.ReadKeyCode();
    } while (!IsListKey(LastKey));

    if (LastKey == kScanUp) selection.Up();
    if (LastKey == kScanDown) selection.Down();
    if (LastKey == kKeyEnter) {
      ShowSpecimen(console, LastKey, language, static_cast<std::uint8_t>(selection.item()));
    }
    // Either an Esc in the list or the Esc that closed the pane.
    if (LastKey == kKeyEsc) return;
  }
}

// While open (LightGray over columns 44-78, rows 10-17):
//
//   row 10   .NAME                                DarkGray
//   row 11   .
//   rows 12-16 . line 1 .. line 5                 Black
//   row 17   .
//
// Column 44 and rows 11 and 17 stay blank.
void ShowSpecimen(Console& console, KeyCode& LastKey, Language language, std::uint8_t number) {
  console.SetBackground(kWhite);  // the browser's White stays; only spaces follow
  FillRows(console, kPaneColumn, kPaneTopRow, kPaneRowCount, Blanks(kPaneWidth));
  // The browser only passes 1-20; anything else leaves the pane empty rather
  // than reading past the tables.
  if (number >= 1 && number <= kSpecimenCount) {
    const std::size_t index = number - 1U;
    console.SetForeground(kDarkGray);
    console.MoveCursor(kPaneTextColumn, kPaneNameRow);
    console.PutText(InLanguage(SpecimenNames, language)[index]);
    console.SetForeground(kBlack);
    PutRows(console, kPaneTextColumn, kPaneFirstLineRow, InLanguage(SpecimenDescriptions, language)[index]);
  }
  console.SetBackground(kBlack);

  // Any code closes the pane; the output position is left where the last
  // line ended.
  LastKey = console.ReadKeyCode();

  console.SetForeground(kRed);
  PutRows(console, kPaneColumn, kPaneTopRow, InLanguage(PaneRefillRows, language));
}

}  // namespace tulvar
