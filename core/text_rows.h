// Blocks of fixed-width texts that screens draw one below the other: the
// width check their tables make at compile time, the drawing of a table of
// rows, and of one row repeated, such as the blanks that wipe a box.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "core/console.h"

namespace tulvar {

// Every row of `rows` is exactly `width` cells wide.
template <typename Rows>
constexpr bool AllRowsHaveWidth(const Rows& rows, std::size_t width) {
  for (const std::string_view row : rows) {
    if (row.size() != width) return false;
  }
  return true;
}

// `width` spaces, up to a whole row of 80.
constexpr std::string_view Blanks(std::size_t width) {
  constexpr std::string_view kRowOfSpaces =
      "                                                                                ";
  static_assert(kRowOfSpaces.size() == 80);
  if (width > kRowOfSpaces.size()) throw "blanks wider than a row";
  return kRowOfSpaces.substr(0, width);
}

// Writes `rows` from `column`, one per row down from `first_row`, each placed
// by MoveCursor, in the colours in force.
inline void PutRows(Console& console, int column, int first_row, std::span<const std::string_view> rows) {
  int row = first_row;
  for (const std::string_view text : rows) {
    console.MoveCursor(column, row++);
    console.PutText(text);
  }
}

// Writes `text` from `column` on `row_count` rows down from `first_row`, as
// PutRows writes a table whose rows are all `text`.
inline void FillRows(Console& console, int column, int first_row, int row_count, std::string_view text) {
  for (int row = first_row; row < first_row + row_count; ++row) {
    console.MoveCursor(column, row);
    console.PutText(text);
  }
}

}  // namespace tulvar
