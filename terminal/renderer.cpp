#include "terminal/renderer.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "terminal/control_sequences.h"

namespace tulvar {
namespace {

// "Powieksz okno do 80x25 (teraz 72x20)": the size needed, then the size
// now, and the bracket that closes it.
constexpr PerLanguage<std::string_view> kTooSmallNotice = {
    "Powieksz okno do 80x25 (teraz ",     // Polish
    "Enlarge the window to 80x25 (now ",  // English
};

}  // namespace

BackColourErase BackColourEraseFor(const char* term) {
  if (term == nullptr) return BackColourErase::kNo;
  const std::string_view name(term);
  for (const std::string_view family :
       {"xterm", "vte", "gnome", "konsole", "kitty", "alacritty", "rxvt", "putty", "mintty", "linux"}) {
    if (name.starts_with(family)) return BackColourErase::kYes;
  }
  return BackColourErase::kNo;
}

std::string TooSmallNotice(int columns, int rows, Language language) {
  std::string text(InLanguage(kTooSmallNotice, language));
  text += std::to_string(columns) + "x" + std::to_string(rows) + ")";
  return text.substr(0, static_cast<std::size_t>(std::max(columns, 0)));
}

void Renderer::Resize(int columns, int rows) {
  if (columns == columns_ && rows == rows_) return;
  columns_ = columns;
  rows_ = rows;
  writer_.SetWidth(columns);
  Forget();  // the terminal may have moved the cursor while it reflowed
}

void Renderer::Forget() {
  diff_.Forget();
  writer_.Forget();
}

// EL and ED reach the terminal's edges, so they are used only when the
// terminal is exactly 80 x 25; ECH erases only the cells it names.
EraseReach Renderer::EraseReachHere() const {
  if (!back_colour_erase_) return EraseReach::kNone;
  const bool exact = columns_ == ScreenBuffer::kColumns && rows_ == ScreenBuffer::kRows;
  return exact ? EraseReach::kToTheEdges : EraseReach::kNamedCells;
}

std::string Renderer::Begin() {
  Forget();
  writer_.ForgetCursorVisibility();
  writer_.Append(kAutowrapOff);
  return writer_.Take();
}

std::string Renderer::Frame(const ScreenBuffer& screen) {
  const bool repaint = !diff_.knows_terminal();
  const std::vector<CellRun>& runs = diff_.Next(screen, std::min(columns_, ScreenBuffer::kColumns),
                                                std::min(rows_, ScreenBuffer::kRows), EraseReachHere());
  writer_.StartFrame(repaint);
  // Hide a visible cursor while cells are drawn, so it does not run along.
  if (repaint || !runs.empty()) writer_.HideCursor();
  if (repaint && !cleared_) {
    writer_.ClearTerminal();
    cleared_ = true;
  } else if (repaint) {
    writer_.EraseOutsideScreen(rows_);
  }
  // In reading order, or from the run nearest the cursor round to the one
  // before it, whichever is shorter: a scan step's frame starts next to
  // where the last one ended.
  const std::size_t nearest = writer_.Nearest(runs, screen);
  TerminalWriter in_order = writer_;
  DrawRuns(in_order, runs, 0, screen);
  if (nearest != 0) {
    TerminalWriter from_nearest = writer_;
    DrawRuns(from_nearest, runs, nearest, screen);
    if (from_nearest.pending() < in_order.pending()) in_order = std::move(from_nearest);
  }
  writer_ = std::move(in_order);
  return writer_.Take();
}

void Renderer::DrawRuns(TerminalWriter& writer, const std::vector<CellRun>& runs, std::size_t first,
                        const ScreenBuffer& screen) const {
  for (std::size_t i = 0; i < runs.size(); ++i) writer.Draw(runs[(first + i) % runs.size()], screen);
  if (screen.CursorVisible()) {
    writer.ShowCursorAt(std::min(screen.column(), columns_), std::min(screen.row(), rows_), screen);
  } else {
    writer.HideCursor();
  }
}

// Row 1 erased whole and the rows below it from row 2 on: an erase to the
// screen's end from its very first cell would reach tmux's scroll-back as
// a clear does.
std::string Renderer::Notice() {
  writer_.Append(kResetAttributes);
  if (rows_ > 1) {
    writer_.Append(CursorPosition(1, 2));
    writer_.Append(kEraseBelow);
  }
  writer_.Append(CursorPosition(1, 1));
  writer_.Append(kEraseLine);
  writer_.HideCursor();
  writer_.Append(TooSmallNotice(columns_, rows_, language_));
  Forget();
  return writer_.Take();
}

std::string Renderer::End(const ScreenBuffer& screen) {
  writer_.Append(kResetAttributes);
  writer_.Append(kAutowrapOn);
  writer_.Append(CursorPosition(std::clamp(screen.column(), 1, std::max(columns_, 1)),
                                std::clamp(screen.row(), 1, std::max(rows_, 1))));
  writer_.Append(kCursorShow);
  Forget();
  writer_.ForgetCursorVisibility();
  return writer_.Take();
}

}  // namespace tulvar
