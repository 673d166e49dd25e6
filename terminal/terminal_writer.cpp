#include "terminal/terminal_writer.h"

#include <utility>

#include "terminal/control_sequences.h"

namespace tulvar {

std::string CheapestMove(int from_column, int from_row, int column, int row) {
  std::string best = CursorPosition(column, row);
  if (from_column == 0 || from_row == 0) return best;
  const auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  if (row == from_row) {
    consider(Sequence(column, 'G'));
    if (column > from_column) consider(Sequence(column - from_column, 'C'));
    if (column < from_column) consider(Sequence(from_column - column, 'D'));
  } else if (column == from_column) {
    if (row > from_row) consider(Sequence(row - from_row, 'B'));
    if (row < from_row) consider(Sequence(from_row - row, 'A'));
  }
  return best;
}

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

void TerminalWriter::Draw(const Run& run, const ScreenBuffer& screen) {
  MoveTo(run.column, run.row, screen);
  const Cell& first = screen.At(run.column, run.row);
  if (run.kind != Run::Kind::kWrite) {
    SetColours(first);
    switch (run.kind) {
      case Run::Kind::kErase:
        out_ += Sequence(run.length, 'X');
        break;
      case Run::Kind::kEraseRight:
        out_ += kEraseRight;
        break;
      default:
        out_ += kEraseBelow;
        break;
    }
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
  // Never trust the terminal's idea of the cursor past column 80.
  const int last = run.column + run.length - 1;
  if (last == ScreenBuffer::kColumns || last == columns_) {
    cursor_column_ = 0;
    cursor_row_ = 0;
  } else {
    cursor_column_ = last + 1;
  }
}

void TerminalWriter::MoveTo(int column, int row, const ScreenBuffer& screen) {
  if (column == cursor_column_ && row == cursor_row_) return;
  const std::string move = CheapestMove(cursor_column_, cursor_row_, column, row);
  if (row == cursor_row_ && cursor_column_ != 0 && cursor_column_ < column) {
    std::string fill;
    int filled = 0;
    for (int gap = cursor_column_; gap < column; ++gap) {
      const Cell& cell = screen.At(gap, row);
      if (!WritableAsIs(cell) || fill.size() >= move.size()) {
        fill.clear();
        break;
      }
      fill += GlyphBytes(cell.glyph, glyphs_);
      ++filled;
    }
    if (!fill.empty() && fill.size() < move.size()) {
      out_ += fill;
      frame_.cells += filled;
      cursor_column_ = column;
      return;
    }
  }
  out_ += move;
  ++frame_.cursor_moves;
  cursor_column_ = column;
  cursor_row_ = row;
}

void TerminalWriter::ShowCursorAt(int column, int row) {
  if (column != cursor_column_ || row != cursor_row_) {
    out_ += CheapestMove(cursor_column_, cursor_row_, column, row);
    ++frame_.cursor_moves;
    cursor_column_ = column;
    cursor_row_ = row;
  }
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

// The cells between are unchanged, so they can be written again only when
// the colours in force show them exactly as they are.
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
