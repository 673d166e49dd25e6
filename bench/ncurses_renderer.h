// The same frames drawn through ncurses, for comparison: a curses screen on
// a pipe whose bytes are counted, the sixteen CGA colours on the eight
// backgrounds as colour pairs, and the code page 437 glyphs as wide
// characters. Only one may exist at a time (curses keeps global state).
#pragma once

#include <cstdio>
#include <string>

#include "core/screen_buffer.h"
#include "terminal/palette.h"

struct screen;

namespace tulvar::bench {

class NcursesRenderer {
 public:
  // `term` names the terminfo entry; `colours` picks the palette numbers the
  // pairs use: the renderer's own 256-colour choices, or the ANSI sixteen.
  NcursesRenderer(const char* term, ColourMode colours);
  ~NcursesRenderer();
  NcursesRenderer(const NcursesRenderer&) = delete;
  NcursesRenderer& operator=(const NcursesRenderer&) = delete;

  bool ok() const { return screen_ != nullptr; }
  // Puts every cell of `screen` into curses' window and refreshes; returns
  // the bytes curses wrote to the terminal for it.
  std::string Frame(const ScreenBuffer& screen);

 private:
  std::string Drain();

  struct screen* screen_ = nullptr;
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  int read_fd_ = -1;
  int cursor_ = -1;  // the visibility curses was last given
};

}  // namespace tulvar::bench
