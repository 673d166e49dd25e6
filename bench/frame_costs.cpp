#include "bench/frame_costs.h"

#include <algorithm>
#include <string>

namespace tulvar::bench {
namespace {

// CSI C, the shortest cursor motion; EL and ED are as long.
constexpr std::size_t kShortestMove = 3;
constexpr std::size_t kShortestErase = 3;
constexpr int kFree = -1;

std::size_t SgrBytes(ColourMode colours, int foreground, int background) {
  std::string out = "\x1b[";
  if (foreground >= 0) AppendForegroundSgr(out, colours, foreground);
  if (foreground >= 0 && background >= 0) out += ';';
  if (background >= 0) AppendBackgroundSgr(out, colours, background);
  out += 'm';
  return out.size();
}

// Everything from (column, row) to the end of the screen is blank in the
// background of that cell.
bool BlankToTheEnd(const ScreenBuffer& screen, int column, int row) {
  const int background = screen.At(column, row).background;
  for (int r = row; r <= ScreenBuffer::kRows; ++r) {
    for (int c = r == row ? column : 1; c <= ScreenBuffer::kColumns; ++c) {
      const Cell& cell = screen.At(c, r);
      if (!cell.IsBlank() || cell.background != background) return false;
    }
  }
  return true;
}

}  // namespace

LeastCost LeastBytes(const ScreenBuffer& from, const ScreenBuffer& to, ColourMode colours, GlyphSet glyphs,
                     BackColourErase back_colour_erase) {
  LeastCost cost;
  // The colours in force. The first changed cell finds its own in force (the
  // last frame may have left them); every change after it costs an SGR.
  int foreground = kFree;
  int background = kFree;
  int next_column = 0;  // where the last changed cell leaves the cursor; 0: nowhere yet
  int next_row = 0;
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      const Cell& cell = to.At(column, row);
      if (SameLook(from.At(column, row), cell)) continue;
      if (row != next_row || column != next_column) {
        std::size_t move = kShortestMove;
        if (row == next_row && next_column != 0 && next_column < column) {
          std::size_t gap = 0;
          for (int between = next_column; between < column; ++between) {
            gap += GlyphBytes(to.At(between, row).glyph, glyphs).size();
          }
          move = std::min(move, gap);
        }
        cost.bytes += move;
      }
      if (foreground == kFree && !cell.IsBlank()) foreground = cell.foreground;
      if (background == kFree) background = cell.background;
      const bool new_foreground = !cell.IsBlank() && cell.foreground != foreground;
      const bool new_background = cell.background != background;
      if (new_foreground || new_background) {
        cost.bytes +=
            SgrBytes(colours, new_foreground ? cell.foreground : -1, new_background ? cell.background : -1);
        if (new_foreground) foreground = cell.foreground;
        background = cell.background;
      }
      if (back_colour_erase == BackColourErase::kYes && cell.IsBlank()) {
        if (BlankToTheEnd(to, column, row)) {
          for (int r = row; r <= ScreenBuffer::kRows; ++r) {
            for (int c = r == row ? column : 1; c <= ScreenBuffer::kColumns; ++c) {
              if (!SameLook(from.At(c, r), to.At(c, r))) ++cost.cells;
            }
          }
          cost.bytes += kShortestErase;
          return cost;
        }
        // The run of changed blanks in this background: written, or erased.
        int end = column;
        while (end <= ScreenBuffer::kColumns && to.At(end, row).IsBlank() &&
               to.At(end, row).background == cell.background &&
               !SameLook(from.At(end, row), to.At(end, row))) {
          ++end;
        }
        cost.cells += end - column;
        cost.bytes += std::min(static_cast<std::size_t>(end - column), kShortestErase);
        next_column = end;
        next_row = row;
        column = end - 1;
        continue;
      }
      ++cost.cells;
      cost.bytes += GlyphBytes(cell.glyph, glyphs).size();
      next_column = column + 1;
      next_row = row;
    }
  }
  return cost;
}

std::size_t NaiveRepaintBytes(const ScreenBuffer& screen, ColourMode colours, GlyphSet glyphs) {
  std::size_t bytes = 0;
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    bytes += ("\x1b[" + std::to_string(row) + ";1H").size();
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      bytes += SgrBytes(colours, cell.foreground, cell.background);
      bytes += GlyphBytes(cell.glyph, glyphs).size();
    }
  }
  return bytes;
}

}  // namespace tulvar::bench
