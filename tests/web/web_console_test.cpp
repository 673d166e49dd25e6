// The page's console with a page of its own: a virtual clock that only the
// console's waits advance, input that arrives at given times, and a terminal
// emulator (libvterm) in place of xterm.js. The real program flow runs on it.
#include "web/web_console.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/random.h"
#include "flow/program.h"
#include "tests/support/screen_helpers.h"
#include "tests/support/shows_screen.h"
#include "tests/support/vterm_screen.h"

namespace tulvar {
namespace {

// The intro's pauses: the 1.5 s hold and the search bar's 76 pauses.
constexpr std::int64_t kIntroMs = 1500 + 3683;

// Thrown when the console would wait without a time limit for input that
// never comes: a test that would hang in the page fails instead.
struct NoMoreInput : std::runtime_error {
  NoMoreInput() : std::runtime_error("the console waits for input without a time limit, and none is left") {}
};

class FakePage final : public PageLink {
 public:
  void InputAt(std::int64_t at_ms, std::string bytes) { inputs_.push_back({at_ms, std::move(bytes)}); }

  void Write(std::string_view bytes) override { screen_.Feed(bytes); }
  void TakeInput(std::string& bytes) override {
    while (!inputs_.empty() && inputs_.front().at_ms <= now_ms_) {
      bytes += inputs_.front().bytes;
      inputs_.pop_front();
    }
  }
  // A wait that times out ends `timer_late_ms` after its time, as a
  // browser's timers do; input ends it when it arrives.
  void WaitForInput(int timeout_ms) override {
    waits_.push_back(timeout_ms);
    if (on_wait) on_wait(timeout_ms);
    if (!inputs_.empty() && inputs_.front().at_ms <= now_ms_) return;
    const std::int64_t timer = now_ms_ + timeout_ms + timer_late_ms;
    if (inputs_.empty()) {
      if (timeout_ms < 0) throw NoMoreInput();
      now_ms_ = timer;
      return;
    }
    const std::int64_t next = inputs_.front().at_ms;
    now_ms_ = timeout_ms < 0 ? next : std::min(next, timer);
  }
  std::int64_t NowMs() override { return now_ms_; }
  TimeOfDay TimeOfDayNow() override { return {12, 34, 56, 78}; }

  // Called at each wait with its time limit (-1: none), before the clock moves.
  std::function<void(int)> on_wait;
  int timer_late_ms = 0;
  const e2e::VtermScreen& screen() const { return screen_; }
  const std::vector<int>& waits() const { return waits_; }

