// Turns the cell model into the bytes a terminal needs to show it. It keeps
// what the terminal shows (cells, colours, cursor), so each frame sends only
// the cells that changed, with the fewest cursor moves and colour changes.
// Pure: it writes nothing itself and knows no file descriptor.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/screen_buffer.h"
#include "terminal/glyphs.h"
#include "terminal/palette.h"

namespace tulvar {

// What one frame cost, for the benchmarks.
struct FrameStats {
  std::size_t bytes = 0;
  int cells = 0;           // cells written or erased, gap fills included
  int cursor_moves = 0;    // cursor movement sequences
  int colour_changes = 0;  // SGR sequences
  int erasures = 0;        // ECH, EL and ED sequences
  bool full_repaint = false;
};

// How the terminal erases: in the background colour in force (terminfo's
// "bce"), so a run of blanks can be erased instead of written; or not known
// to, so every blank is written as a space in its colours.
enum class Erase : std::uint8_t {
  kWriteBlanks,
  kBackgroundColour,
};

// xterm and the terminals that pose as it (VTE, Konsole, kitty, alacritty,
// PuTTY ...), rxvt and the Linux console erase in the background colour.
// screen and tmux entries make no such promise (GNU screen erases in the
// default colours unless told otherwise), nor do names not known here.
Erase EraseFor(const char* term);

class Renderer {
 public:
  Renderer(ColourMode colours, GlyphSet glyphs, Erase erase = Erase::kWriteBlanks)
      : colours_(colours), glyphs_(glyphs), erase_(erase == Erase::kBackgroundColour) {}

  // The terminal's size in cells. A new size makes the next frame a full
  // repaint.
  void Resize(int columns, int rows);
  // True when the terminal has room for the whole 80 x 25 screen.
  bool Fits() const { return columns_ >= ScreenBuffer::kColumns && rows_ >= ScreenBuffer::kRows; }

  // Bytes that take the terminal for drawing (autowrap off); the next frame
  // clears the terminal and repaints in full.
  std::string Begin();
  // Bytes that bring the terminal from the last frame to `screen`: nothing
  // when nothing visible changed. On a terminal smaller than 80 x 25 only
  // the cells that fit are drawn, and the next frame repaints in full.
  std::string Frame(const ScreenBuffer& screen);
  // The next frame clears the terminal and repaints every cell: after a
  // resize, or when the terminal is taken back after a stop.
  void RepaintAll() { Forget(); }
  // Shown in place of the screen while the terminal is too small: the
  // terminal cleared and one line naming the size needed and the size now.
  // The next frame repaints in full.
  std::string Notice();
  // Bytes that give the terminal back: attributes reset, autowrap on, the
  // cursor visible at the output position. The next frame starts afresh.
  std::string End(const ScreenBuffer& screen);

  const FrameStats& last_frame() const { return last_frame_; }
  // Every byte produced so far, frames and the rest.
  std::size_t total_bytes() const { return total_bytes_; }

 private:
  enum class CursorState : std::uint8_t { kUnknown, kShown, kHidden };

  void Forget();
  void MoveTo(std::string& out, const ScreenBuffer& screen, int column, int row);
  void SetColours(std::string& out, const Cell& cell);
  bool WritableAsIs(const Cell& cell) const;
  void PlanErasures(const ScreenBuffer& screen, int columns, int rows);
  static constexpr int kRestOfScreen = -1;
  int TryErase(std::string& out, const ScreenBuffer& screen, int column, int row, int columns);
  void Hide(std::string& out);
  void Show(std::string& out);

  ColourMode colours_;
  GlyphSet glyphs_;
  bool erase_;
  int columns_ = ScreenBuffer::kColumns;
  int rows_ = ScreenBuffer::kRows;

  // What the terminal shows; valid only while repaint_ is false.
  std::array<Cell, ScreenBuffer::kColumns * ScreenBuffer::kRows> shown_{};
  // Within one frame: how many cells from each one to the screen's end are
  // to be drawn, and where the blank run that ends the screen begins.
  std::array<int, ScreenBuffer::kColumns * ScreenBuffer::kRows + 1> changed_after_{};
  int blank_tail_ = 0;
  bool repaint_ = true;
  int cursor_column_ = 0;  // 0: not known, move there explicitly
  int cursor_row_ = 0;
  int foreground_ = -1;  // the terminal's SGR colours, -1 when not known
  int background_ = -1;
  CursorState cursor_ = CursorState::kUnknown;

  FrameStats last_frame_;
  std::size_t total_bytes_ = 0;
};

}  // namespace tulvar
