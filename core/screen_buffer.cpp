/*
 * Text reaches the grid one cell at a time: PutNumber and PutText both end in PutChar, which
 * stores the glyph with the current colours and moves the position on, through NextRow after
 * column 80. No byte is treated as a control code, so a line ends only by NewLine or by wrapping.
 */
#include "core/screen_buffer.h"

#include <algorithm>
#include <string>

namespace tulvar {

void ScreenBuffer::Clear() {
  const Cell blank{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
  cells_.fill(blank);
  column_ = 1;
  row_ = 1;
}

void ScreenBuffer::MoveCursor(int column, int row) {
  // A position off the screen changes nothing, which keeps Index inside the array.
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  column_ = column;
  row_ = row;
}

void ScreenBuffer::SetForeground(int colour) { foreground_ = colour & 15; }

// Three bits are kept, so 15 becomes 7.
void ScreenBuffer::SetBackground(int colour) { background_ = colour & 7; }

void ScreenBuffer::PutChar(std::uint8_t glyph) {
  cells_[Index(column_, row_)] = {glyph, static_cast<std::uint8_t>(foreground_),
                                  static_cast<std::uint8_t>(background_)};
  // Writing column 80 of row 25 scrolls at once, not at the next character.
  if (column_ < kColumns) {
    ++column_;
  } else {
    NextRow();
  }
}

void ScreenBuffer::PutText(std::string_view cp437) {
  for (const char byte : cp437) PutChar(static_cast<std::uint8_t>(byte));
}

void ScreenBuffer::PutNumber(long number) { PutText(std::to_string(number)); }

void ScreenBuffer::NewLine() { NextRow(); }

void ScreenBuffer::SetCursorShape(int start_line, int end_line) {
  cursor_start_ = start_line;
  cursor_end_ = end_line;
}

// Column 1 of the next row; on the last row the screen scrolls up one row and
// the new bottom row is blank in the current colours.
void ScreenBuffer::NextRow() {
  column_ = 1;
  if (row_ < kRows) {
    ++row_;
    return;
  }
  std::copy(cells_.begin() + kColumns, cells_.end(), cells_.begin());
  const Cell blank{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
  std::fill(cells_.end() - kColumns, cells_.end(), blank);
}

}  // namespace tulvar
