#include "terminal/renderer.h"

#include <algorithm>
#include <string_view>

namespace tulvar {
namespace {

constexpr std::string_view kCsi = "\x1b[";
constexpr std::string_view kAutowrapOff = "\x1b[?7l";
constexpr std::string_view kAutowrapOn = "\x1b[?7h";
constexpr std::string_view kCursorHide = "\x1b[?25l";
constexpr std::string_view kCursorShow = "\x1b[?25h";
constexpr std::string_view kResetAttributes = "\x1b[0m";
constexpr std::string_view kClearTerminal = "\x1b[2J";
constexpr std::string_view kEraseRight = "\x1b[K";
constexpr std::string_view kEraseBelow = "\x1b[J";

// "Powieksz okno do 80x25 (teraz 72x20)": the size needed, then the size now.
constexpr std::string_view kTooSmallNotice = "Powieksz okno do 80x25 (teraz ";

bool IsBlank(const Cell& cell) { return cell.glyph == ' ' || cell.glyph == 0; }

// Two cells look the same: a blank shows no foreground.
bool SameLook(const Cell& a, const Cell& b) {
  if (a.background != b.background) return false;
  if (IsBlank(a) || IsBlank(b)) return IsBlank(a) && IsBlank(b);
  return a.glyph == b.glyph && a.foreground == b.foreground;
}

// CSI n X with n left out when it is 1, the default.
std::string Sequence(int n, char final_byte) {
  std::string out(kCsi);
  if (n != 1) out += std::to_string(n);
  out += final_byte;
  return out;
}

std::string CursorPosition(int column, int row) {
  std::string out(kCsi);
  if (row != 1 || column != 1) out += std::to_string(row);
  if (column != 1) {
    out += ';';
    out += std::to_string(column);
  }
  out += 'H';
  return out;
}

// The shortest sequence from (from_column, from_row), 0 when not known, to
// (column, row).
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

int Index(int column, int row) { return (row - 1) * ScreenBuffer::kColumns + (column - 1); }

constexpr int kCellCount = ScreenBuffer::kColumns * ScreenBuffer::kRows;

// An erase is worth it for this many cells to draw: EL and ED are 3 bytes,
// and the cells cost at least a byte each.
constexpr int kEraseWorth = 4;
// After ECH the cursor has not moved: what follows needs a move of at least
// this many bytes.
constexpr std::size_t kShortestMove = 3;

bool SameBlank(const Cell& cell, int background) { return IsBlank(cell) && cell.background == background; }

// The cell at `index` in reading order, 0 for column 1 of row 1.
const Cell& CellAt(const ScreenBuffer& screen, int index) {
  return screen.At(index % ScreenBuffer::kColumns + 1, index / ScreenBuffer::kColumns + 1);
}

}  // namespace

Erase EraseFor(const char* term) {
  if (term == nullptr) return Erase::kWriteBlanks;
  const std::string_view name(term);
  for (const std::string_view family :
       {"xterm", "vte", "gnome", "konsole", "kitty", "alacritty", "rxvt", "putty", "mintty", "linux"}) {
    if (name.starts_with(family)) return Erase::kBackgroundColour;
  }
  return Erase::kWriteBlanks;
}

void Renderer::Resize(int columns, int rows) {
  if (columns == columns_ && rows == rows_) return;
  columns_ = columns;
  rows_ = rows;
  Forget();  // the terminal may have moved the cursor while it reflowed
}

void Renderer::Forget() {
  repaint_ = true;
  cursor_column_ = 0;
  cursor_row_ = 0;
  foreground_ = -1;
  background_ = -1;
}

std::string Renderer::Begin() {
  Forget();
  cursor_ = CursorState::kUnknown;
  std::string out(kAutowrapOff);
  total_bytes_ += out.size();
  return out;
}

std::string Renderer::Frame(const ScreenBuffer& screen) {
  last_frame_ = FrameStats{};
  last_frame_.full_repaint = repaint_;
  const int columns = std::min(columns_, ScreenBuffer::kColumns);
  const int rows = std::min(rows_, ScreenBuffer::kRows);

  std::string cells;
  if (repaint_) {
    cells += kResetAttributes;
    cells += kClearTerminal;
    foreground_ = -1;
    background_ = -1;
  }
  if (erase_) PlanErasures(screen, columns, rows);
  bool rest_erased = false;
  for (int row = 1; row <= rows && !rest_erased; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const Cell& cell = screen.At(column, row);
      Cell& shown = shown_[static_cast<std::size_t>(Index(column, row))];
      if (!repaint_ && SameLook(shown, cell)) continue;
      if (erase_ && IsBlank(cell)) {
        const int erased = TryErase(cells, screen, column, row, columns);
        if (erased == kRestOfScreen) {
          rest_erased = true;
          break;
        }
        if (erased > 0) {
          column += erased - 1;
          continue;
        }
      }
      MoveTo(cells, screen, column, row);
      SetColours(cells, cell);
      cells += GlyphBytes(cell.glyph, glyphs_);
      shown = cell;
      ++last_frame_.cells;
      // Never trust the terminal's idea of the cursor past column 80.
      if (column == ScreenBuffer::kColumns || column == columns_) {
        cursor_column_ = 0;
        cursor_row_ = 0;
      } else {
        cursor_column_ = column + 1;
      }
    }
  }
  repaint_ = columns < ScreenBuffer::kColumns || rows < ScreenBuffer::kRows;