 private:
  struct Input {
    std::int64_t at_ms;
    std::string bytes;
  };
  std::deque<Input> inputs_;
  std::int64_t now_ms_ = 0;
  std::vector<int> waits_;
  e2e::VtermScreen screen_{ScreenBuffer::kColumns, ScreenBuffer::kRows};
};

// Runs the program on the console to its end and gives the exit code, or
// fails the test when the page would wait for ever.
int RunToExit(WebConsole& console) {
  try {
    RunProgram(console);
  } catch (const ProgramExit& exit) {
    return exit.code;
  } catch (const NoMoreInput& stuck) {
    ADD_FAILURE() << stuck.what();
  }
  return -1;
}

// The menu's item `item` is highlighted on the emulator's screen: its right
// edge is ║ in Black on LightGray, the other items' is │.
::testing::AssertionResult EmulatorMenuHighlight(const e2e::VtermScreen& screen, int item) {
  for (int k = 1; k <= 4; ++k) {
    const e2e::TermCell edge = screen.Cell(56, 9 + k);
    const bool lit = edge.glyph == "║" && edge.background == kLightGray && edge.foreground == kBlack;
    if (lit != (k == item)) {
      return ::testing::AssertionFailure() << "item " << k << (lit ? " is" : " is not") << " highlighted: \""
                                           << screen.RowText(9 + k, 21, 56) << "\"";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(WebConsole, KeysFromThePageMoveTheMenuAndEscEndsIt) {
  FakePage page;
  WebConsole console(page);
  // Each wait at the menu comes after a frame: what the page shows then is
  // what the program drew.
  const std::vector<int> highlights = {1, 2, 1};
  std::size_t menu_waits = 0;
  page.on_wait = [&](int timeout_ms) {
    if (timeout_ms >= 0 || console.screen().At(32, 9).glyph != 'M') return;
    ASSERT_LT(menu_waits, highlights.size());
    EXPECT_TRUE(testing::ShowsScreen(page.screen(), console.screen()));
    EXPECT_TRUE(EmulatorMenuHighlight(page.screen(), highlights[menu_waits++]));
  };
  page.InputAt(kIntroMs + 100, "\x1b[B");  // Down, as xterm.js sends it
  page.InputAt(kIntroMs + 200, "\x1bOA");  // Up, in application cursor mode
  page.InputAt(kIntroMs + 300, "\x1b");    // Esc
  EXPECT_EQ(RunToExit(console), 0);
  EXPECT_EQ(menu_waits, highlights.size());
  EXPECT_TRUE(page.screen().TextAt(1, 1, "Uzywaj prezerwazyw!!Kup prezerwatywy firmy \"UNIMI\"!!!"))
      << page.screen().RowText(1);
  EXPECT_TRUE(page.screen().cursor_visible()) << "the menu's farewell shows the cursor";
}

// The intro's pauses are waits on the page with exactly their lengths; the
// menu then waits for a key with no time limit, so no timer runs in the page.
TEST(WebConsole, PausesWaitOnThePageAndTheMenuWaitsWithoutATimer) {
  FakePage page;
  WebConsole console(page);
  std::int64_t menu_reached_ms = -1;
  page.on_wait = [&](int timeout_ms) {
    if (timeout_ms < 0 && menu_reached_ms < 0) menu_reached_ms = page.NowMs();
  };
  page.InputAt(kIntroMs + 1000, "\x1b");
  EXPECT_EQ(RunToExit(console), 0);
  EXPECT_EQ(menu_reached_ms, kIntroMs);
  // Every wait before the menu is one whole pause; a pause of 0 ms needs none.
  Random generator;
  std::vector<int> pauses = {1500};
  for (int cell = 0; cell < 76; ++cell) {
    if (const int pause = generator.Below(100); pause > 0) pauses.push_back(pause);
  }
  ASSERT_GT(page.waits().size(), pauses.size());
  const std::vector<int> waits(page.waits().begin(), page.waits().begin() + static_cast<long>(pauses.size()));
  EXPECT_EQ(waits, pauses);
  EXPECT_EQ(page.waits()[pauses.size()], -1) << "the menu's key wait comes next";
}

// Timers that fire late do not make the intro longer: each pause that follows
// another at once is shorter by what that one overran.
TEST(WebConsole, LateTimersDoNotAddUpOverTheIntro) {
  FakePage page;
  page.timer_late_ms = 3;
  WebConsole console(page);
  std::int64_t menu_reached_ms = -1;
  page.on_wait = [&](int timeout_ms) {
    if (timeout_ms < 0 && menu_reached_ms < 0) menu_reached_ms = page.NowMs();
  };
  page.InputAt(kIntroMs + 1000, "\x1b");
  EXPECT_EQ(RunToExit(console), 0);
  EXPECT_GE(menu_reached_ms, kIntroMs);
  EXPECT_LE(menu_reached_ms, kIntroMs + page.timer_late_ms);
}

// Ctrl+C reaches the console as the byte a terminal sends; it is the user
// break, during a key wait and during a pause alike, and the pause ends
// at once.
TEST(WebConsole, CtrlCIsTheUserBreak) {
  const struct {
    std::int64_t at_ms;
    const char* when;
    int caret_column;  // where the output position stood: "^C" starts there
    int caret_row;
  } cases[] = {
      {kIntroMs + 500, "at the menu", 1, 1},
      {700, "in the intro's hold", 80, 11},  // just after the first band
  };
  for (const auto& c : cases) {
    FakePage page;
    WebConsole console(page);
    page.InputAt(c.at_ms, "\x03");
    EXPECT_EQ(RunToExit(console), kUserBreakExitCode) << c.when;
    EXPECT_EQ(page.NowMs(), c.at_ms) << c.when << ": nothing more is waited for";
    EXPECT_EQ(page.screen().Cell(c.caret_column, c.caret_row).glyph, "^")
        << c.when << ": row " << c.caret_row << " reads \"" << page.screen().RowText(c.caret_row) << "\"";
  }
}

// A lone ESC is Esc only after the decoder's quiet time; a pause that ends
// before then waits it out, so the key test after the pause sees the Esc.
TEST(WebConsole, PauseWaitsOutTheQuietTimeOfALoneEsc) {
  FakePage page;
  WebConsole console(page);
  page.InputAt(90, "\x1b");
  console.PauseMs(100);
  EXPECT_EQ(page.NowMs(), 90 + KeyDecoder::kDefaultQuietMs);
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_EQ(console.ReadKeyCode(), kKeyEsc);
}

// The page's keys go into the same 15-key type-ahead as the terminal's: a
// long paste queues 15 keys.
TEST(WebConsole, APasteQueuesFifteenKeys) {
  FakePage page;
  WebConsole console(page);
  page.InputAt(0, std::string(40, 'n'));
  int keys = 0;
  while (console.KeyWaiting()) {
    EXPECT_EQ(console.ReadKeyCode(), 'n');
    ++keys;
  }
  EXPECT_EQ(keys, static_cast<int>(TypeAhead::kCapacity));
}

TEST(WebConsole, KeyWaitingNeverWaits) {
  FakePage page;
  WebConsole console(page);
  page.InputAt(50, "T");
  EXPECT_FALSE(console.KeyWaiting());
  EXPECT_TRUE(page.waits().empty());
  console.PauseMs(60);
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_EQ(console.ReadKeyCode(), 'T');
}

// What xterm.js sends for the keys the program reads, and a character typed
// or pasted as UTF-8, as key codes.
TEST(WebConsole, PageInputBecomesKeyCodes) {
  const struct {
    const char* bytes;
    std::vector<KeyCode> keys;
  } cases[] = {
      {"\r", {kKeyEnter}},
      {"\x1b[21~", {kKeyExtended, kScanF10}},
      {"\x1bOP", {kKeyExtended, 59}},     // F1
      {"\x1b[24~", {kKeyExtended, 134}},  // F12
      {"\t", {9}},
      {"\x7f", {8}},        // Backspace
      {"\xce\xa6", {232}},  // Φ
      {"tn", {'t', 'n'}},
  };
  for (const auto& c : cases) {
    FakePage page;
    WebConsole console(page);
    page.InputAt(0, c.bytes);
    std::vector<KeyCode> keys;
    for (std::size_t i = 0; i < c.keys.size(); ++i) keys.push_back(console.ReadKeyCode());
    EXPECT_EQ(keys, c.keys) << "input \"" << c.bytes << "\"";
    EXPECT_FALSE(console.KeyWaiting()) << "input \"" << c.bytes << "\"";
  }
}

}  // namespace
}  // namespace tulvar
