// The whole program flow on the tests' console: intro, menu, scan,
// completion box and every way out, with the hand-over of keys and colours
// between screens; then the completion box and the hidden cursor alone.
#include "flow/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "core/random.h"
#include "tests/scan/scan_draws.h"
#include "tests/support/menu_highlight.h"
#include "tests/support/screen_helpers.h"

namespace tulvar {
namespace {

using testing::CellsAre;
using testing::FindReportWaits;
using testing::HighlightedMenuItem;
using testing::RowText;
using testing::RunToExit;
using testing::TestConsole;

constexpr KeyCode kDown[] = {0, kScanDown};

// Types keys when the screen shows what a step waits for, so a test can
// walk through screens whose timing depends on the generator. Open find
// reports are answered with "t" on the way.
class Responder {
 public:
  using Condition = std::function<bool(const ScreenBuffer&)>;

  explicit Responder(TestConsole& console) : console_(console) {
    console_.on_read = [this] { Respond(); };
  }
  ~Responder() { console_.on_read = nullptr; }
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;

  // When `condition` holds at a key read with no key left, type `keys`.
  void When(Condition condition, std::vector<KeyCode> keys) {
    steps_.push_back({std::move(condition), keys});
  }

  int reports_answered() const { return reports_answered_; }
  bool all_done() const { return next_ == steps_.size(); }

 private:
  struct Step {
    Condition condition;
    std::vector<KeyCode> keys;
  };

  void Respond() {
    if (console_.keys_left() != 0) return;
    if (FindReportWaits(console_.screen())) {
      ++reports_answered_;
      console_.QueueText("t");
      return;
    }
    if (next_ < steps_.size() && steps_[next_].condition(console_.screen())) {
      for (const KeyCode key : steps_[next_].keys) console_.QueueKeys({key});
      ++next_;
    }
  }

