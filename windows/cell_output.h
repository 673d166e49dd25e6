// The screen written straight into a console's cells (WriteConsoleOutputW),
// for consoles that take no virtual-terminal output: Windows before 10, the
// legacy console, and Wine's, which takes the mode but not the sequences.
// The cells are the cell model's, drawn at the window's top-left in the
// console's own sixteen colours (the PC's colour numbers are the console's
// attributes: blue 1, green 2, red 4, bright 8); the terminal console's
// notice stands in for the screen while the window is too small.
#pragma once

#include <windows.h>

#include <optional>

#include "core/screen_buffer.h"
#include "terminal/glyphs.h"

namespace tulvar {

class CellOutput {
 public:
  CellOutput(HANDLE output, GlyphSet glyphs) : output_(output), glyphs_(glyphs) {}

  // The attributes the console had when the program took it, for the
  // blanks outside the drawing and after the prompt's place; LightGray on
  // Black until said.
  void SetConsoleColours(WORD attributes) { console_colours_ = attributes; }
  // Where the window is in the console's buffer; the next frame repaints.
  void Resize(const SMALL_RECT& window);
  // The next frame clears the window and draws every row.
  void RepaintAll();
  // Shows `screen`: the rows that changed since the last frame, or on a
  // repaint the window cleared and every row. While the window is smaller
  // than 80 x 25 the notice shows instead, once until the next repaint,
  // except for the final frame, which shows what fits. False when the
  // console takes no more.
  bool Draw(const ScreenBuffer& screen, bool final_frame);
  // The cursor shown where the prompt belongs (PromptFitsAtOutputPosition):
  // at the output position, or at the start of the row below the drawing;
  // from there to the end of the window, blanks in the console's colours.
  void HandBack(const ScreenBuffer& screen);

 private:
  int columns() const { return window_.Right - window_.Left + 1; }
  int rows() const { return window_.Bottom - window_.Top + 1; }
  COORD At(int column, int row) const;
  bool ClearWindow();
  bool Blank(COORD from);
  bool DrawRows(const ScreenBuffer& screen, int first, int last);
  bool ShowNotice();
  void PlaceCursor(const ScreenBuffer& screen);

  HANDLE output_;
  GlyphSet glyphs_;
  WORD console_colours_ = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
  SMALL_RECT window_{0, 0, ScreenBuffer::kColumns - 1, ScreenBuffer::kRows - 1};
  std::optional<ScreenBuffer> shown_;  // what the window shows, once drawn
  bool notice_shown_ = false;
};

}  // namespace tulvar
