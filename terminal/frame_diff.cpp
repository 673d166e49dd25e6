#include "terminal/frame_diff.h"

#include <cstddef>

#include "terminal/control_sequences.h"

namespace tulvar {
namespace {

// An erase to the terminal's edge is worth it for this many cells to draw:
// EL and ED are 3 bytes, and the cells cost at least a byte each.
constexpr int kEdgeEraseWorth = 4;
// After ECH the cursor has not moved: what follows needs a move of at least
// this many bytes.
constexpr std::size_t kShortestMove = 3;

int Index(int column, int row) { return (row - 1) * ScreenBuffer::kColumns + (column - 1); }

// The cell at `index` in reading order, 0 for column 1 of row 1.
const Cell& CellAt(const ScreenBuffer& screen, int index) {
  return screen.At(index % ScreenBuffer::kColumns + 1, index / ScreenBuffer::kColumns + 1);
}

bool SameBlank(const Cell& cell, int background) { return cell.IsBlank() && cell.background == background; }

}  // namespace

const std::vector<CellRun>& FrameDiff::Next(const ScreenBuffer& screen, int columns, int rows,
                                            EraseReach reach) {
  FindChanges(screen, columns, rows);
  runs_.clear();
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      if (!changed_[static_cast<std::size_t>(Index(column, row))]) continue;
      if (reach != EraseReach::kNone && screen.At(column, row).IsBlank() &&
          TryErase(screen, column, row, columns, reach)) {
        if (runs_.back().kind == CellRun::Kind::kEraseBelow) return runs_;
        column += runs_.back().length - 1;
        continue;
      }
      AddWritten(column, row);
    }
  }
  return runs_;
}

// Marks the cells that look different from what the terminal shows, and
// takes the terminal to show them from now on; counts, from each cell on,
// those that do; and finds the run of blanks in one background that ends
// the screen.
void FrameDiff::FindChanges(const ScreenBuffer& screen, int columns, int rows) {
  changes_after_[kCellCount] = 0;
  for (int index = kCellCount - 1; index >= 0; --index) {
    const auto at = static_cast<std::size_t>(index);
    const int column = index % ScreenBuffer::kColumns + 1;
    const int row = index / ScreenBuffer::kColumns + 1;
    bool changed = false;
    if (column <= columns && row <= rows) {
      const Cell& cell = screen.At(column, row);
      changed = !known_ || !SameLook(shown_[at], cell);
      if (changed) shown_[at] = cell;
    }
    changed_[at] = changed;
    changes_after_[at] = changes_after_[at + 1] + (changed ? 1 : 0);
  }
  known_ = columns >= ScreenBuffer::kColumns && rows >= ScreenBuffer::kRows;
  const int background = CellAt(screen, kCellCount - 1).background;
  blank_tail_ = kCellCount;
  while (blank_tail_ > 0 && SameBlank(CellAt(screen, blank_tail_ - 1), background)) --blank_tail_;
}

int FrameDiff::Changes(int first, int end) const {
  return changes_after_[static_cast<std::size_t>(first)] - changes_after_[static_cast<std::size_t>(end)];
}

// At a blank cell that changed: adds an erase of the run of blanks in its
// background that it starts, when that is cheaper than writing them.
bool FrameDiff::TryErase(const ScreenBuffer& screen, int column, int row, int columns, EraseReach reach) {
  const int index = Index(column, row);
  const bool to_the_edges = reach == EraseReach::kToTheEdges;
  const auto erase = [&](CellRun::Kind kind, int end) {
    runs_.push_back({column, row, end - index, Changes(index, end), kind});
    return true;
  };

  // Not from the first cell: tmux takes an erase of the whole screen for a
  // clear, and pushes what it showed into its scroll-back.
  if (to_the_edges && index > 0 && index >= blank_tail_ && Changes(index, kCellCount) >= kEdgeEraseWorth) {
    return erase(CellRun::Kind::kEraseBelow, kCellCount);
  }
  const int background = screen.At(column, row).background;
  int end_column = column;
  while (end_column <= columns && SameBlank(screen.At(end_column, row), background)) ++end_column;
  const int end = index + (end_column - column);
  if (to_the_edges && end_column > ScreenBuffer::kColumns && Changes(index, end) >= kEdgeEraseWorth) {
    return erase(CellRun::Kind::kEraseRight, end);
  }
  if (static_cast<std::size_t>(Changes(index, end)) >= SequenceSize(end - index) + kShortestMove) {
    return erase(CellRun::Kind::kErase, end);
  }
  return false;
}

// A changed cell to write: it joins the run it follows on from.
void FrameDiff::AddWritten(int column, int row) {
  if (!runs_.empty()) {
    CellRun& last = runs_.back();
    if (last.kind == CellRun::Kind::kWrite && last.row == row && last.column + last.length == column) {
      ++last.length;
      ++last.changed;
      return;
    }
  }
  runs_.push_back({column, row, 1, 1, CellRun::Kind::kWrite});
}

}  // namespace tulvar
