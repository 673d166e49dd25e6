/*
 * Measures what ncurses would send for a screen by giving it a pipe in place of a terminal. The
 * constructor starts curses, defines the colour pairs and throws away the set-up bytes. After that
 * each Frame writes all the cells, lets curses work out the difference from what it last sent, and
 * drains the pipe. A frame's bytes therefore depend on the frames before it.
 */
#include "bench/ncurses_renderer.h"

#include <fcntl.h>
#include <ncurses.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cwchar>

#include "core/cp437.h"

namespace tulvar::bench {
namespace {

// A whole frame must fit in the pipe: curses writes it before we read.
constexpr int kPipeBytes = 1 << 20;

// Starts at 1 because curses reserves pair 0 for the default colours. Foreground 7 on background 1
// gives 1 + 7 + 16 = 24; the highest, 15 on 7, gives 128.
short PairFor(const Cell& cell) { return static_cast<short>(1 + cell.foreground + 16 * cell.background); }

short ColourFor(ColourMode colours, int cga) {
  return static_cast<short>(colours == ColourMode::kXterm256 ? Xterm256For(cga) : AnsiFor(cga));
}

}  // namespace

NcursesRenderer::NcursesRenderer(const char* term, ColourMode colours) {
  std::array<int, 2> fds{};
  if (pipe2(fds.data(), O_CLOEXEC) != 0) return;
  fcntl(fds[1], F_SETPIPE_SZ, kPipeBytes);
  // The write end stays open in this process, so a blocking read of the emptied pipe would wait
  // for ever in Drain.
  fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  read_fd_ = fds[0];
  out_ = fdopen(fds[1], "w");
  in_ = std::fopen("/dev/null", "r");
  if (out_ == nullptr || in_ == nullptr) return;
  // Not a terminal, so curses takes the size from here.
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  screen_ = newterm(term, out_, in_);
  if (screen_ == nullptr) return;
  set_term(screen_);
  start_color();
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      const Cell cell{' ', static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background)};
      init_pair(PairFor(cell), ColourFor(colours, foreground), ColourFor(colours, background));
    }
  }
  Drain();  // what newterm sent is set-up, not a frame
}

NcursesRenderer::~NcursesRenderer() {
  if (screen_ != nullptr) {
    // endwin still writes to out_, so the streams close after it, and the read end last, while
    // nothing more can be written.
    endwin();
    delscreen(screen_);
  }
  if (out_ != nullptr) std::fclose(out_);
  if (in_ != nullptr) std::fclose(in_);
  if (read_fd_ >= 0) close(read_fd_);
}

std::string NcursesRenderer::Frame(const ScreenBuffer& screen) {
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      const std::array<wchar_t, 2> text = {static_cast<wchar_t>(ShownCharacter(cell.glyph)), L'\0'};
      cchar_t character{};
      setcchar(&character, text.data(), A_NORMAL, PairFor(cell), nullptr);
      mvadd_wch(row - 1, column - 1, &character);
    }
  }
  const int cursor = screen.CursorVisible() ? 1 : 0;
  if (cursor != cursor_) curs_set(cursor);
  cursor_ = cursor;
  // With the cursor hidden, curses may leave it wherever drawing ended and save the motion; when
  // it shows, refresh must bring it to the position set by move.
  leaveok(stdscr, cursor == 0 ? TRUE : FALSE);
  if (cursor == 1) move(screen.row() - 1, screen.column() - 1);
  refresh();
  return Drain();
}

std::string NcursesRenderer::Drain() {
  std::fflush(out_);
  std::string bytes;
  std::array<char, 65536> buffer{};
  for (;;) {
    const ssize_t got = read(read_fd_, buffer.data(), buffer.size());
    if (got <= 0) break;
    bytes.append(buffer.data(), static_cast<std::size_t>(got));
  }
  return bytes;
}

}  // namespace tulvar::bench