  std::string out;
  // Hide a visible cursor while cells are drawn, so it does not run along.
  if (!cells.empty() && cursor_ != CursorState::kHidden) Hide(out);
  out += cells;
  if (screen.CursorVisible()) {
    const int column = std::min(screen.column(), columns_);
    const int row = std::min(screen.row(), rows_);
    if (column != cursor_column_ || row != cursor_row_) {
      out += CheapestMove(cursor_column_, cursor_row_, column, row);
      ++last_frame_.cursor_moves;
      cursor_column_ = column;
      cursor_row_ = row;
    }
    Show(out);
  } else {
    Hide(out);
  }
  last_frame_.bytes = out.size();
  total_bytes_ += out.size();
  return out;
}

std::string Renderer::Notice() {
  std::string out(kResetAttributes);
  out += kClearTerminal;
  out += CursorPosition(1, 1);
  Hide(out);
  std::string text(kTooSmallNotice);
  text += std::to_string(columns_) + "x" + std::to_string(rows_) + ")";
  out += text.substr(0, static_cast<std::size_t>(std::max(columns_, 0)));
  Forget();
  total_bytes_ += out.size();
  return out;
}

std::string Renderer::End(const ScreenBuffer& screen) {
  std::string out(kResetAttributes);
  out += kAutowrapOn;
  out += CursorPosition(std::clamp(screen.column(), 1, std::max(columns_, 1)),
                        std::clamp(screen.row(), 1, std::max(rows_, 1)));
  out += kCursorShow;
  Forget();
  cursor_ = CursorState::kUnknown;
  total_bytes_ += out.size();
  return out;
}

// Counts, for this frame, the cells from each one on that are to be drawn,
// and finds the run of blanks in one background that ends the screen.
void Renderer::PlanErasures(const ScreenBuffer& screen, int columns, int rows) {
  changed_after_[kCellCount] = 0;
  for (int index = kCellCount - 1; index >= 0; --index) {
    const auto at = static_cast<std::size_t>(index);
    const bool fits = index % ScreenBuffer::kColumns < columns && index / ScreenBuffer::kColumns < rows;
    const bool drawn = fits && (repaint_ || !SameLook(shown_[at], CellAt(screen, index)));
    changed_after_[at] = changed_after_[at + 1] + (drawn ? 1 : 0);
  }
  const int background = CellAt(screen, kCellCount - 1).background;
  blank_tail_ = kCellCount;
  while (blank_tail_ > 0 && SameBlank(CellAt(screen, blank_tail_ - 1), background)) --blank_tail_;
}

