#include "web/selected_item.h"

#include <cstdint>

namespace tulvar {
namespace {

// Shorter runs are a word in a box, not an item.
constexpr int kShortestItem = 8;

// An item has a name: a lit run of blanks (a box's empty top row) is none.
bool HasWords(const ScreenBuffer& screen, int row, int first, int last) {
  for (int column = first; column <= last; ++column) {
    const std::uint8_t glyph = screen.At(column, row).glyph;
    if ((glyph >= '0' && glyph <= '9') || (glyph >= 'A' && glyph <= 'Z') || (glyph >= 'a' && glyph <= 'z')) {
      return true;
    }
  }
  return false;
}

bool Lit(const Cell& cell) { return cell.foreground == kBlack && cell.background == kLightGray; }
bool Plain(const Cell& cell) { return cell.foreground == kWhite && cell.background == kBlack; }

// Columns first..last of `row` are all White on Black; false off the screen.
bool PlainRun(const ScreenBuffer& screen, int row, int first, int last) {
  if (row < 1 || row > ScreenBuffer::kRows) return false;
  for (int column = first; column <= last; ++column) {
    if (!Plain(screen.At(column, row))) return false;
  }
  return true;
}

}  // namespace

std::optional<SelectedItem> FindSelectedItem(const ScreenBuffer& screen) {
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    int column = 1;
    while (column <= ScreenBuffer::kColumns) {
      if (!Lit(screen.At(column, row))) {
        ++column;
        continue;
      }
      const int first = column;
      while (column <= ScreenBuffer::kColumns && Lit(screen.At(column, row))) ++column;
      const int last = column - 1;
      if (last - first + 1 >= kShortestItem && HasWords(screen, row, first, last) &&
          (PlainRun(screen, row - 1, first, last) || PlainRun(screen, row + 1, first, last))) {
        return SelectedItem{row, first, last};
      }
    }
  }
  return std::nullopt;
}

}  // namespace tulvar
