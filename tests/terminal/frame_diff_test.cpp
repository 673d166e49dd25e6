// The frame diff alone: which runs of cells it yields for a change, which of
// them it erases, and what it does when the terminal is not known or small.
#include "terminal/frame_diff.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/terminal/test_screens.h"

namespace tulvar {

void PrintTo(const CellRun& run, std::ostream* out) {
  const char* kinds[] = {"write", "ECH", "EL", "ED"};
  *out << kinds[static_cast<int>(run.kind)] << " at (" << run.column << ", " << run.row << "), " << run.length
       << " cells, " << run.changed << " changed";
}

namespace {

using Kind = CellRun::Kind;
using testing::Busy;
constexpr int kAll = FrameDiff::kCellCount;

void Put(ScreenBuffer& screen, int column, int row, const std::string& text, int foreground = kLightGray,
         int background = kBlack) {
  screen.SetForeground(foreground);
  screen.SetBackground(background);
  screen.MoveCursor(column, row);
  screen.PutText(text);
}

TEST(FrameDiff, RunsOfAChange) {
  const struct {
    const char* label;
    std::function<void(ScreenBuffer&)> change;
    EraseReach erasures;
    std::vector<CellRun> runs;
  } cases[] = {
      {"one cell",
       [](ScreenBuffer& s) { Put(s, 10, 5, "x"); },
       EraseReach::kNone,
       {{10, 5, 1, 1, Kind::kWrite}}},
      {"two words with a gap between",
       [](ScreenBuffer& s) {
         Put(s, 3, 4, "ab");
         Put(s, 8, 4, "c");
       },
       EraseReach::kNone,
       {{3, 4, 2, 2, Kind::kWrite}, {8, 4, 1, 1, Kind::kWrite}}},
      {"a word across a row's end",
       [](ScreenBuffer& s) { Put(s, 79, 6, "xyz"); },
       EraseReach::kNone,
       {{79, 6, 2, 2, Kind::kWrite}, {1, 7, 1, 1, Kind::kWrite}}},
      {"a word in another foreground",
       [](ScreenBuffer& s) { Put(s, 1, 25, "Tulvar", kYellow); },
       EraseReach::kNone,
       {{1, 25, 6, 6, Kind::kWrite}}},
      {"blanks in another foreground",
       [](ScreenBuffer& s) { Put(s, 1, 3, "      ", kYellow); },
       EraseReach::kNone,
       {}},
      {"no-break spaces over spaces",
       [](ScreenBuffer& s) { Put(s, 1, 3, "\xFF\xFF\xFF"); },
       EraseReach::kNone,
       {}},
      {"byte 0 over a space",
       [](ScreenBuffer& s) {
         s.MoveCursor(1, 3);
         s.PutChar(0);
       },
       EraseReach::kNone,
       {}},
      {"blanks in another background",
       [](ScreenBuffer& s) { Put(s, 5, 3, "  ", kLightGray, kRed); },
       EraseReach::kNone,
       {{5, 3, 2, 2, Kind::kWrite}}},
      {"the middle of a row blanked",
       [](ScreenBuffer& s) { Put(s, 25, 12, std::string(30, ' ')); },
       EraseReach::kToTheEdges,
       {{25, 12, 30, 30, Kind::kErase}}},
      // ECH 3 and the move after it would cost more than the blanks.
      {"three blanks",
       [](ScreenBuffer& s) { Put(s, 30, 12, "   "); },
       EraseReach::kToTheEdges,
       {{30, 12, 3, 3, Kind::kWrite}}},
      {"a row's tail turned blue",
       [](ScreenBuffer& s) { Put(s, 30, 10, std::string(51, ' '), kBlack, kBlue); },
       EraseReach::kToTheEdges,
       {{30, 10, 51, 51, Kind::kEraseRight}}},
      {"a row's tail turned blue, ECH only",
       [](ScreenBuffer& s) { Put(s, 30, 10, std::string(51, ' '), kBlack, kBlue); },
       EraseReach::kNamedCells,
       {{30, 10, 51, 51, Kind::kErase}}},
      {"a row's tail turned blue, no erasing",
       [](ScreenBuffer& s) { Put(s, 30, 10, std::string(51, ' '), kBlack, kBlue); },
       EraseReach::kNone,
       {{30, 10, 51, 51, Kind::kWrite}}},
      // Rows 10, 12 and 25 had 80 + 40 + 6 cells that were not blank black.
      {"the screen cleared",
       [](ScreenBuffer& s) { s.Clear(); },
       EraseReach::kToTheEdges,
       {{1, 10, kAll - 9 * 80, 126, Kind::kEraseBelow}}},
      {"the screen cleared, ECH only",
       [](ScreenBuffer& s) { s.Clear(); },
       EraseReach::kNamedCells,
       {{1, 10, 80, 80, Kind::kErase}, {20, 12, 61, 40, Kind::kErase}, {1, 25, 6, 6, Kind::kWrite}}},
      {"no-break spaces erased as blanks",
       [](ScreenBuffer& s) { Put(s, 21, 12, std::string(30, static_cast<char>(kNoBreakSpace))); },
       EraseReach::kToTheEdges,
       {{21, 12, 30, 30, Kind::kErase}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScreenBuffer screen = Busy();
    FrameDiff diff;
    diff.Next(screen, 80, 25, c.erasures);
    ASSERT_TRUE(diff.knows_terminal());
    c.change(screen);
    EXPECT_EQ(diff.Next(screen, 80, 25, c.erasures), c.runs);
    EXPECT_TRUE(diff.Next(screen, 80, 25, c.erasures).empty()) << "the terminal shows it now";
  }
}

// A blank screen is never erased from its first cell to its end: tmux
// takes that for a clear and pushes what it showed into its scroll-back.
// The first row is erased on its own, then the rest.
TEST(FrameDiff, BlankScreenIsNotErasedFromTheFirstCell) {
  const ScreenBuffer screen;
  FrameDiff diff;
  EXPECT_EQ(diff.Next(screen, 80, 25, EraseReach::kToTheEdges),
            (std::vector<CellRun>{{1, 1, 80, 80, Kind::kEraseRight},
                                  {1, 2, kAll - 80, kAll - 80, Kind::kEraseBelow}}));
}

// Not knowing what the terminal shows, the diff covers every cell: a row
// at a time, or erased where that is cheaper.
TEST(FrameDiff, UnknownTerminalGetsEveryCell) {
  const ScreenBuffer screen = Busy();
  FrameDiff diff;
  EXPECT_FALSE(diff.knows_terminal());
  const std::vector<CellRun> runs = diff.Next(screen, 80, 25, EraseReach::kNone);
  ASSERT_EQ(runs.size(), 25U);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(runs[static_cast<std::size_t>(row - 1)], (CellRun{1, row, 80, 80, Kind::kWrite}))
        << "row " << row;
  }
  diff.Forget();
  const std::vector<CellRun> erased = diff.Next(screen, 80, 25, EraseReach::kToTheEdges);
  EXPECT_EQ(erased.front(), (CellRun{1, 1, 80, 80, Kind::kEraseRight}));
  EXPECT_EQ(erased.back(), (CellRun{7, 25, 74, 74, Kind::kEraseBelow}));
}

// What does not fit never reached the terminal: the next diff covers every
// cell again, even with nothing changed.
TEST(FrameDiff, SmallTerminalGetsWhatFitsAndEverythingNextTime) {
  const ScreenBuffer screen = Busy();
  FrameDiff diff;
  const std::vector<CellRun> runs = diff.Next(screen, 60, 20, EraseReach::kNone);
  ASSERT_EQ(runs.size(), 20U);
  for (const CellRun& run : runs) EXPECT_EQ(run, (CellRun{1, run.row, 60, 60, Kind::kWrite}));
  EXPECT_FALSE(diff.knows_terminal());
  EXPECT_EQ(diff.Next(screen, 80, 25, EraseReach::kNone).size(), 25U);
  EXPECT_TRUE(diff.knows_terminal());
}

}  // namespace
}  // namespace tulvar
