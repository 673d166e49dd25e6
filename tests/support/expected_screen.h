// What a terminal must show at a checkpoint, cell by cell, for the waits of
// the end-to-end tests (PtySession::Expect): the cells of a screen of
// columns x rows, the program's 80 x 25 unless said otherwise, each either
// a glyph and colours to match or nothing, a cell not looked at (one the
// scan's seed decides, say). Usually made from the tests' console's own
// screen after the same keys (key_script.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen_buffer.h"

namespace tulvar::testing {

// A rectangle of cells, rows first..last, columns first..last.
struct ScreenArea {
  int first_row;
  int last_row;
  int first_column;
  int last_column;

  constexpr bool Holds(int column, int row) const {
    return row >= first_row && row <= last_row && column >= first_column && column <= last_column;
  }
};

class ExpectedScreen {
 public:
  // A colour that stands for the terminal's own default colour, as a
  // terminal shows a cell no colour was set for.
  static constexpr std::uint8_t kTerminalDefault = 255;

  // Every cell of `screen`, each looked at.
  explicit ExpectedScreen(const ScreenBuffer& screen);
  // `columns` x `rows` blanks in the terminal's default colours.
  ExpectedScreen(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // Column 1.., row 1..; nothing for a cell not looked at.
  const std::optional<Cell>& At(int column, int row) const;

  // Cells first..last of `row` are not looked at.
  ExpectedScreen& Ignore(int row, int first, int last);
  ExpectedScreen& Ignore(const ScreenArea& area);
  // The cells from (column, row) show `utf8` in `foreground` on
  // `background`.
  ExpectedScreen& Write(int column, int row, std::string_view utf8, std::uint8_t foreground,
                        std::uint8_t background);
  // As a terminal shows the screen once it has scrolled up `count` rows:
  // each row `count` rows higher; the rows that come in below are not
  // looked at (a terminal fills them its own way).
  ExpectedScreen MovedUp(int count) const;
  // Each glyph looked at as `glyph` gives it (as --ascii shows a glyph by
  // its stand-in, say).
  ExpectedScreen WithGlyphs(char (*glyph)(std::uint8_t code)) const;

  // The rows as UTF-8, a cell not looked at as "?", for a failure message.
  std::string Describe() const;

 private:
  std::size_t Index(int column, int row) const {
    return static_cast<std::size_t>((row - 1) * columns_ + (column - 1));
  }

  int columns_;
  int rows_;
  std::vector<std::optional<Cell>> cells_;
};

}  // namespace tulvar::testing
