// The cell model: 80 x 25 cells of glyph and colours, the current colours,
// the output position and the cursor shape. It holds the console's writing
// rules in one place; every backend draws into one and shows it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/console.h"
#include "core/cp437.h"

namespace tulvar {

struct Cell {
  std::uint8_t glyph = ' ';
  std::uint8_t foreground = kLightGray;
  std::uint8_t background = kBlack;

  // Shows nothing but its background: a space, byte 0 (no glyph of its
  // own) or byte 255 (code page 437's no-break space).
  constexpr bool IsBlank() const { return glyph == ' ' || glyph == 0 || glyph == kNoBreakSpace; }
  // The colours as the PC's text memory holds them, one attribute byte:
  // the background in the high four bits, the foreground in the low four.
  constexpr std::uint8_t Attribute() const { return static_cast<std::uint8_t>(background << 4 | foreground); }

  friend bool operator==(const Cell&, const Cell&) = default;
};

// Two cells a user cannot tell apart: the same background, and either both
// blank (a blank shows no foreground) or the same glyph in the same
// foreground.
constexpr bool SameLook(const Cell& a, const Cell& b) {
  if (a.background != b.background) return false;
  if (a.IsBlank() || b.IsBlank()) return a.IsBlank() && b.IsBlank();
  return a.glyph == b.glyph && a.foreground == b.foreground;
}

class ScreenBuffer {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  void Clear();
  void MoveCursor(int column, int row);
  void SetForeground(int colour);
  void SetBackground(int colour);
  void PutChar(std::uint8_t glyph);
  void PutText(std::string_view cp437);
  void PutNumber(long number);
  void NewLine();
  void SetCursorShape(int start_line, int end_line);

  // Column 1-80, row 1-25.
  const Cell& At(int column, int row) const { return cells_[Index(column, row)]; }
  int column() const { return column_; }
  int row() const { return row_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  int cursor_start() const { return cursor_start_; }
  int cursor_end() const { return cursor_end_; }
  // A start line of 16 or more, or one below the end line, hides the cursor.
  bool CursorVisible() const { return cursor_start_ < 16 && cursor_start_ <= cursor_end_; }

  friend bool operator==(const ScreenBuffer&, const ScreenBuffer&) = default;

 private:
  static std::size_t Index(int column, int row) {
    const int index = (row - 1) * kColumns + (column - 1);
    return static_cast<std::size_t>(index);
  }
  void NextRow();

  std::array<Cell, kColumns * kRows> cells_{};
  int foreground_ = kLightGray;
  int background_ = kBlack;
  int column_ = 1;
  int row_ = 1;
  int cursor_start_ = 6;
  int cursor_end_ = 7;
};

}  // namespace tulvar