  TestConsole& console_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int reports_answered_ = 0;
};

bool MenuShown(const ScreenBuffer& screen) {
  return RowText(screen, 10, 21, 56) == " Poszukiwania plemnikow w pamieci  │" ||
         RowText(screen, 10, 21, 56) == " Poszukiwania plemnikow w pamieci  ║";
}

bool CompletionBoxShown(const ScreenBuffer& screen) {
  return RowText(screen, 18, 18, 66) == "            Nacisnij dowolny klawisz!            ";
}

constexpr TimeOfDay kNoon{12, 0, 7, 31};

TEST(ProgramFlow, IntroRunsOnTheStartSeedThenTheMenuWaits) {
  TestConsole console;
  testing::RunToKeyWait([&] { RunProgram(console); });
  EXPECT_FALSE(console.screen().CursorVisible());
  EXPECT_EQ(console.screen().cursor_start(), 16);
  EXPECT_EQ(console.screen().cursor_end(), 0);

  Random start;
  std::vector<int> expected{1500};
  for (int i = 0; i < 76; ++i) expected.push_back(start.Below(100));
  EXPECT_EQ(console.pauses(), expected);
  EXPECT_EQ(std::accumulate(expected.begin() + 1, expected.end(), 0), 3683);

  EXPECT_TRUE(MenuShown(console.screen()));
  EXPECT_EQ(HighlightedMenuItem(console.screen()), 1);
}

TEST(ProgramFlow, EscInTheMenuSaysFarewellAndShowsTheCursor) {
  TestConsole console;
  console.QueueKeys({kKeyEsc});
  EXPECT_EQ(RunToExit([&] { RunProgram(console); }), 0);
  EXPECT_TRUE(CellsAre(console.screen(), 1, 1, testing::kMenuFarewell, kLightGray, kBlack));
  EXPECT_EQ(console.screen().cursor_start(), 1);
  EXPECT_EQ(console.screen().cursor_end(), 5);
  EXPECT_TRUE(console.screen().CursorVisible());
}

TEST(ProgramFlow, ScanEndsInTheCompletionBoxAndCode232LeavesItOnScreen) {
  TestConsole console;
  console.SetTimeOfDay(kNoon);
  Responder responder(console);
  responder.When(MenuShown, {kKeyEnter});
  responder.When(CompletionBoxShown, {kKeyQuitAtCompletion});
  EXPECT_EQ(RunToExit([&] { RunProgram(console); }), 0);
  EXPECT_TRUE(responder.all_done());

  const ScreenBuffer& screen = console.screen();
  EXPECT_TRUE(
      CellsAre(screen, 18, 11, "                    Tulvar                       ", kBlack, kLightGray));
  EXPECT_TRUE(
      CellsAre(screen, 18, 16, "Aborcja jest zbedna. Obejdzie sie bez dzieci uff!", kBlack, kLightGray));
  // The finished scan stays visible around the box.
  EXPECT_TRUE(CellsAre(screen, 27, 1, "Tulvar", kLightBlue, kBlack));
  for (int column = 2; column <= 78; ++column) {
    ASSERT_EQ(screen.At(column, 22), (Cell{kShadeMedium, kLightGreen, kBlack})) << column;
  }
  EXPECT_FALSE(screen.CursorVisible());
  // 1500 + 76 intro pauses, then 77 scan steps.
  EXPECT_EQ(console.pauses().size(), 1U + 76U + 77U);
}

TEST(ProgramFlow, EveryScanReseedsFromTheClock) {
  // Two scans at the same time of day draw the same steps; without the
  // reseed the second would continue the first one's sequence.
  TestConsole console;
  console.SetTimeOfDay(kNoon);
  Responder responder(console);
  responder.When(MenuShown, {kKeyEnter});
  responder.When(CompletionBoxShown, {'x'});
  responder.When(MenuShown, {kKeyEnter});
  responder.When(CompletionBoxShown, {kKeyQuitAtCompletion});
  EXPECT_EQ(RunToExit([&] { RunProgram(console); }), 0);
  EXPECT_TRUE(responder.all_done());

  const std::vector<int>& pauses = console.pauses();
  ASSERT_EQ(pauses.size(), 77U + 77U + 77U);
  const std::vector<int> first(pauses.begin() + 77, pauses.begin() + 154);
  const std::vector<int> second(pauses.begin() + 154, pauses.end());
  EXPECT_EQ(first, second);
}

TEST(ProgramFlow, AnyOtherKeyAtTheCompletionBoxBringsTheMenuBackAnew) {
  TestConsole console;
  console.SetTimeOfDay(kNoon);
  Responder responder(console);
  responder.When(MenuShown, {0, kScanDown});  // move the highlight before the scan
  responder.When([](const ScreenBuffer& s) { return MenuShown(s) && HighlightedMenuItem(s) == 2; },
                 {0, kScanUp, kKeyEnter});
  responder.When(CompletionBoxShown, {'D'});  // used up by the box: no authors' page
  testing::RunToKeyWait([&] { RunProgram(console); });
  EXPECT_TRUE(responder.all_done());
  EXPECT_TRUE(MenuShown(console.screen()));
  EXPECT_EQ(HighlightedMenuItem(console.screen()), 1);
  EXPECT_TRUE(
      CellsAre(console.screen(), 21, 9, "           MENU PROGRAMU            ", kDarkGray, kLightGray));
}

TEST(ProgramFlow, ExtendedKeyAtTheCompletionBoxActsInTheMenu) {
  TestConsole console;
  console.SetTimeOfDay(kNoon);
  Responder responder(console);
  responder.When(MenuShown, {kKeyEnter});
  responder.When(CompletionBoxShown, {kDown[0], kDown[1]});
  testing::RunToKeyWait([&] { RunProgram(console); });
  EXPECT_TRUE(responder.all_done());
  EXPECT_TRUE(MenuShown(console.screen()));
  EXPECT_EQ(HighlightedMenuItem(console.screen()), 2);
}

// A user break as the real consoles take it: during a pause at once, at a
// key wait at once. "^C" goes where the output stands, in the colours in
// force, wrapping as any text does; a line end follows, nothing else on the
// screen changes, and the program ends with status 255. Each moment is
// picked by the pause about to run (counted from 1: the intro's hold is the
// first, its fill the next 76, the scan's steps after them) or by the
// screen at a key wait with nothing typed; on the way the menu gets Enter
// and each find report "t".
struct BreakMoment {
  const char* name;
  std::function<bool(int pause_number)> at_pause;           // broken halfway through that pause
  std::function<bool(const ScreenBuffer& screen)> at_read;  // broken while that wait waits
  int caret_column;
  int caret_row;
  int c_column;
  int c_row;
  std::uint8_t foreground;
  std::uint8_t background;
  int column_after;
  int row_after;
};

TEST(ProgramFlow, AUserBreakWritesCaretCWhereTheOutputStandsAndEndsWith255) {
  // A scan whose first step finds nothing (and pauses) and whose second finds.
  const auto seed = testing::SearchScanSeed([](const std::vector<testing::StepDraws>& steps) {
    return !steps[0].find && steps[0].pause >= 2 && steps[1].find;
  });
  ASSERT_TRUE(seed.has_value());
  constexpr int kFirstScanPause = 1 + 76 + 1;
  const BreakMoment moments[] = {
      // The band's last row ends at column 79: "^" in column 80, "C" wraps.
      {"the intro's hold", [](int pause) { return pause == 1; }, nullptr, 80, 11, 1, 12, kLightCyan, kBlue, 1,
       13},
      // Before the fill's third cell: its second stands in column 4.
      {"a fill pause", [](int pause) { return pause == 4; }, nullptr, 5, 10, 6, 10, kYellow, kBlue, 1, 11},
      {"the menu", nullptr, MenuShown, 1, 1, 2, 1, kWhite, kBlack, 1, 2},
      {"a scan pause", [](int pause) { return pause == kFirstScanPause; }, nullptr, 1, 1, 2, 1, kLightGreen,
       kBlack, 1, 2},
      {"an open find report", nullptr, FindReportWaits, 1, 1, 2, 1, kBlack, kBlack, 1, 2},
      {"the completion box", nullptr, CompletionBoxShown, 1, 1, 2, 1, kBlack, kBlack, 1, 2},
  };
  for (const BreakMoment& moment : moments) {
    SCOPED_TRACE(moment.name);
    TestConsole console;
    console.SetTimeOfDay(testing::TimeOfDayGiving(*seed));
    std::vector<ScreenBuffer> frames;
    console.platform().on_present = [&frames](const ScreenBuffer& screen, FrameInfo) {
      frames.push_back(screen);
    };
    bool broken = false;
    int pauses = 0;
    console.on_pause = [&](int milliseconds) {
      if (!broken && moment.at_pause && moment.at_pause(++pauses)) {
        console.QueueBreakAt(console.now_ms() + milliseconds / 2);
        broken = true;
      }
    };
    console.on_read = [&] {
      if (console.keys_left() != 0 || broken) return;
      if (moment.at_read && moment.at_read(console.screen())) {
        console.QueueBreakAt(console.now_ms() + 1);
        broken = true;
      } else if (FindReportWaits(console.screen())) {
        console.QueueText("t");
      } else if (MenuShown(console.screen())) {
        console.QueueKeys({kKeyEnter});
      }
    };
    ASSERT_EQ(RunToExit([&] { RunProgram(console); }), kUserBreakExitCode);
    ASSERT_TRUE(broken) << "the moment never came";
    ASSERT_GE(frames.size(), 2U);
    const ScreenBuffer& before = frames[frames.size() - 2];  // shown as the wait began
    const ScreenBuffer& after = console.screen();
    EXPECT_EQ(after.At(moment.caret_column, moment.caret_row),
              (Cell{'^', moment.foreground, moment.background}));
    EXPECT_EQ(after.At(moment.c_column, moment.c_row), (Cell{'C', moment.foreground, moment.background}));
    for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
      for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
        const bool written = (column == moment.caret_column && row == moment.caret_row) ||
                             (column == moment.c_column && row == moment.c_row);
        if (!written) {
          ASSERT_EQ(after.At(column, row), before.At(column, row)) << column << ", " << row;
        }
      }
    }
    EXPECT_EQ(after.column(), moment.column_after);
    EXPECT_EQ(after.row(), moment.row_after);
    EXPECT_EQ(console.exit_code(), kUserBreakExitCode);
  }
}

