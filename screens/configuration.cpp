#include "screens/configuration.h"

#include <string_view>

#include "core/cp437.h"
#include "core/text_rows.h"
#include "furniture/furniture.h"

namespace tulvar {
namespace {

constexpr int kTableColumn = 10;
constexpr int kTableTopRow = 10;
constexpr std::size_t kTableWidth = 61;

// Rows 10-20 from column 10. Left column characters 1-21, │ at 22 (screen
// column 31), right column 23-61.
constexpr std::string_view ConfigurationRows[] = {
    " SZUKANIE:           │ DOSTEPNE RODZAJE TORTUR :             "_cp437,    // 10
    "                     │                                       "_cp437,    // 11
    " Dokladne    [x]     │ Grzebanie norzem pod paznokciami [x]  "_cp437,    // 12
    " Niedokladne [ ]     │ Wydlubywanie oczu                [x]  "_cp437,    // 13
    " Niechlujne  [ ]     │ Urywanie ogona (tego malego)     [x]  "_cp437,    // 14
    "                     │ Szturchanie pingwina             [x]  "_cp437,    // 15
    " ZABIJANIE PLEMNIKA: │ Krecenie worow                   [x]  "_cp437,    // 16
    "                     │ Robienie \"kiblonurka\"            [x]  "_cp437,  // 17
    " Powolne     [ ]     │ Smyranie piorem                  [x]  "_cp437,    // 18
    " Szybkie     [ ]     │                                       "_cp437,    // 19
    " Tortury     [x]     │                                       "_cp437,    // 20
};

constexpr std::string_view ConfigurationWarning =
    "  UWAGA! Konfiguracja sie popsula. Nacisnij cos, np.Enter!   ";

// Rows 14-16 after the first key: the warning with a blank row above and
// below.
constexpr int kWarningTopRow = 14;
constexpr std::string_view kWarningRows[] = {Blanks(kTableWidth), ConfigurationWarning, Blanks(kTableWidth)};

constexpr bool TableRowsAreWellFormed() {
  if (std::size(ConfigurationRows) != 11) return false;
  for (const std::string_view row : ConfigurationRows) {
    if (row.size() != kTableWidth || GlyphOf(row[21]) != kBoxVertical) return false;
  }
  return true;
}
static_assert(TableRowsAreWellFormed());
static_assert(AllRowsHaveWidth(kWarningRows, kTableWidth));

}  // namespace

void ShowConfiguration(Console& console, KeyCode& LastKey) {
  DrawSideScreen(console, TitleVariant::kConfiguration, kTableColumn, kTableTopRow, ConfigurationRows);
  // A key pressed while the table is drawn or during the pause stays queued
  // and answers the first wait.
  console.PauseMs(100);
  LastKey = console.ReadKeyCode();

  PutRows(console, kTableColumn, kWarningTopRow, kWarningRows);
  console.SetBackground(kBlack);
  console.MoveCursor(1, 1);
  LastKey = console.ReadKeyCode();
}

}  // namespace tulvar