// At a blank cell to be drawn: erases the run of blanks in its background
// that it starts, when that is shorter than writing them. Returns the cells
// of this row erased, kRestOfScreen when the rest of the screen was, or 0.
// EL and ED reach the terminal's edges, so they are used only when the
// terminal is exactly 80 x 25; ECH erases only the cells it names.
int Renderer::TryErase(std::string& out, const ScreenBuffer& screen, int column, int row, int columns) {
  const Cell& cell = screen.At(column, row);
  const int index = Index(column, row);
  const bool exact = columns_ == ScreenBuffer::kColumns && rows_ == ScreenBuffer::kRows;
  const auto to_draw = [this](int first, int end) {
    return changed_after_[static_cast<std::size_t>(first)] - changed_after_[static_cast<std::size_t>(end)];
  };
  const auto erase = [&](std::string_view sequence, int end) {
    MoveTo(out, screen, column, row);
    SetColours(out, cell);
    out += sequence;
    ++last_frame_.erasures;
    for (int i = index; i < end; ++i) shown_[static_cast<std::size_t>(i)] = CellAt(screen, i);
    last_frame_.cells += to_draw(index, end);
  };

  if (exact && index >= blank_tail_ && to_draw(index, kCellCount) >= kEraseWorth) {
    erase(kEraseBelow, kCellCount);
    return kRestOfScreen;
  }
  int end_column = column;
  while (end_column <= columns && SameBlank(screen.At(end_column, row), cell.background)) ++end_column;
  const int count = end_column - column;
  const int drawn = to_draw(index, index + count);
  if (exact && end_column > ScreenBuffer::kColumns && drawn >= kEraseWorth) {
    erase(kEraseRight, index + count);
    return count;
  }
  const std::string characters = Sequence(count, 'X');
  if (static_cast<std::size_t>(drawn) >= characters.size() + kShortestMove) {
    erase(characters, index + count);
    return count;
  }
  return 0;
}

// Moves the cursor to (column, row). On the same row, rewriting the
// unchanged cells in between is cheaper than a move when they are few and
// already in the colours in force.
void Renderer::MoveTo(std::string& out, const ScreenBuffer& screen, int column, int row) {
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
      out += fill;
      last_frame_.cells += filled;
      cursor_column_ = column;
      return;
    }
  }
  out += move;
  ++last_frame_.cursor_moves;
  cursor_column_ = column;
  cursor_row_ = row;
}

// The cells between are unchanged, so they can be written again only when
// the colours in force show them exactly as they are.
bool Renderer::WritableAsIs(const Cell& cell) const {
  return cell.background == background_ && (IsBlank(cell) || cell.foreground == foreground_);
}

// Sets only the colours that differ; a blank keeps whatever foreground is
// in force, as none of it shows.
void Renderer::SetColours(std::string& out, const Cell& cell) {
  const bool foreground = !IsBlank(cell) && cell.foreground != foreground_;
  const bool background = cell.background != background_;
  if (!foreground && !background) return;
  out += kCsi;
  if (foreground) {
    AppendForegroundSgr(out, colours_, cell.foreground);
    foreground_ = cell.foreground;
  }
  if (background) {
    if (foreground) out += ';';
    AppendBackgroundSgr(out, colours_, cell.background);
    background_ = cell.background;
  }
  out += 'm';
  ++last_frame_.colour_changes;
}

void Renderer::Hide(std::string& out) {
  if (cursor_ == CursorState::kHidden) return;
  out += kCursorHide;
  cursor_ = CursorState::kHidden;
}

void Renderer::Show(std::string& out) {
  if (cursor_ == CursorState::kShown) return;
  out += kCursorShow;
  cursor_ = CursorState::kShown;
}

}  // namespace tulvar
