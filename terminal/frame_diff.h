// Which cells of a frame the terminal must be sent: the cell model against
// what the terminal shows, as runs of cells to write or to erase, in reading
// order. It decides where erasing a run of blanks is cheaper than writing
// them; how the cursor gets to a run and which colours are set is the
// writer's business.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/screen_buffer.h"

namespace tulvar {

struct CellRun {
  enum class Kind : std::uint8_t {
    kWrite,       // the cells as the screen has them
    kErase,       // ECH: exactly `length` blanks in the first one's background
    kEraseRight,  // EL: the rest of the row
    kEraseBelow,  // ED: the rest of the screen, past the row's end
  };

  int column = 1;
  int row = 1;
  int length = 0;   // cells from (column, row) in reading order
  int changed = 0;  // of those, the cells that look different
  Kind kind = Kind::kWrite;

  friend bool operator==(const CellRun&, const CellRun&) = default;
};

// How far an erase may reach: nowhere, where the terminal may not erase in
// the background colour; the cells it names (ECH); or the terminal's edges
// as well (EL and ED), so only on a terminal of exactly 80 x 25.
enum class EraseReach : std::uint8_t {
  kNone,
  kNamedCells,
  kToTheEdges,
};

class FrameDiff {
 public:
  static constexpr int kCellCount = ScreenBuffer::kColumns * ScreenBuffer::kRows;

  // What the terminal shows is not known (it was cleared, resized, or given
  // back): the next diff covers every cell.
  void Forget() { known_ = false; }
  bool knows_terminal() const { return known_; }

  // The runs that bring the terminal from what it shows to `screen` in the
  // top-left `columns` x `rows` cells, in reading order; from then on the
  // terminal is taken to show them. When cells of the screen fall outside,
  // they never reached the terminal, and the next diff covers every cell.
  const std::vector<CellRun>& Next(const ScreenBuffer& screen, int columns, int rows, EraseReach reach);

 private:
  void FindChanges(const ScreenBuffer& screen, int columns, int rows);
  int Changes(int first, int end) const;
  bool TryErase(const ScreenBuffer& screen, int column, int row, int columns, EraseReach reach);
  void AddWritten(int column, int row);

  std::array<Cell, kCellCount> shown_{};  // valid only while known_
  bool known_ = false;
  std::vector<CellRun> runs_;
  // Within one diff: which cells look different, how many from each one to
  // the screen's end do, and where the run of blanks that ends the screen
  // begins.
  std::array<bool, kCellCount> changed_{};
  std::array<int, kCellCount + 1> changes_after_{};
  int blank_tail_ = 0;
};

}  // namespace tulvar
