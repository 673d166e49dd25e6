#include "screens/intro.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/cp437.h"
#include "core/text_rows.h"

namespace tulvar {
namespace {

// Rows 3-6 from column 24, Yellow on Black: the name in block capitals,
// lit from above, fading towards the bottom row.
constexpr std::string_view kLogo[] = {
    "█████ █   █ █     █   █  ███  ████  "_cp437,  // 3
    "  █   █   █ █     █   █ █   █ █   █ "_cp437,  // 4
    "  ▓   ▓   ▓ ▓      ▓ ▓  ▓▓▓▓▓ ▓▓▓▓  "_cp437,  // 5
    "  ▒    ▒▒▒  ▒▒▒▒▒   ▒   ▒   ▒ ▒   ▒ "_cp437,  // 6
};
constexpr int kLogoColumn = 24;
constexpr int kLogoTopRow = 3;

// The bands cover columns 1-79 of rows 9-11, LightCyan on Blue; column 80
// stays Black. The search band replaces the first.
constexpr std::size_t kBandWidth = 79;
constexpr int kBandTopRow = 9;
constexpr std::string_view kSearchTrack =
    "  ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░  "_cp437;
constexpr PerLanguage<std::array<std::string_view, 3>> kFirstBand = {{
    {
        // Polish
        Blanks(kBandWidth),                                                                 // 9
        "                    P R O G R A M  A N T Y P L E M N I K O W Y                 ",  // 10
        Blanks(kBandWidth),                                                                 // 11
    },
    {
        // English
        Blanks(kBandWidth),
        "                    S P E R M - K I L L I N G  S O F T W A R E                 ",
        Blanks(kBandWidth),
    },
}};
constexpr PerLanguage<std::array<std::string_view, 3>> kSearchBand = {{
    {
        // Polish
        "                            Szukam plemnikow na dysku                          ",  // 9
        kSearchTrack,                                                                       // 10
        Blanks(kBandWidth),                                                                 // 11
    },
    {
        // English
        "                            Hunting for sperm on disk                          ",
        kSearchTrack,
        Blanks(kBandWidth),
    },
}};

constexpr int kHoldMs = 1500;

// Rows 13-22 from column 27, Red on Black; the LightRed patches go on top.
constexpr std::string_view kDots = "························"_cp437;
constexpr std::string_view kDotsWithGaps = "·  ··················  ·"_cp437;
constexpr PerLanguage<std::array<std::string_view, 10>> kPanel = {{
    {
        // Polish
        kDots,                             // 13
        kDotsWithGaps,                     // 14
        kDots,                             // 15
        "··Destrukcja plemnikow··"_cp437,  // 16
        "·······w pamieci········"_cp437,  // 17
        kDots,                             // 18
        kDots,                             // 19
        kDots,                             // 20
        kDots,                             // 21
        kDots,                             // 22
    },
    {
        // English
        kDots,
        kDotsWithGaps,
        kDots,
        "··Destruction of sperm··"_cp437,
        "·······in memory········"_cp437,
        kDots,
        kDots,
        kDots,
        kDots,
        kDots,
    },
}};
constexpr int kPanelColumn = 27;
constexpr int kPanelTopRow = 13;

struct DotPatch {
  int column;
  int first_row;
  int row_count;
  std::string_view dots;
};

// In drawing order: the lower patch first, then the upper one.
constexpr DotPatch kLightRedPatches[] = {
    {35, 19, 4, "···········"_cp437},       // rows 19-22, 11 dots
    {31, 13, 2, "················"_cp437},  // rows 13-14, 16 dots
};

// Row 24 fills the row exactly: writing it wraps the position to column 1
// of row 25 without scrolling. Row 25's slogan stands from column 26.
struct Credits {
  std::string_view credit_line;
  std::string_view slogan;
};
constexpr PerLanguage<Credits> kCredits = {{
    {
        // Polish
        "Napisali bezdzietni programisci z piwnicy. Zaden plemnik nie przezyl testow! Uff",
        "NO AIDS! NUL DZIECI!",
    },
    {
        // English
        "Written by childless programmers in a cellar. No sperm survived the tests! Phew!",
        "NO AIDS! NULL KIDS!!",
    },
}};
constexpr int kSloganColumn = 26;

// The bar's 76 cells land on columns 3-78 of row 10, one past the track's
// last ░ in column 77.
constexpr int kFillCells = 76;
constexpr int kFillRow = 10;

// The logo is drawn in shades only: ░ ▒ ▓ █ and spaces.
constexpr bool LogoUsesShadesOnly() {
  for (const std::string_view row : kLogo) {
    for (const char c : row) {
      const std::uint8_t glyph = GlyphOf(c);
      if (glyph != ' ' && glyph != kShadeLight && glyph != kShadeMedium && glyph != kShadeDark &&
          glyph != kFullBlock) {
        return false;
      }
    }
  }
  return true;
}
static_assert(AllRowsHaveWidth(kLogo, 36) && LogoUsesShadesOnly());

// Every language's band rows are 79 wide, the spaced title from column 21
// to 62 and the search text from 29 to 53; its panel rows are 24 wide, their
// dots where the Polish ones are; its credit line fills row 24 and its
// slogan is 20 characters.
constexpr bool DotsMatch(std::string_view row, std::string_view polish) {
  if (row.size() != polish.size()) return false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if ((GlyphOf(row[i]) == kMiddleDot) != (GlyphOf(polish[i]) == kMiddleDot)) return false;
  }
  return true;
}
constexpr bool HasTextAt(std::string_view row, std::size_t first_column, std::size_t last_column) {
  return row.size() == kBandWidth && row.find_first_not_of(' ') == first_column - 1 &&
         row.find_last_not_of(' ') == last_column - 1;
}
constexpr bool IntroTextsFit() {
  for (std::size_t language = 0; language < kLanguageCount; ++language) {
    if (!AllRowsHaveWidth(kFirstBand[language], kBandWidth) ||
        !AllRowsHaveWidth(kSearchBand[language], kBandWidth) || !HasTextAt(kFirstBand[language][1], 21, 62) ||
        !HasTextAt(kSearchBand[language][0], 29, 53)) {
      return false;
    }
    for (std::size_t row = 0; row < kPanel[language].size(); ++row) {
      if (!DotsMatch(kPanel[language][row], kPanel[0][row])) return false;
    }
    if (kCredits[language].credit_line.size() != 80 || kCredits[language].slogan.size() != 20) return false;
  }
  return true;
}
static_assert(IntroTextsFit());
static_assert(AllRowsHaveWidth(kPanel[0], 24));
static_assert(kLightRedPatches[0].dots.size() == 11 && kLightRedPatches[1].dots.size() == 16);

void DrawBand(Console& console, std::span<const std::string_view> band) {
  console.SetForeground(kLightCyan);
  console.SetBackground(kBlue);
  PutRows(console, 1, kBandTopRow, band);
}

}  // namespace

