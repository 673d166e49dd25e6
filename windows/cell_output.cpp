#include "windows/cell_output.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/cp437.h"
#include "terminal/frame_output.h"
#include "terminal/renderer.h"

namespace tulvar {
namespace {

CHAR_INFO ConsoleCell(const Cell& cell, GlyphSet glyphs) {
  CHAR_INFO info{};
  const char32_t glyph = glyphs == GlyphSet::kAscii ? static_cast<char32_t>(AsciiStandIn(cell.glyph))
                                                    : kCp437ToUnicode[cell.glyph];
  info.Char.UnicodeChar = cell.IsBlank() ? L' ' : static_cast<WCHAR>(glyph);
  info.Attributes = cell.Attribute();
  return info;
}

bool RowDiffers(const ScreenBuffer& a, const ScreenBuffer& b, int row) {
  for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
    if (!(a.At(column, row) == b.At(column, row))) return true;
  }
  return false;
}

}  // namespace

void CellOutput::Resize(const SMALL_RECT& window) {
  window_ = window;
  RepaintAll();
}

void CellOutput::RepaintAll() {
  shown_.reset();
  notice_shown_ = false;
}

COORD CellOutput::At(int column, int row) const {
  return {static_cast<SHORT>(window_.Left + column - 1), static_cast<SHORT>(window_.Top + row - 1)};
}

bool CellOutput::Draw(const ScreenBuffer& screen, bool final_frame) {
  const bool fits = columns() >= ScreenBuffer::kColumns && rows() >= ScreenBuffer::kRows;
  if (!fits && !final_frame) {
    if (notice_shown_) return true;
    notice_shown_ = true;
    return ShowNotice();
  }
  if (!shown_ || notice_shown_) {
    notice_shown_ = false;
    if (!ClearWindow() || !DrawRows(screen, 1, ScreenBuffer::kRows)) return false;
  } else {
    int first = 1;
    int last = ScreenBuffer::kRows;
    while (first <= last && !RowDiffers(*shown_, screen, first)) ++first;
    while (last >= first && !RowDiffers(*shown_, screen, last)) --last;
    if (first <= last && !DrawRows(screen, first, last)) return false;
  }
  shown_ = screen;
  PlaceCursor(screen);
  return true;
}

// Blanks in the console's own colours over the whole window, as a
// terminal's clear does.
bool CellOutput::ClearWindow() { return Blank(At(1, 1)); }

// From `from` to the end of the window, or of its row where that is below
// the window, row by row (the buffer may be wider than the window).
bool CellOutput::Blank(COORD from) {
  const SHORT last = std::max(from.Y, window_.Bottom);
  for (SHORT y = from.Y; y <= last; ++y) {
    const COORD start = {y == from.Y ? from.X : window_.Left, y};
    const int columns_left = window_.Right - start.X + 1;
    const auto length = static_cast<DWORD>(columns_left);
    DWORD done = 0;
    if (FillConsoleOutputCharacterW(output_, L' ', length, start, &done) == 0 ||
        FillConsoleOutputAttribute(output_, console_colours_, length, start, &done) == 0) {
      return false;
    }
  }
  return true;
}

// Rows `first` to `last` in one write; the console clips what lies beyond
// its buffer.
bool CellOutput::DrawRows(const ScreenBuffer& screen, int first, int last) {
  std::array<CHAR_INFO, ScreenBuffer::kColumns * ScreenBuffer::kRows> cells{};
  CHAR_INFO* cell = cells.data();
  for (int row = first; row <= last; ++row) {
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      *cell++ = ConsoleCell(screen.At(column, row), glyphs_);
    }
  }
  const COORD size = {ScreenBuffer::kColumns, static_cast<SHORT>(last - first + 1)};
  const COORD top_left = At(1, first);
  SMALL_RECT region = {top_left.X, top_left.Y, static_cast<SHORT>(top_left.X + ScreenBuffer::kColumns - 1),
                       static_cast<SHORT>(top_left.Y + last - first)};
  return WriteConsoleOutputW(output_, cells.data(), size, {0, 0}, &region) != 0;
}

bool CellOutput::ShowNotice() {
  if (!ClearWindow()) return false;
  const std::string notice = TooSmallNotice(columns(), rows());
  const std::wstring text(notice.begin(), notice.end());  // ASCII
  DWORD done = 0;
  if (WriteConsoleOutputCharacterW(output_, text.data(), static_cast<DWORD>(text.size()), At(1, 1), &done) ==
      0) {
    return false;
  }
  CONSOLE_CURSOR_INFO cursor{};
  if (GetConsoleCursorInfo(output_, &cursor) != 0) {
    cursor.bVisible = FALSE;
    SetConsoleCursorInfo(output_, &cursor);
  }
  shown_.reset();
  return true;
}

// A hidden cursor shape hides the console's cursor; any other shows it at
// the output position, within the window.
void CellOutput::PlaceCursor(const ScreenBuffer& screen) {
  CONSOLE_CURSOR_INFO cursor{};
  if (GetConsoleCursorInfo(output_, &cursor) == 0) return;
  cursor.bVisible = screen.CursorVisible() ? TRUE : FALSE;
  if (cursor.bVisible != FALSE) {
    SetConsoleCursorPosition(output_,
                             At(std::min(screen.column(), columns()), std::min(screen.row(), rows())));
  }
  SetConsoleCursorInfo(output_, &cursor);
}

// Below the drawing is the row after its last one, or where the console's
// buffer ends there, a fresh row at its bottom, the buffer moved up one row
// (as a line end there would, but a line end is not taken the same way by
// every console). From the prompt's place on, the window is blank in the
// console's own colours, as the prompt and what follows it expect (and the
// cells written last set what a console that passes them on to a terminal,
// as Wine's does, leaves the terminal's colours at).
void CellOutput::HandBack(const ScreenBuffer& screen) {
  COORD cursor = At(screen.column(), screen.row());
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!PromptFitsAtOutputPosition(screen) && GetConsoleScreenBufferInfo(output_, &info) != 0) {
    cursor = At(1, std::min(ScreenBuffer::kRows, rows()) + 1);
    const SHORT bottom = static_cast<SHORT>(info.dwSize.Y - 1);
    if (cursor.Y > bottom) {
      const SMALL_RECT kept = {0, static_cast<SHORT>(cursor.Y - bottom),
                               static_cast<SHORT>(info.dwSize.X - 1), bottom};
      CHAR_INFO blank{};
      blank.Char.UnicodeChar = L' ';
      blank.Attributes = console_colours_;
      ScrollConsoleScreenBufferW(output_, &kept, nullptr, {0, 0}, &blank);
      cursor.Y = bottom;
    }
  }
  Blank(cursor);
  SetConsoleCursorPosition(output_, cursor);
  CONSOLE_CURSOR_INFO shape{};
  if (GetConsoleCursorInfo(output_, &shape) != 0) {
    shape.bVisible = TRUE;
    SetConsoleCursorInfo(output_, &shape);
  }
}

}  // namespace tulvar
