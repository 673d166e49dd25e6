/*
 * Shows a fixed table of options, overwrites its middle with a warning after the first key and
 * returns after the second. The ticks are plain characters in the row texts; no setting is stored
 * or read back. The table and the warning share one left column and one width, so the warning
 * covers three table rows from edge to edge. Compile-time checks keep each language's texts to
 * that shape.
 */
#include "screens/configuration.h"

#include <array>
#include <string_view>

#include "core/cp437.h"
#include "core/text_rows.h"
#include "furniture/furniture.h"

namespace tulvar {
namespace {

constexpr int kTableColumn = 10;
constexpr int kTableTopRow = 10;
// The table spans screen columns 10 to 70 (10 + 61 - 1). The warning and its blank rows use the
// same width, so a change here has to reach all of those texts.
constexpr std::size_t kTableWidth = 61;

// Rows 10-20 from column 10. Left column characters 1-21, │ at 22 (screen
// column 31), right column 23-61; the left tick boxes at characters 14-16,
// the right ones at 57-59.
constexpr PerLanguage<std::array<std::string_view, 11>> ConfigurationRows = {{
    {
        // Polish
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
    },
    {
        // English
        " SEARCHING:          │ AVAILABLE KINDS OF TORTURE :          "_cp437,
        "                     │                                       "_cp437,
        " Thorough    [x]     │ Digging under nails with a nife  [x]  "_cp437,
        " Careless    [ ]     │ Gouging out eyes                 [x]  "_cp437,
        " Sloppy      [ ]     │ Ripping off the tail (small one) [x]  "_cp437,
        "                     │ Poking the penguin               [x]  "_cp437,
        " KILLING THE SPERM:  │ Twisting the sack                [x]  "_cp437,
        "                     │ Giving a \"swirlie\"               [x]  "_cp437,
        " Slow        [ ]     │ Tickling with a feather          [x]  "_cp437,
        " Quick       [ ]     │                                       "_cp437,
        " Torture     [x]     │                                       "_cp437,
    },
}};

constexpr PerLanguage<std::string_view> ConfigurationWarning = {
    "  UWAGA! Konfiguracja sie popsula. Nacisnij cos, np.Enter!   ",  // Polish
    "  WARNING! The configuration broke. Press a key, eg.Enter!   ",  // English
};

// Rows 14-16 after the first key: the warning with a blank row above and
// below.
constexpr int kWarningTopRow = 14;

// Every language's rows have the bar and the tick boxes where the Polish
// ones do.
constexpr std::size_t kBar = 21;
// Offsets count from 0: 13 and 56 in the checks below are characters 14 and 57, or screen columns
// 23 and 66. An offset past the end of the row makes substr throw, which in a compile-time check
// stops the build.
constexpr bool IsTickBox(std::string_view row, std::size_t at) {
  return row.substr(at, 3) == "[x]" || row.substr(at, 3) == "[ ]";
}
constexpr bool TableRowsAreWellFormed(const std::array<std::string_view, 11>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string_view row = rows[i];
    const std::string_view polish = ConfigurationRows[0][i];
    // The width is tested first, which keeps the bar and tick-box lookups inside the row. A list
    // with too few rows ends in empty texts and fails here. The escaped quotes in row 17 count as
    // one character each, so that source line looks two wider than its 61.
    if (row.size() != kTableWidth || GlyphOf(row[kBar]) != kBoxVertical) return false;
    // Compares whether a box is present, not whether it is ticked. Row 15, for example, has none
    // at 13 and one at 56 in both languages.
    if (IsTickBox(row, 13) != IsTickBox(polish, 13) || IsTickBox(row, 56) != IsTickBox(polish, 56)) {
      return false;
    }
  }
  return true;
}
static_assert(EveryLanguage(ConfigurationRows, TableRowsAreWellFormed));
static_assert(EveryLanguage(ConfigurationWarning,
                            [](std::string_view warning) { return warning.size() == kTableWidth; }));

}  // namespace

void ShowConfiguration(Console& console, KeyCode& LastKey, Language language) {
  DrawSideScreen(console, language, TitleVariant::kConfiguration, kTableColumn, kTableTopRow,
                 InLanguage(ConfigurationRows, language));
  // A key pressed while the table is drawn or during the pause stays queued
  // and answers the first wait.
  console.PauseMs(100);
  LastKey = console.ReadKeyCode();

  // Rows 14-16 are table entries 4 to 6, so the text lands on row 15, over the penguin line, while
  // rows 10-13 and 17-20 stay visible around it.
  const std::string_view warning_rows[] = {Blanks(kTableWidth), InLanguage(ConfigurationWarning, language),
                                           Blanks(kTableWidth)};
  PutRows(console, kTableColumn, kWarningTopRow, warning_rows);
  // Has to follow PutRows: the function ends in Black on Black without setting a foreground here,
  // so changing the background earlier would make the warning invisible.
  console.SetBackground(kBlack);
  console.MoveCursor(1, 1);
  // Overwrites the first key, so the caller sees only this one. Esc at the first wait just brings
  // up the warning, like any other key.
  LastKey = console.ReadKeyCode();
}

}  // namespace tulvar
