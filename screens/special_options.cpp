#include "screens/special_options.h"

#include <string_view>

#include "core/text_rows.h"
#include "furniture/furniture.h"

namespace tulvar {
namespace {

constexpr int kBoxColumn = 22;
constexpr int kBoxTopRow = 10;

// Rows 10-14, columns 22-56.
constexpr std::string_view SpecialOptionsBox[] = {
    "- UWAGA! -                        -",  // 10
    "     Nie wygladasz na 18 lat !!    ",  // 11
    "       Pogadamy z pare lat !!      ",  // 12
    "          Nacisnij cos....         ",  // 13
    "-                                 -",  // 14
};

static_assert(std::size(SpecialOptionsBox) == 5 && AllRowsHaveWidth(SpecialOptionsBox, 35));

}  // namespace

void ShowSpecialOptions(Console& console, KeyCode& LastKey) {
  DrawSideScreen(console, TitleVariant::kSpecialOptions, kBoxColumn, kBoxTopRow, SpecialOptionsBox);
  console.SetBackground(kBlack);
  console.MoveCursor(1, 1);
  LastKey = console.ReadKeyCode();
}

}  // namespace tulvar
