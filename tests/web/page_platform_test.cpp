// The page's platform, under the program's console, with a page of its own: a virtual clock that only the
// console's waits advance, keys and text that arrive at given times, and the
// frames the page was handed, kept. The real program flow runs on it.
#include "web/page_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/pc_console.h"
#include "core/random.h"
#include "flow/program.h"
#include "tests/support/screen_helpers.h"

namespace tulvar {
namespace {

using testing::MenuItemHighlighted;

// The intro's pauses: the 1.5 s hold and the search bar's 76 pauses.
constexpr std::int64_t kIntroMs = 1500 + 3683;

// Thrown when the console would wait without a time limit for input that
// never comes: a test that would hang in the page fails instead.
struct NoMoreInput : std::runtime_error {
  NoMoreInput() : std::runtime_error("the console waits for input without a time limit, and none is left") {}
};

PageInput Key(std::string code, Modifiers modifiers = 0) {
  PageInput input;
  input.key = {code, code, modifiers};
  return input;
}
PageInput Text(std::u32string text) {
  PageInput input;
  input.kind = PageInput::Kind::kText;
  input.text = std::move(text);
  return input;
}
PageInput Break() {
  PageInput input;
  input.kind = PageInput::Kind::kBreak;
  return input;
}

class FakePage final : public PageLink {
 public:
  void InputAt(std::int64_t at_ms, PageInput input) { inputs_.push_back({at_ms, std::move(input)}); }

