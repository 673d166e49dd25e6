// Turns the cell model into the bytes a terminal needs to show it: the frame
// diff finds the runs of cells that changed, the terminal writer sends them
// with the fewest cursor moves and colour changes. Pure: it writes nothing
// itself and knows no file descriptor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/language.h"
#include "core/screen_buffer.h"
#include "terminal/frame_diff.h"
#include "terminal/glyphs.h"
#include "terminal/palette.h"
#include "terminal/terminal_writer.h"

namespace tulvar {

// Whether the terminal erases in the background colour in force (terminfo's
// "bce", back colour erase), so a run of blanks can be erased instead of
// written; or is not known to, so every blank is written as a space in its
// colours.
enum class BackColourErase : std::uint8_t {
  kNo,
  kYes,
};

// xterm and the terminals that pose as it (VTE, Konsole, kitty, alacritty,
// PuTTY ...), rxvt and the Linux console erase in the background colour.
// screen and tmux entries make no such promise (GNU screen erases in the
// default colours unless told otherwise), nor do names not known here.
BackColourErase BackColourEraseFor(const char* term);

// The one line shown in place of the screen while the terminal is smaller
// than 80 x 25, in `language`: the size needed and the size now, "Powieksz
// okno do 80x25 (teraz 72x20)", cut to the terminal's width.
std::string TooSmallNotice(int columns, int rows, Language language = Language::kPolish);

class Renderer {
 public:
  // `language`: the notice's.
  Renderer(ColourMode colours, GlyphSet glyphs, BackColourErase back_colour_erase = BackColourErase::kNo,
           Language language = Language::kPolish)
      : writer_(colours, glyphs),
        back_colour_erase_(back_colour_erase == BackColourErase::kYes),
        language_(language) {}

  // The terminal's size in cells. A new size makes the next frame a full
  // repaint.
  void Resize(int columns, int rows);
  // True when the terminal has room for the whole 80 x 25 screen.
  bool Fits() const { return columns_ >= ScreenBuffer::kColumns && rows_ >= ScreenBuffer::kRows; }

  // Bytes that take the terminal for drawing (autowrap off); the next frame
  // repaints in full.
  std::string Begin();
  // Bytes that bring the terminal from the last frame to `screen`: nothing
  // when nothing visible changed. On a terminal smaller than 80 x 25 only
  // the cells that fit are drawn, and the next frame repaints in full.
  // A full repaint writes every cell and erases what lies beyond the
  // 80 x 25 area. Only the very first frame clears the terminal as well,
  // so that what the shell showed goes into the scroll-back once; later
  // ones rewrite the rows, as a clear would push a copy of the whole screen
  // into the scroll-back (tmux, by default) at every Ctrl-L, resize or
  // resume.
  std::string Frame(const ScreenBuffer& screen);
  // The next frame repaints every cell: after a resize, at Ctrl-L, or when
  // the terminal is taken back after a stop.
  void RepaintAll() { Forget(); }
  // Shown in place of the screen while the terminal is too small: one line
  // naming the size needed and the size now, every other cell erased
  // (without a clear that would reach the scroll-back). The next frame
  // repaints in full.
  std::string Notice();
  // Bytes that give the terminal back: attributes reset, autowrap on, the
  // cursor visible at the output position. The next frame starts afresh.
  std::string End(const ScreenBuffer& screen);

  const FrameStats& last_frame() const { return writer_.frame(); }
  // Every byte produced so far, frames and the rest.
  std::size_t total_bytes() const { return writer_.total_bytes(); }

 private:
  void Forget();
  EraseReach EraseReachHere() const;
  void DrawRuns(TerminalWriter& writer, const std::vector<CellRun>& runs, std::size_t first,
                const ScreenBuffer& screen) const;

  FrameDiff diff_;
  TerminalWriter writer_;
  bool back_colour_erase_;
  Language language_;
  bool cleared_ = false;  // the first full repaint has cleared the terminal
  int columns_ = ScreenBuffer::kColumns;
  int rows_ = ScreenBuffer::kRows;
};

}  // namespace tulvar
