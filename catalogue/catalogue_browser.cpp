#include "catalogue/catalogue_browser.h"

#include <cstddef>
#include <string_view>

#include "core/list_selection.h"
#include "core/text_rows.h"
#include "furniture/furniture.h"
#include "specimens/specimens.h"

namespace tulvar {
namespace {

constexpr std::string_view kHeading = "          OTO LISTA PLEMNIKOW            ";
static_assert(kHeading.size() == 41);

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
// 44, rows 10-17. Rows 10-12 match the banner cells they cover; rows 13-17
// are the banner's text shifted left, so they fall out of step with the
// banner left of column 44.
constexpr std::string_view PaneRefillRows[] = {
    "LEMNIKI PRECZ!    PLEMNIKI PRECZ!  ",  // 10
    "PLEMNIKI PRECZ!    PLEMNIKI PRECZ! ",  // 11
    " PLEMNIKI PRECZ!    PLEMNIKI PRECZ!",  // 12
    "PLEMNIKI PRECZ!    PLEMNIKI PRECZ! ",  // 13
    "LEMNIKI PRECZ!    PLEMNIKI PRECZ!  ",  // 14
    "EMNIKI PRECZ!    PLEMNIKI PRECZ!   ",  // 15
    "NIKI PRECZ!    PLEMNIKI PRECZ!     ",  // 16
    "IKI PRECZ!    PLEMNIKI PRECZ!      ",  // 17
};

static_assert(std::size(PaneRefillRows) == kPaneRowCount && AllRowsHaveWidth(PaneRefillRows, kPaneWidth));

bool IsListKey(KeyCode key) {
  return key == kKeyEnter || key == kKeyEsc || key == kScanUp || key == kScanDown;
}

// All twenty rows White on Black, then the selected one again Black on
// LightGray, bar included. Leaves White on Black.
void DrawList(Console& console, int selected) {
  console.SetBackground(kBlack);
  console.SetForeground(kWhite);
  PutRows(console, 1, kHeadingRow + 1, CatalogueRows);
  console.SetBackground(kWhite);
  console.SetForeground(kBlack);
  console.MoveCursor(1, kHeadingRow + selected);
  console.PutText(CatalogueRows[static_cast<std::size_t>(selected - 1)]);
  console.SetBackground(kBlack);
  console.SetForeground(kWhite);
}

}  // namespace

void BrowseCatalogue(Console& console, KeyCode& LastKey) {
  console.ClearScreen();
  DrawZigzagBanner(console);
  console.SetBackground(kWhite);
  console.SetForeground(kDarkGray);
  console.MoveCursor(1, kHeadingRow);
  console.PutText(kHeading);

  ListSelection selection(kSpecimenCount);  // every visit starts at 1
  for (;;) {
    DrawList(console, selection.item());
    // Every other code, an extended key's leading 0 included, is passed
    // over without a sign.
    do {
      console.MoveCursor(1, 1);
      LastKey = console.ReadKeyCode();
    } while (!IsListKey(LastKey));

    if (LastKey == kScanUp) selection.Up();
    if (LastKey == kScanDown) selection.Down();
    if (LastKey == kKeyEnter) ShowSpecimen(console, LastKey, static_cast<std::uint8_t>(selection.item()));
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
void ShowSpecimen(Console& console, KeyCode& LastKey, std::uint8_t number) {
  console.SetBackground(kWhite);  // the browser's White stays; only spaces follow
  FillRows(console, kPaneColumn, kPaneTopRow, kPaneRowCount, Blanks(kPaneWidth));
  // The browser only passes 1-20; anything else leaves the pane empty rather
  // than reading past the tables.
  if (number >= 1 && number <= kSpecimenCount) {
    const std::size_t index = number - 1U;
    console.SetForeground(kDarkGray);
    console.MoveCursor(kPaneTextColumn, kPaneNameRow);
    console.PutText(SpecimenNames[index]);
    console.SetForeground(kBlack);
    PutRows(console, kPaneTextColumn, kPaneFirstLineRow, SpecimenDescriptions[index]);
  }
  console.SetBackground(kBlack);

  // Any code closes the pane; the output position is left where the last
  // line ended.
  LastKey = console.ReadKeyCode();

  console.SetForeground(kRed);
  PutRows(console, kPaneColumn, kPaneTopRow, PaneRefillRows);
}

}  // namespace tulvar
