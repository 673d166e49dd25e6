// How the runs of a frame reach the terminal in few bytes. The writer keeps
// what the terminal's state is (the cursor's place and visibility, the
// colours in force), moves the cursor the cheapest way, sets only the
// colours that change, and counts what it sends. Pure: it builds bytes and
// writes nothing itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen_buffer.h"
#include "terminal/frame_diff.h"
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

class TerminalWriter {
 public:
  TerminalWriter(ColourMode colours, GlyphSet glyphs) : colours_(colours), glyphs_(glyphs) {}

  // The terminal's width: a cell written in its last column (or column 80)
  // leaves the cursor where it cannot be trusted.
  void SetWidth(int columns) { columns_ = columns; }
  // The cursor's place and the colours in force are not known.
  void Forget();
  // Nor is the cursor's visibility.
  void ForgetCursorVisibility() { cursor_ = CursorState::kUnknown; }

  // Starts counting a frame's bytes.
  void StartFrame(bool full_repaint);
  // Bytes that leave the cursor and the colours known as they were.
  void Append(std::string_view bytes) { out_ += bytes; }
  // Attributes reset and every cell cleared; the cursor stays. Terminals
  // such as tmux push what the screen showed into their scroll-back.
  void ClearTerminal();
  // Attributes reset and the cells of a terminal of the width set and
  // `rows` rows that lie outside the top-left 80 x 25 erased: right of
  // column 80 on each row, and every row below row 25. Erasing to the
  // edges from there never reaches the scroll-back. The cursor's place is
  // then not known.
  void EraseOutsideScreen(int rows);
  // Draws `run` of `screen`: moves there, sets its colours, writes or erases.
  void Draw(const CellRun& run, const ScreenBuffer& screen);
  // Moves the cursor to (column, row) in the fewest bytes. Writing cells
  // again on the way, as `screen` has them, counts as a move where the
  // colours in force show them so.
  void MoveTo(int column, int row, const ScreenBuffer& screen);
  // Of `runs`, the one the cursor reaches in the fewest bytes (the first
  // of equals).
  std::size_t Nearest(const std::vector<CellRun>& runs, const ScreenBuffer& screen) const;
  // The cursor shown at (column, row), or hidden.
  void ShowCursorAt(int column, int row, const ScreenBuffer& screen);
  void HideCursor();

  // The bytes since the last Take; they count towards total_bytes(), and
  // within a frame towards frame().bytes.
  std::string Take();
  // Bytes not yet taken.
  std::size_t pending() const { return out_.size(); }
  const FrameStats& frame() const { return frame_; }
  std::size_t total_bytes() const { return total_bytes_; }

 private:
  enum class CursorState : std::uint8_t { kUnknown, kShown, kHidden };

  // A way to move the cursor: its bytes, how many cells they write again
  // on the way, and whether they hold a cursor motion.
  struct Move {
    std::string bytes;
    int refilled = 0;
    bool motion = true;
  };
  Move CheapestMove(int column, int row, const ScreenBuffer& screen) const;
  void ConsiderAlongRow(Move& best, const std::string& prefix, int column, int row,
                        const ScreenBuffer& screen) const;
  void ConsiderRefill(Move& best, const std::string& prefix, int first, int column, int row,
                      const ScreenBuffer& screen) const;
  void SetColours(const Cell& cell);
  bool WritableAsIs(const Cell& cell) const;

  ColourMode colours_;
  GlyphSet glyphs_;
  int columns_ = ScreenBuffer::kColumns;
  int cursor_column_ = 0;  // 0: not known, move there explicitly
  int cursor_row_ = 0;
  int foreground_ = -1;  // the terminal's SGR colours, -1 when not known
  int background_ = -1;
  CursorState cursor_ = CursorState::kUnknown;

  std::string out_;
  bool in_frame_ = false;
  FrameStats frame_;
  std::size_t total_bytes_ = 0;
};

}  // namespace tulvar
