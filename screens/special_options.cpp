/*
 * Paints a fixed five-row box over the side screen in the caller's language, then waits for one
 * key code before returning. No step here branches on that code; it only goes back through
 * `LastKey`.
 */
#include "screens/special_options.h"

#include <array>
#include <string_view>

#include "core/text_rows.h"
#include "furniture/furniture.h"

namespace tulvar {
namespace {

constexpr int kBoxColumn = 22;
constexpr int kBoxTopRow = 10;

// Rows 10-14, columns 22-56: the heading at the top left, a "-" in each
// corner.
constexpr std::string_view kBoxBottom = "-                                 -";
constexpr PerLanguage<std::array<std::string_view, 5>> SpecialOptionsBox = {{
    {
        // Polish
        "- UWAGA! -                        -",  // 10
        "     Nie wygladasz na 18 lat !!    ",  // 11
        "       Pogadamy z pare lat !!      ",  // 12
        "          Nacisnij cos....         ",  // 13
        kBoxBottom,                             // 14
    },
    {
        // English
        "- WARNING! -                      -",
        "       You don't look 18 !!        ",
        "    Come back in a few years !!    ",
        "        Press something....        ",
        kBoxBottom,
    },
}};

// With 35 characters from column 22 a row ends at column 56, so a translated row of any other
// width stops the build.
constexpr bool BoxIsWellFormed(const std::array<std::string_view, 5>& box) {
  return AllRowsHaveWidth(box, 35) && box[0].starts_with("- ") && box[0].back() == '-';
}
static_assert(EveryLanguage(SpecialOptionsBox, BoxIsWellFormed));

}  // namespace

void ShowSpecialOptions(Console& console, KeyCode& LastKey, Language language) {
  DrawSideScreen(console, language, TitleVariant::kSpecialOptions, kBoxColumn, kBoxTopRow,
                 InLanguage(SpecialOptionsBox, language));
  // Only the background changes here; the foreground stays as DrawSideScreen left it, which is how
  // the page ends Black on Black.
  console.SetBackground(kBlack);
  console.MoveCursor(1, 1);
  LastKey = console.ReadKeyCode();
}

}  // namespace tulvar
