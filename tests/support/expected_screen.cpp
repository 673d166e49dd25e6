/*
 * Keeps a grid of optional cells, each holding a glyph and colours to match, or empty where
 * nothing is compared. A grid starts as a copy of a ScreenBuffer or as blanks in the terminal's
 * default colours. Ignore and Write change it in place and return it, so calls chain and the later
 * one wins on a shared cell. MovedUp and WithGlyphs leave it as it is and return a new grid.
 */
#include "tests/support/expected_screen.h"

#include "core/cp437.h"

namespace tulvar::testing {

ExpectedScreen::ExpectedScreen(const ScreenBuffer& screen)
    : columns_(ScreenBuffer::kColumns), rows_(ScreenBuffer::kRows) {
  // Row by row, the order Index counts in; filling by columns would put cells in the wrong places.
  for (int row = 1; row <= rows_; ++row) {
    for (int column = 1; column <= columns_; ++column) cells_.emplace_back(screen.At(column, row));
  }
}

ExpectedScreen::ExpectedScreen(int columns, int rows)
    : columns_(columns),
      rows_(rows),
      cells_(static_cast<std::size_t>(columns * rows), Cell{' ', kTerminalDefault, kTerminalDefault}) {}

const std::optional<Cell>& ExpectedScreen::At(int column, int row) const {
  return cells_[Index(column, row)];
}

ExpectedScreen& ExpectedScreen::Ignore(int row, int first, int last) {
  for (int column = first; column <= last; ++column) cells_[Index(column, row)].reset();
  return *this;
}

ExpectedScreen& ExpectedScreen::Ignore(const ScreenArea& area) {
  for (int row = area.first_row; row <= area.last_row; ++row)
    Ignore(row, area.first_column, area.last_column);
  return *this;
}

ExpectedScreen& ExpectedScreen::Write(int column, int row, std::string_view utf8, std::uint8_t foreground,
                                      std::uint8_t background) {
  for (const char glyph : Cp437FromUtf8(utf8)) {
    // Text past the right edge is dropped; without this, Index would carry it on into the next
    // row.
    if (column > columns_) break;
    cells_[Index(column++, row)] = Cell{static_cast<std::uint8_t>(glyph), foreground, background};
  }
  return *this;
}

ExpectedScreen ExpectedScreen::MovedUp(int count) const {
  ExpectedScreen moved(columns_, rows_);
  for (int row = 1; row <= rows_; ++row) {
    for (int column = 1; column <= columns_; ++column) {
      // With 25 rows and a count of 1, row 1 takes row 2 and row 25 becomes empty. A negative
      // count would index before the first row.
      moved.cells_[Index(column, row)] =
          row + count <= rows_ ? cells_[Index(column, row + count)] : std::optional<Cell>();
    }
  }
  return moved;
}

ExpectedScreen ExpectedScreen::WithGlyphs(char (*glyph)(std::uint8_t code)) const {
  ExpectedScreen shown = *this;
  for (std::optional<Cell>& cell : shown.cells_) {
    if (cell) cell->glyph = static_cast<std::uint8_t>(glyph(cell->glyph));
  }
  return shown;
}

std::string ExpectedScreen::Describe() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) {
    std::string bytes;
    for (int column = 1; column <= columns_; ++column) {
      const std::optional<Cell>& cell = At(column, row);
      bytes.push_back(cell ? static_cast<char>(cell->glyph) : '?');
    }
    // The bar marks the row's end, so trailing blanks can be seen.
    text += Utf8FromCp437(bytes) + "|\n";
  }
  return text;
}

}  // namespace tulvar::testing
