#include "screens/intro.h"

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
constexpr std::string_view kFirstBand[] = {
    Blanks(kBandWidth),                                                                 // 9
    "                    P R O G R A M  A N T Y P L E M N I K O W Y                 ",  // 10
    Blanks(kBandWidth),                                                                 // 11
};
constexpr std::string_view kSearchBand[] = {
    "                            Szukam plemnikow na dysku                          ",        // 9
    "  ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░  "_cp437,  // 10
    Blanks(kBandWidth),                                                                       // 11
};

constexpr int kHoldMs = 1500;

// Rows 13-22 from column 27, Red on Black; the LightRed patches go on top.
constexpr std::string_view kPanel[] = {
    "························"_cp437,  // 13
    "·  ··················  ·"_cp437,  // 14
    "························"_cp437,  // 15
    "··Destrukcja plemnikow··"_cp437,  // 16
    "·······w pamieci········"_cp437,  // 17
    "························"_cp437,  // 18
    "························"_cp437,  // 19
    "························"_cp437,  // 20
    "························"_cp437,  // 21
    "························"_cp437,  // 22
};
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
// of row 25 without scrolling.
constexpr std::string_view kCreditLine =
    "Napisali bezdzietni programisci z piwnicy. Zaden plemnik nie przezyl testow! Uff";
constexpr std::string_view kSlogan = "NO AIDS! NUL DZIECI!";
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
static_assert(AllRowsHaveWidth(kFirstBand, kBandWidth) && AllRowsHaveWidth(kSearchBand, kBandWidth));
static_assert(AllRowsHaveWidth(kPanel, 24));
static_assert(kLightRedPatches[0].dots.size() == 11 && kLightRedPatches[1].dots.size() == 16);
static_assert(kCreditLine.size() == 80);
static_assert(kSlogan.size() == 20);

void DrawBand(Console& console, std::span<const std::string_view> band) {
  console.SetForeground(kLightCyan);
  console.SetBackground(kBlue);
  PutRows(console, 1, kBandTopRow, band);
}

}  // namespace

void ShowIntro(Console& console) {
  console.SetForeground(kYellow);
  console.SetBackground(kBlack);
  console.ClearScreen();
  PutRows(console, kLogoColumn, kLogoTopRow, kLogo);
  console.MoveCursor(1, 1);

  DrawBand(console, kFirstBand);
  console.PauseMs(kHoldMs);

  console.SetBackground(kBlack);
  console.SetForeground(kRed);
  PutRows(console, kPanelColumn, kPanelTopRow, kPanel);
  console.SetForeground(kLightRed);
  for (const DotPatch& patch : kLightRedPatches) {
    FillRows(console, patch.column, patch.first_row, patch.row_count, patch.dots);
  }

  console.SetForeground(kMagenta);
  console.MoveCursor(1, 24);
  console.PutText(kCreditLine);
  console.MoveCursor(kSloganColumn, 25);
  console.PutText(kSlogan);

  DrawBand(console, kSearchBand);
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
