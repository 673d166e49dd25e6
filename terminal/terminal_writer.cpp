#include "terminal/terminal_writer.h"

#include <utility>

#include "terminal/control_sequences.h"

namespace tulvar {
namespace {

std::string Erasure(const CellRun& run) {
  switch (run.kind) {
    case CellRun::Kind::kErase:
      return Sequence(run.length, 'X');
    case CellRun::Kind::kEraseRight:
      return std::string(kEraseRight);
    case CellRun::Kind::kEraseBelow:
      return std::string(kEraseBelow);
    case CellRun::Kind::kWrite:
      break;
  }
  return {};
}

}  // namespace

void TerminalWriter::Forget() {
  cursor_column_ = 0;
  cursor_row_ = 0;
  foreground_ = -1;
  background_ = -1;
}

void TerminalWriter::StartFrame(bool full_repaint) {
  frame_ = FrameStats{};
  frame_.full_repaint = full_repaint;
  in_frame_ = true;
}

void TerminalWriter::ClearTerminal() {
  out_ += kResetAttributes;
  out_ += kClearTerminal;
  foreground_ = -1;
  background_ = -1;
}

void TerminalWriter::EraseOutsideScreen(int rows) {
  const bool wider = columns_ > ScreenBuffer::kColumns;
  const bool taller = rows > ScreenBuffer::kRows;
  if (!wider && !taller) return;
  out_ += kResetAttributes;
  foreground_ = -1;
  background_ = -1;
  if (wider) {
    for (int row = 1; row <= ScreenBuffer::kRows && row <= rows; ++row) {
      out_ += CursorPosition(ScreenBuffer::kColumns + 1, row);
      out_ += kEraseRight;
    }
  }
  if (taller) {
    out_ += CursorPosition(1, ScreenBuffer::kRows + 1);
    out_ += kEraseBelow;
  }
  cursor_column_ = 0;
  cursor_row_ = 0;
}

void TerminalWriter::Draw(const CellRun& run, const ScreenBuffer& screen) {
  MoveTo(run.column, run.row, screen);
  if (run.kind != CellRun::Kind::kWrite) {
    SetColours(screen.At(run.column, run.row));  // a blank: its background
    out_ += Erasure(run);
    ++frame_.erasures;
    frame_.cells += run.changed;
    return;
  }
  for (int column = run.column; column < run.column + run.length; ++column) {
    const Cell& cell = screen.At(column, run.row);
    SetColours(cell);
    out_ += GlyphBytes(cell.glyph, glyphs_);
    ++frame_.cells;
  }
  // Never trust the terminal's idea of the cursor past column 80. On a wider
  // terminal it rests in column 81, outside the screen, where tmux folds it
  // onto the next row when the pane narrows (and pushes a row into its
  // history to make room): a carriage return brings it home to column 1.
  const int last = run.column + run.length - 1;
  if (last == ScreenBuffer::kColumns && columns_ > ScreenBuffer::kColumns) {
    out_ += '\r';
    cursor_column_ = 1;
  } else if (last == ScreenBuffer::kColumns || last == columns_) {
    cursor_column_ = 0;
    cursor_row_ = 0;
  } else {
    cursor_column_ = last + 1;
  }
}

std::size_t TerminalWriter::Nearest(const std::vector<CellRun>& runs, const ScreenBuffer& screen) const {
  std::size_t nearest = 0;
  std::size_t nearest_move = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const std::size_t move = runs[i].column == cursor_column_ && runs[i].row == cursor_row_
                                 ? 0
                                 : CheapestMove(runs[i].column, runs[i].row, screen).bytes.size();
    if (i == 0 || move < nearest_move) {
      nearest = i;
      nearest_move = move;
    }
  }
  return nearest;
}

// The cheapest way there of: a cursor position; on the same row, a column
// sequence, a step right or left, backspaces, the cells between written
// again, or a carriage return and the cells from column 1 written again;
// on another row, a step up or down, or a row sequence, and then the
// cheapest way along the new row.
void TerminalWriter::MoveTo(int column, int row, const ScreenBuffer& screen) {
  if (column == cursor_column_ && row == cursor_row_) return;
  const Move best = CheapestMove(column, row, screen);
  out_ += best.bytes;
  frame_.cells += best.refilled;
  if (best.motion) ++frame_.cursor_moves;
  cursor_column_ = column;
  cursor_row_ = row;
}