TEST(ScanComplete, BoxRowsBlackOnLightGrayFromColumn18) {
  TestConsole console;
  console.SetForeground(kLightGreen);
  console.ClearScreen();
  ShowScanComplete(console, Language::kPolish);
  const ScreenBuffer& screen = console.screen();
  const std::string blank(49, ' ');
  const struct {
    int row;
    const char* text;
  } rows[] = {
      {10, nullptr},
      {11, "                    Tulvar                       "},
      {12, nullptr},
      {13, "       Poszukiwania plemnikow w pamieci          "},
      {14, "           zakonczono pomyslnie..                "},
      {15, nullptr},
      {16, "Aborcja jest zbedna. Obejdzie sie bez dzieci uff!"},
      {17, nullptr},
      {18, "            Nacisnij dowolny klawisz!            "},
      {19, nullptr},
  };
  for (const auto& row : rows) {
    EXPECT_TRUE(CellsAre(screen, 18, row.row, row.text ? row.text : blank, kBlack, kLightGray));
    EXPECT_EQ(screen.At(17, row.row).background, kBlack) << row.row;
    EXPECT_EQ(screen.At(67, row.row).background, kBlack) << row.row;
  }
  EXPECT_EQ(screen.foreground(), kBlack);
  EXPECT_EQ(screen.background(), kBlack);
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(screen.row(), 1);
}

TEST(HideCursor, SetsShape16To0) {
  TestConsole console;
  HideCursor(console);
  EXPECT_EQ(console.screen().cursor_start(), 16);
  EXPECT_EQ(console.screen().cursor_end(), 0);
  EXPECT_FALSE(console.screen().CursorVisible());
}

}  // namespace
}  // namespace tulvar
