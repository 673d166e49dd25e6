// The pieces several screens share: the two-colour title on row 1, the rules
// on rows 2 and 4, the owner line on row 3, the zigzag banner over rows 5-23,
// the rights line on row 24, the F10 hint on row 25, and the main menu's frame
// built of them. None keeps state; each sets the colours it needs, and later
// pieces inherit colours from earlier ones, so screens call them in order:
// title bar, owner line, F10 hint, rules, banner, rights line. Each piece
// with a text draws it in the language it is given. The farewell that three
// ways out show lives here too.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "core/console.h"
#include "core/language.h"

namespace tulvar {

// Four times one 15-character cry, 3, 3 and 4 spaces between, and a space
// after the last: 71 characters.
inline constexpr PerLanguage<std::string_view> BannerSlogan = {
    "PLEMNIKI PRECZ!   PLEMNIKI PRECZ!   PLEMNIKI PRECZ!    PLEMNIKI PRECZ! ",  // Polish
    "SPERM, GO HOME!   SPERM, GO HOME!   SPERM, GO HOME!    SPERM, GO HOME! ",  // English
};

enum class TitleVariant { kMain, kConfiguration, kSpecialOptions };
enum class RuleStyle { kPlain, kCapped };

// Row 1: the left part in LightBlue, the right part in Green from column 35.
// Leaves Green on the background it found.
void DrawTitleBar(Console& console, Language language, TitleVariant variant);
// Row 3: the yellow label in columns 1-11, the owner text Black on LightGray
// in columns 15-80. Leaves Black on LightGray.
void DrawOwnerLine(Console& console, Language language);
// Row 25, columns 18-64, in the colours DrawOwnerLine leaves.
void DrawF10Hint(Console& console, Language language);
// Rows 2 and 4 in Brown on Black. Leaves Brown on Black.
void DrawRules(Console& console, RuleStyle style);
// The slogan twenty times, zigzagging over rows 5-23 in Red. Leaves Red.
void DrawZigzagBanner(Console& console, Language language);
// Row 24, columns 3-77, in LightRed. Leaves LightRed.
void DrawRightsLine(Console& console, Language language);
// The configuration and special-options pages: ClearScreen, the title bar in
// `variant`, the owner line, capped rules and the banner, with neither F10
// hint nor rights line, then over the banner the rows of `panel` from
// `column`, one below the other from `top_row`, Black on LightGray. Leaves
// Black on LightGray.
void DrawSideScreen(Console& console, Language language, TitleVariant variant, int column, int top_row,
                    std::span<const std::string_view> panel);
// ClearScreen, then the main title bar, owner line, F10 hint, capped rules,
// banner and rights line. Leaves LightRed on Black.
void DrawMenuFrame(Console& console, Language language);

// When a farewell sets its colour: after the clear, which then fills the
// screen with the colours it found (the menu's and the find report's); or
// before it, so the cleared cells carry the farewell's colour too (the
// scan's, which a find report may have left Black on Black).
enum class FarewellColour { kAfterClear, kBeforeClear };

// The Esc ways out: ClearScreen (a Black background is in force on every
// path) and `colour` set in the order `when` says, `texts` run together from
// row 1, a line end, and exit code 0, so it does not return. `show_cursor`
// brings the cursor back (shape 1-5) after the text.
[[noreturn]] void SayFarewell(Console& console, ColorCode colour, FarewellColour when,
                              std::initializer_list<std::string_view> texts, bool show_cursor = false);

}  // namespace tulvar
