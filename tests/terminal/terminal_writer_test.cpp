// The terminal writer alone: the cursor moves and SGRs it picks, checked
// byte for byte and on a terminal emulator, the cursor's visibility and
// what it counts.
#include "terminal/terminal_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/control_sequences.h"
#include "terminal/renderer.h"
#include "tests/support/shows_screen.h"
#include "tests/support/vterm_screen.h"

namespace tulvar {
namespace {

using e2e::VtermScreen;
using testing::ShowsScreen;

// Blank black; row 7 holds 80 letters and row 20 an 'x' in column 40, both
// LightGray; row 9 "ab", a Yellow "c" and "d".
ScreenBuffer Letters() {
  ScreenBuffer screen;
  screen.SetCursorShape(16, 0);
  screen.MoveCursor(1, 7);
  for (int i = 0; i < 80; ++i) screen.PutChar(static_cast<std::uint8_t>('a' + i % 26));
  screen.MoveCursor(40, 20);
  screen.PutText("x");
  screen.MoveCursor(1, 9);
  screen.PutText("ab");
  screen.SetForeground(kYellow);
  screen.PutText("c");
  screen.SetForeground(kLightGray);
  screen.PutText("d");
  return screen;
}

// Makes `term` show `screen`, so what the writer sends next can be checked
// against it.
void Show(VtermScreen& term, const ScreenBuffer& screen) {
  Renderer renderer(ColourMode::kAnsi16, GlyphSet::kUtf8);
  term.Feed(renderer.Begin() + renderer.Frame(screen));
}

CellRun Cell(int column, int row) { return {column, row, 1, 1, CellRun::Kind::kWrite}; }

// The writer draws the cell at `drawn`, which leaves the cursor after it in
// its colours, then moves to `to`.
TEST(TerminalWriter, CheapestMoves) {
  const struct {
    const char* label;
    int drawn_column, drawn_row;
    int column, row;
    const char* bytes;
  } cases[] = {
      {"already there", 1, 7, 2, 7, ""},
      {"two cells on: written again", 1, 7, 4, 7, "bc"},
      {"far to the right: a column", 1, 7, 30, 7, "\x1b[30G"},
      {"three to the left: backspaces", 10, 7, 8, 7, "\b\b\b"},
      {"to column 1: a carriage return", 10, 7, 1, 7, "\r"},
      {"near column 1: return and write again", 20, 7, 3, 7, "\rab"},
      {"one row down", 5, 7, 6, 8, "\x1b[B"},
      {"one row up", 5, 7, 6, 6, "\x1b[A"},
      {"a row down, near column 1", 5, 7, 2, 8, "\x1b[B\r "},
      {"far up in the same column: a row", 40, 20, 41, 3, "\x1b[3d"},
      {"a cell between in other colours", 1, 9, 4, 9, "\x1b[4G"},
      {"after column 80: a position", 80, 7, 1, 8, "\x1b[8H"},
      {"anywhere else: a position", 5, 7, 40, 12, "\x1b[12;40H"},
  };
  const ScreenBuffer screen = Letters();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TerminalWriter writer(ColourMode::kAnsi16, GlyphSet::kUtf8);
    VtermScreen term(80, 25);
    Show(term, screen);
    writer.Draw(Cell(c.drawn_column, c.drawn_row), screen);
    term.Feed(writer.Take());
    writer.StartFrame(false);
    writer.MoveTo(c.column, c.row, screen);
    const std::string bytes = writer.Take();
    EXPECT_EQ(bytes, c.bytes);
    term.Feed(bytes);
    EXPECT_EQ(term.cursor_column(), c.column);
    EXPECT_EQ(term.cursor_row(), c.row);
    EXPECT_TRUE(ShowsScreen(term, screen)) << "what was written again is what was there";
  }
}

TEST(TerminalWriter, UnknownCursorGetsAPosition) {
  const ScreenBuffer screen = Letters();
  const struct {
    int column, row;
    const char* bytes;
  } cases[] = {{1, 1, "\x1b[H"}, {1, 5, "\x1b[5H"}, {5, 7, "\x1b[7;5H"}, {80, 25, "\x1b[25;80H"}};
  for (const auto& c : cases) {
    TerminalWriter writer(ColourMode::kAnsi16, GlyphSet::kUtf8);
    writer.MoveTo(c.column, c.row, screen);
    EXPECT_EQ(writer.Take(), c.bytes);
  }
}

// The terminal's last column is as untrustworthy as column 80.
TEST(TerminalWriter, AfterTheTerminalsLastColumnTheCursorIsNotKnown) {
  const ScreenBuffer screen = Letters();
  TerminalWriter writer(ColourMode::kAnsi16, GlyphSet::kUtf8);
  writer.SetWidth(60);
  writer.Draw(Cell(60, 7), screen);
  writer.Take();
  writer.MoveTo(1, 8, screen);
  EXPECT_EQ(writer.Take(), "\x1b[8H");
}

// On a wider terminal the cursor after column 80 would rest outside the
// screen: a carriage return brings it to column 1 of the row, from where
// the next row is one step down.
TEST(TerminalWriter, OnAWiderTerminalTheCursorReturnsAfterColumnEighty) {
  const ScreenBuffer screen = Letters();
  TerminalWriter writer(ColourMode::kAnsi16, GlyphSet::kUtf8);
  writer.SetWidth(100);
  VtermScreen term(100, 30);
  term.Feed(std::string(kAutowrapOff));
  writer.Draw(Cell(80, 7), screen);
  const std::string drawn = writer.Take();
  EXPECT_TRUE(drawn.ends_with("\r")) << drawn;
  term.Feed(drawn);
  EXPECT_EQ(term.cursor_column(), 1);
  EXPECT_EQ(term.cursor_row(), 7);
  writer.MoveTo(1, 8, screen);
  EXPECT_EQ(writer.Take(), "\x1b[B");
}

// Only the colours that differ from those in force, in one SGR; a blank
// shows no foreground, so it never sets one.
TEST(TerminalWriter, ColoursSetOnlyWhereTheyChange) {
  const struct {
    const char* label;
    std::uint8_t glyph;
    int foreground, background;
    const char* bytes;
  } cases[] = {
      {"the same colours", 'b', kLightGray, kBlack, "b"},
      {"a new foreground", 'b', kYellow, kBlack, "\x1b[93mb"},
      {"a new background", 'b', kLightGray, kBlue, "\x1b[44mb"},
      {"both new", 'b', kYellow, kBlue, "\x1b[93;44mb"},
      {"a blank in another foreground", ' ', kYellow, kBlack, " "},
      {"a blank in another background", ' ', kYellow, kBlue, "\x1b[44m "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScreenBuffer screen = Letters();
    screen.MoveCursor(2, 7);
    screen.SetForeground(c.foreground);
    screen.SetBackground(c.background);
    screen.PutChar(c.glyph);
    TerminalWriter writer(ColourMode::kAnsi16, GlyphSet::kUtf8);
    VtermScreen term(80, 25);
    Show(term, Letters());
    writer.Draw(Cell(1, 7), screen);
    EXPECT_EQ(writer.Take(), "\x1b[7H\x1b[37;40ma") << "nothing in force yet: both colours";
    writer.Draw(Cell(2, 7), screen);
    const std::string bytes = writer.Take();
    EXPECT_EQ(bytes, c.bytes);
    term.Feed("\x1b[7H\x1b[37;40ma" + bytes);
    EXPECT_TRUE(ShowsScreen(term, screen));
  }
}

// An erase sets the background of its first cell, sends its sequence and
// leaves the cursor where it was.
TEST(TerminalWriter, ErasuresAndWhereTheyLeaveTheCursor) {
  const struct {
    CellRun run;
    const char* bytes;
  } cases[] = {
      {{3, 9, 30, 2, CellRun::Kind::kErase}, "\x1b[9;3H\x1b[44m\x1b[30X"},
      {{3, 9, 1, 1, CellRun::Kind::kErase}, "\x1b[9;3H\x1b[44m\x1b[X"},
      {{3, 9, 78, 2, CellRun::Kind::kEraseRight}, "\x1b[9;3H\x1b[44m\x1b[K"},
      {{3, 9, 2000 - 8 * 80 - 2, 2, CellRun::Kind::kEraseBelow}, "\x1b[9;3H\x1b[44m\x1b[J"},
  };
  for (const auto& c : cases) {
    ScreenBuffer screen = Letters();
    screen.SetBackground(kBlue);
    screen.MoveCursor(3, 9);
    screen.PutText("  ");
    TerminalWriter writer(ColourMode::kAnsi16, GlyphSet::kUtf8);
    writer.ClearTerminal();
    writer.Take();
    writer.StartFrame(false);
    writer.Draw(c.run, screen);
    EXPECT_EQ(writer.Take(), c.bytes);
    EXPECT_EQ(writer.frame().erasures, 1);
    EXPECT_EQ(writer.frame().cells, c.run.changed);
    writer.MoveTo(3, 9, screen);
    EXPECT_EQ(writer.Take(), "") << "the cursor stays at the run's start";
  }
}

TEST(TerminalWriter, CursorHiddenAndShownOnlyWhenItChanges) {
  const ScreenBuffer screen = Letters();
  TerminalWriter writer(ColourMode::kAnsi16, GlyphSet::kUtf8);
  writer.HideCursor();
  writer.HideCursor();
  EXPECT_EQ(writer.Take(), "\x1b[?25l");
  writer.ShowCursorAt(5, 7, screen);
  writer.ShowCursorAt(5, 7, screen);
  EXPECT_EQ(writer.Take(), "\x1b[7;5H\x1b[?25h");
  writer.ForgetCursorVisibility();
  writer.ShowCursorAt(5, 7, screen);
  EXPECT_EQ(writer.Take(), "\x1b[?25h") << "not known: shown again, the place still known";
}

// A move counts once however it is made; cells written again on the way
// count as cells, not as a move; every byte taken counts in the total, and
// a frame's own in the frame.
TEST(TerminalWriter, CountsMovesCellsAndBytes) {
  const ScreenBuffer screen = Letters();
  TerminalWriter writer(ColourMode::kAnsi16, GlyphSet::kUtf8);
  writer.Append("\x1b[?7l");
  std::size_t sent = writer.Take().size();
  writer.StartFrame(true);
  writer.Draw({1, 7, 3, 3, CellRun::Kind::kWrite}, screen);  // position, SGR, "abc"
  writer.MoveTo(6, 7, screen);                               // "de" again
  writer.MoveTo(2, 8, screen);                               // down, return, " " again
  const std::string frame = writer.Take();
  sent += frame.size();
  EXPECT_EQ(frame, "\x1b[7H\x1b[37;40mabcde\x1b[B\r ");
  EXPECT_EQ(writer.frame().bytes, frame.size());
  EXPECT_EQ(writer.frame().cells, 6);
  EXPECT_EQ(writer.frame().cursor_moves, 2);
  EXPECT_EQ(writer.frame().colour_changes, 1);
  EXPECT_TRUE(writer.frame().full_repaint);
  writer.Append("\x1b[?7h");
  sent += writer.Take().size();
  EXPECT_EQ(writer.frame().bytes, frame.size()) << "bytes after the frame are not the frame's";
  EXPECT_EQ(writer.total_bytes(), sent);
}

}  // namespace
}  // namespace tulvar