  void ShowFrame(const PageFrame& frame) override { frames_.push_back(frame); }
  // A text is handed in pieces as the console asks; the largest is kept.
  std::optional<PageInput> NextInput(std::size_t max_text) override {
    if (inputs_.empty() || inputs_.front().at_ms > now_ms_) return std::nullopt;
    Input& next = inputs_.front();
    PageInput input;
    input.kind = next.input.kind;
    input.key = next.input.key;
    std::size_t characters = 0;
    if (input.kind == PageInput::Kind::kText) {
      input.text = next.input.text.substr(next.taken, max_text);
      next.taken += input.text.size();
      characters = input.text.size();
    }
    if (input.kind != PageInput::Kind::kText || next.taken >= next.input.text.size()) inputs_.pop_front();
    largest_piece_ = std::max(largest_piece_, characters);
    return input;
  }
  // A wait ends at its timeout, or when input arrives.
  void WaitForInput(int timeout_ms) override {
    waits_.push_back(timeout_ms);
    if (on_wait) on_wait(timeout_ms);
    if (!inputs_.empty() && inputs_.front().at_ms <= now_ms_) return;
    const std::int64_t timer = now_ms_ + timeout_ms;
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
  const std::vector<PageFrame>& frames() const { return frames_; }
  const std::vector<int>& waits() const { return waits_; }
  std::size_t largest_piece() const { return largest_piece_; }

 private:
  struct Input {
    std::int64_t at_ms;
    PageInput input;
    std::size_t taken = 0;  // of a text, the characters handed so far
  };
  std::deque<Input> inputs_;
  std::int64_t now_ms_ = 0;
  std::vector<PageFrame> frames_;
  std::vector<int> waits_;
  std::size_t largest_piece_ = 0;
};

// Runs the program on the console to its end and gives the exit code, or
// fails the test when the page would wait for ever.
int RunToExit(PcConsole& console) {
  try {
    RunProgram(console);
  } catch (const ProgramExit& exit) {
    return exit.code;
  } catch (const NoMoreInput& stuck) {
    ADD_FAILURE() << stuck.what();
  }
  return -1;
}

// The frame shows every cell of `screen` (its glyph and both colours, as
// the VGA's text memory holds them) and its cursor.
::testing::AssertionResult FrameShows(const PageFrame& frame, const ScreenBuffer& screen) {
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      const std::size_t at = 2 * static_cast<std::size_t>((row - 1) * ScreenBuffer::kColumns + column - 1);
      const int glyph = frame.text_memory[at];
      const int attribute = frame.text_memory[at + 1];
      if (glyph != cell.glyph || attribute != (cell.background << 4 | cell.foreground)) {
        return ::testing::AssertionFailure()
               << "cell (" << column << ", " << row << ") is code " << glyph << " in attribute " << attribute
               << ", not code " << int{cell.glyph} << " in " << int{cell.foreground} << " on "
               << int{cell.background};
      }
    }
  }
  if (frame.cursor_shown != screen.CursorVisible() || frame.cursor_column != screen.column() ||
      frame.cursor_row != screen.row()) {
    return ::testing::AssertionFailure() << "the cursor is at (" << frame.cursor_column << ", "
                                         << frame.cursor_row << ")" << (frame.cursor_shown ? "" : ", hidden");
  }
  return ::testing::AssertionSuccess();
}

TEST(PagePlatform, KeysFromThePageMoveTheMenuAndEscEndsIt) {
  FakePage page;
  PagePlatform platform(page);
  PcConsole console(platform);
  // Each wait at the menu comes after a frame: what the page shows then is
  // what the program drew.
  const std::vector<int> highlights = {1, 2, 1};
  std::size_t menu_waits = 0;
  page.on_wait = [&](int timeout_ms) {
    if (timeout_ms >= 0 || console.screen().At(32, 9).glyph != 'M') return;
    ASSERT_LT(menu_waits, highlights.size());
    ASSERT_FALSE(page.frames().empty());
    EXPECT_TRUE(FrameShows(page.frames().back(), console.screen()));
    EXPECT_TRUE(MenuItemHighlighted(console.screen(), highlights[menu_waits++]));
  };
  page.InputAt(kIntroMs + 100, Key("ArrowDown"));
  page.InputAt(kIntroMs + 200, Key("ArrowUp"));
  page.InputAt(kIntroMs + 300, Key("Escape"));
  EXPECT_EQ(RunToExit(console), 0);
  EXPECT_EQ(menu_waits, highlights.size());
  ASSERT_FALSE(page.frames().empty());
  const PageFrame& farewell = page.frames().back();
  EXPECT_TRUE(FrameShows(farewell, console.screen()));
  EXPECT_TRUE(testing::CellsAre(console.screen(), 1, 1, testing::kMenuFarewell, kLightGray, kBlack));
  EXPECT_TRUE(farewell.cursor_shown) << "the menu's farewell shows the cursor";
  EXPECT_EQ(farewell.cursor_start, 1);
  EXPECT_EQ(farewell.cursor_end, 5);
}

// Each screen the program clears is announced once: the frame after a
// ClearScreen says it is a new screen, and no other frame does.
TEST(PagePlatform, EachClearedScreenIsOneNewScreen) {
  FakePage page;
  PagePlatform platform(page);
  PcConsole console(platform);
  page.InputAt(kIntroMs + 100, Key("F10"));  // the authors' page
  page.InputAt(kIntroMs + 200, Text(U"x"));  // the menu again, without its title
  page.InputAt(kIntroMs + 300, Key("Escape"));
  EXPECT_EQ(RunToExit(console), 0);
  // Each new screen by a text only it shows.
  const auto row_text = [](const PageFrame& frame, int row) {
    std::string text;
    for (int column = 0; column < ScreenBuffer::kColumns; ++column) {
      text += static_cast<char>(frame.text_memory[2 * static_cast<std::size_t>((row - 1) * 80 + column)]);
    }
    return text;
  };
  std::vector<std::string> new_screens;
  for (const PageFrame& frame : page.frames()) {
    if (!frame.new_screen) continue;
    if (row_text(frame, 10).find("P R O G R A M") != std::string::npos) new_screens.emplace_back("the intro");
    if (row_text(frame, 10).find("Poszukiwania") != std::string::npos) new_screens.emplace_back("the menu");
    if (row_text(frame, 2).find("UWAGA!") != std::string::npos) new_screens.emplace_back("the authors' page");
    if (row_text(frame, 1).starts_with("Uzywaj")) new_screens.emplace_back("the farewell");
  }
  EXPECT_EQ(new_screens, (std::vector<std::string>{"the intro", "the menu", "the authors' page", "the menu",
                                                   "the farewell"}));
  EXPECT_EQ(std::count_if(page.frames().begin(), page.frames().end(),
                          [](const PageFrame& f) { return f.new_screen; }),
            5);
}

// Runs the program from the intro to the menu, where Esc ends it a second
// later; gives the page's time when the menu began its key wait (the first
// wait without a time limit).
std::int64_t MsToTheMenu(FakePage& page, PcConsole& console) {
  std::int64_t menu_reached_ms = -1;
  page.on_wait = [&](int timeout_ms) {
    if (timeout_ms < 0 && menu_reached_ms < 0) menu_reached_ms = page.NowMs();
  };
  page.InputAt(kIntroMs + 1000, Key("Escape"));
  EXPECT_EQ(RunToExit(console), 0);
  return menu_reached_ms;
}

// The intro's pauses are waits on the page with exactly their lengths; the
// menu then waits for a key with no time limit, so no timer runs in the page.
TEST(PagePlatform, PausesWaitOnThePageAndTheMenuWaitsWithoutATimer) {
  FakePage page;
  PagePlatform platform(page);
  PcConsole console(platform);
  EXPECT_EQ(MsToTheMenu(page, console), kIntroMs);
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

// Ctrl+C with nothing selected reaches the console as the break; it ends
// the program, during a key wait and during a pause alike, and the pause
// ends at once.
TEST(PagePlatform, TheBreakEndsTheProgram) {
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
    PagePlatform platform(page);
    PcConsole console(platform);
    page.InputAt(c.at_ms, Break());
    EXPECT_EQ(RunToExit(console), kUserBreakExitCode) << c.when;
    EXPECT_EQ(page.NowMs(), c.at_ms) << c.when << ": nothing more is waited for";
    EXPECT_EQ(console.screen().At(c.caret_column, c.caret_row).glyph, '^') << c.when;
    ASSERT_FALSE(page.frames().empty());
    EXPECT_TRUE(FrameShows(page.frames().back(), console.screen()))
        << c.when << ": the last frame shows \"^C\"";
  }
}

// An Esc pressed during a pause is a key as soon as the pause ends: the
// page's keys need no quiet time, as a terminal's lone ESC does.
TEST(PagePlatform, AKeyPressedDuringAPauseWaitsAfterIt) {
  FakePage page;
  PagePlatform platform(page);
  PcConsole console(platform);
  page.InputAt(90, Key("Escape"));
  console.PauseMs(100);
  EXPECT_EQ(page.NowMs(), 100);
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_EQ(console.ReadKeyCode(), kKeyEsc);
}

// The page's keys go into the same 15-key type-ahead as the terminal's: a
// long paste queues 15 keys.
TEST(PagePlatform, APasteQueuesFifteenKeys) {
  FakePage page;
  PagePlatform platform(page);
  PcConsole console(platform);
  page.InputAt(0, Text(std::u32string(40, U'n')));
  int keys = 0;
  while (console.KeyWaiting()) {
    EXPECT_EQ(console.ReadKeyCode(), 'n');
    ++keys;
  }
  EXPECT_EQ(keys, static_cast<int>(TypeAhead::kCapacity));
}

// A paste of a million characters at the menu is taken a piece of at most
// kInputPiece characters at a time, and the menu answers the key after it.
TEST(PagePlatform, AHugePasteIsTakenInPiecesAndTheMenuGoesOn) {
  FakePage page;
  PagePlatform platform(page);
  PcConsole console(platform);
  page.InputAt(kIntroMs + 100, Text(std::u32string(1 << 20, U'x')));
  page.InputAt(kIntroMs + 200, Key("ArrowDown"));
  page.InputAt(kIntroMs + 300, Key("Escape"));
  bool moved = false;
  page.on_wait = [&](int timeout_ms) {
    if (timeout_ms < 0 && page.NowMs() >= kIntroMs + 200)
      moved = moved || MenuItemHighlighted(console.screen(), 2);
  };
  EXPECT_EQ(RunToExit(console), 0);
  EXPECT_TRUE(moved) << "Down moved the highlight after the paste";
  EXPECT_EQ(page.largest_piece(), PagePlatform::kInputPiece);
}

TEST(PagePlatform, KeyWaitingNeverWaits) {
  FakePage page;
  PagePlatform platform(page);
  PcConsole console(platform);
  page.InputAt(50, Text(U"T"));
  EXPECT_FALSE(console.KeyWaiting());
  EXPECT_TRUE(page.waits().empty());
  console.PauseMs(60);
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_EQ(console.ReadKeyCode(), 'T');
}

// Keys the page hands over and text typed or pasted, as key codes.
TEST(PagePlatform, PageInputBecomesKeyCodes) {
  const struct {
    const char* what;
    PageInput input;
    std::vector<KeyCode> keys;
  } cases[] = {
      {"Enter", Key("Enter"), {kKeyEnter}},
      {"F10", Key("F10"), {kKeyExtended, kScanF10}},
      {"Ctrl+Enter", Key("Enter", kCtrlHeld), {10}},
      {"Alt+Up", Key("ArrowUp", kAltHeld), {kKeyExtended, 152}},
      {"Φ typed", Text(U"Φ"), {232}},
      {"ó typed", Text(U"ó"), {162}},
      {"tn typed", Text(U"tn"), {'t', 'n'}},
      {"a line end pasted", Text(U"\n"), {kKeyEnter}},
  };
  for (const auto& c : cases) {
    FakePage page;
    PagePlatform platform(page);
    PcConsole console(platform);
    page.InputAt(0, c.input);
    std::vector<KeyCode> keys;
    for (std::size_t i = 0; i < c.keys.size(); ++i) keys.push_back(console.ReadKeyCode());
    EXPECT_EQ(keys, c.keys) << c.what;
    EXPECT_FALSE(console.KeyWaiting()) << c.what;
  }
}

// Characters with no code page 437 form, and keys the PC has no code for,
// give nothing.
TEST(PagePlatform, InputWithoutADosCodeGivesNothing) {
  FakePage page;
  PagePlatform platform(page);
  PcConsole console(platform);
  page.InputAt(0, Text(U"ąę€"));
  page.InputAt(0, Key("F13"));
  page.InputAt(0, Key("KeyA"));
  EXPECT_FALSE(console.KeyWaiting());
}

}  // namespace
}  // namespace tulvar