void ShowIntro(Console& console, Language language) {
  console.SetForeground(kYellow);
  console.SetBackground(kBlack);
  console.ClearScreen();
  PutRows(console, kLogoColumn, kLogoTopRow, kLogo);
  console.MoveCursor(1, 1);

  DrawBand(console, InLanguage(kFirstBand, language));
  console.PauseMs(kHoldMs);

  console.SetBackground(kBlack);
  console.SetForeground(kRed);
  PutRows(console, kPanelColumn, kPanelTopRow, InLanguage(kPanel, language));
  console.SetForeground(kLightRed);
  for (const DotPatch& patch : kLightRedPatches) {
    FillRows(console, patch.column, patch.first_row, patch.row_count, patch.dots);
  }

  console.SetForeground(kMagenta);
  console.MoveCursor(1, 24);
  const Credits& credits = InLanguage(kCredits, language);
  console.PutText(credits.credit_line);
  console.MoveCursor(kSloganColumn, 25);
  console.PutText(credits.slogan);

  DrawBand(console, InLanguage(kSearchBand, language));
  console.MoveCursor(1, 1);

  // The generator has its start seed here, so the rhythm is the same on
  // every run. Each cell waits before it is drawn.
  for (int count = 1; count <= kFillCells; ++count) {
    console.SetForeground(kYellow);
    console.PauseMs(console.RandomBelow(100));
    console.MoveCursor(count + 2, kFillRow);
    console.PutChar(kFullBlock);
  }
  console.SetBackground(kBlack);
}

}  // namespace tulvar
