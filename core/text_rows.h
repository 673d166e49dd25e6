// Blocks of fixed-width texts that screens draw one below the other: the
// width check their tables make at compile time, and the drawing loop.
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

// Writes `rows` from `column`, one per row down from `first_row`, each placed
// by MoveCursor, in the colours in force.
inline void PutRows(Console& console, int column, int first_row, std::span<const std::string_view> rows) {
  int row = first_row;
  for (const std::string_view text : rows) {
    console.MoveCursor(column, row++);
    console.PutText(text);
  }
}

}  // namespace tulvar