TerminalWriter::Move TerminalWriter::CheapestMove(int column, int row, const ScreenBuffer& screen) const {
  Move best{CursorPosition(column, row)};
  if (cursor_column_ != 0 && cursor_row_ != 0) {
    if (row == cursor_row_) {
      ConsiderAlongRow(best, "", column, row, screen);
    } else {
      const int rows = row - cursor_row_;
      ConsiderAlongRow(best, rows < 0 ? Sequence(-rows, 'A') : Sequence(rows, 'B'), column, row, screen);
      ConsiderAlongRow(best, Sequence(row, 'd'), column, row, screen);
    }
  }
  return best;
}

// After `prefix` has brought the cursor to row `row` in its column, the
// ways on to `column`; each replaces `best` when it is shorter.
void TerminalWriter::ConsiderAlongRow(Move& best, const std::string& prefix, int column, int row,
                                      const ScreenBuffer& screen) const {
  const int from = cursor_column_;
  const auto consider = [&best, &prefix](std::string_view bytes) {
    if (prefix.size() + bytes.size() >= best.bytes.size()) return;
    best = {prefix + std::string(bytes)};
  };
  if (column == from) {
    consider("");
    return;
  }
  consider(Sequence(column, 'G'));
  if (column > from) {
    consider(Sequence(column - from, 'C'));
    ConsiderRefill(best, prefix, from, column, row, screen);
  } else {
    consider(Sequence(from - column, 'D'));
    if (static_cast<std::size_t>(from - column) < best.bytes.size()) {
      consider(std::string(static_cast<std::size_t>(from - column), '\b'));
    }
  }
  ConsiderRefill(best, prefix + '\r', 1, column, row, screen);
}

// `prefix`, then the cells from `first` to just before `column` written
// again: only where the colours in force show them as they are.
void TerminalWriter::ConsiderRefill(Move& best, const std::string& prefix, int first, int column, int row,
                                    const ScreenBuffer& screen) const {
  std::string bytes = prefix;
  for (int between = first; between < column; ++between) {
    const Cell& cell = screen.At(between, row);
    if (!WritableAsIs(cell)) return;
    bytes += GlyphBytes(cell.glyph, glyphs_);
    if (bytes.size() >= best.bytes.size()) return;
  }
  if (bytes.size() >= best.bytes.size()) return;
  best = {std::move(bytes), column - first, !prefix.empty()};
}

void TerminalWriter::ShowCursorAt(int column, int row, const ScreenBuffer& screen) {
  MoveTo(column, row, screen);
  if (cursor_ == CursorState::kShown) return;
  out_ += kCursorShow;
  cursor_ = CursorState::kShown;
}

void TerminalWriter::HideCursor() {
  if (cursor_ == CursorState::kHidden) return;
  out_ += kCursorHide;
  cursor_ = CursorState::kHidden;
}

std::string TerminalWriter::Take() {
  std::string taken;
  taken.swap(out_);
  total_bytes_ += taken.size();
  if (in_frame_) frame_.bytes = taken.size();
  in_frame_ = false;
  return taken;
}

// A cell can be written again on the way only when the colours in force
// show it exactly as the screen has it.
bool TerminalWriter::WritableAsIs(const Cell& cell) const {
  return cell.background == background_ && (cell.IsBlank() || cell.foreground == foreground_);
}

// Sets only the colours that differ; a blank keeps whatever foreground is
// in force, as none of it shows.
void TerminalWriter::SetColours(const Cell& cell) {
  const bool foreground = !cell.IsBlank() && cell.foreground != foreground_;
  const bool background = cell.background != background_;
  if (!foreground && !background) return;
  out_ += kCsi;
  if (foreground) {
    AppendForegroundSgr(out_, colours_, cell.foreground);
    foreground_ = cell.foreground;
  }
  if (background) {
    if (foreground) out_ += ';';
    AppendBackgroundSgr(out_, colours_, cell.background);
    background_ = cell.background;
  }
  out_ += 'm';
  ++frame_.colour_changes;
}

}  // namespace tulvar
