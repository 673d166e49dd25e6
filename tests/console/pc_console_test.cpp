// The program's console on the tests' platform: the frame presented before
// every wait, the 15-key type-ahead, pauses through keys and held input,
// the user break at a write and inside each wait, and the rhythm of a run
// of pauses on a platform whose timers fire late.
#include "console/pc_console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "tests/support/screen_helpers.h"
#include "tests/support/test_platform.h"

namespace tulvar {
namespace {

using testing::CellsAre;
using testing::RowText;
using testing::ScriptExhausted;
using testing::TestPlatform;

// The exit code of `wait`, which must end the program.
int ExitCodeOf(const std::function<void()>& wait) {
  try {
    wait();
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
  ADD_FAILURE() << "the program did not end";
  return -1;
}

// The three ways the program waits. Each presents the frame first, so what
// the program drew is on the screen while it waits.
struct Wait {
  const char* name;
  std::function<void(PcConsole&)> run;
};
const Wait kWaits[] = {
    {"a key read", [](PcConsole& console) { console.ReadKeyCode(); }},
    {"a pause", [](PcConsole& console) { console.PauseMs(200); }},
    {"a key test", [](PcConsole& console) { console.KeyWaiting(); }},
};

TEST(PcConsole, PresentsTheFrameBeforeEveryWait) {
  for (const Wait& wait : kWaits) {
    TestPlatform platform;
    PcConsole console(platform);
    platform.QueueKeysAt(100, {'x'});
    console.PutText("drawn");
    const std::size_t waits_before = platform.waits().size();
    wait.run(console);
    ASSERT_GT(platform.waits().size(), waits_before) << wait.name;
    ASSERT_TRUE(platform.presented().has_value()) << wait.name << " presented nothing";
    EXPECT_EQ(RowText(*platform.presented(), 1, 1, 5), "drawn") << wait.name;
  }
}

// A frame presented once is not presented as new again; a cleared screen
// is, once.
TEST(PcConsole, TellsThePlatformOfEachNewScreenOnce) {
  TestPlatform platform;
  PcConsole console(platform);
  std::vector<bool> new_screens;
  platform.on_present = [&](const ScreenBuffer&, FrameInfo info) { new_screens.push_back(info.new_screen); };
  console.ClearScreen();
  console.PauseMs(10);
  console.PauseMs(10);
  console.PutText("x");
  console.PauseMs(10);
  ASSERT_GE(new_screens.size(), 3U);
  EXPECT_TRUE(new_screens.front());
  EXPECT_EQ(std::count(new_screens.begin(), new_screens.end(), true), 1);
}

TEST(PcConsole, AKeyReadWaitsWithoutATimeLimitUntilTheKeyComes) {
  TestPlatform platform;
  PcConsole console(platform);
  platform.QueueKeysAt(100, {'x'});
  EXPECT_EQ(console.ReadKeyCode(), 'x');
  EXPECT_EQ(platform.now_ms(), 100);
  // Nothing held: no time limit, no timer.
  EXPECT_NE(std::find(platform.waits().begin(), platform.waits().end(), -1), platform.waits().end());
  EXPECT_EQ(
      std::count_if(platform.waits().begin(), platform.waits().end(), [](int wait) { return wait > 0; }), 0);
}

TEST(PcConsole, AKeyReadWithNoKeyToComeEndsTheTest) {
  TestPlatform platform;
  PcConsole console(platform);
  EXPECT_THROW(console.ReadKeyCode(), ScriptExhausted);
}

TEST(PcConsole, AnExtendedKeyIsReadAsItsZeroAndThenItsScanCode) {
  TestPlatform platform;
  PcConsole console(platform);
  platform.QueueKeys({kKeyExtended, kScanF10, 'a'});
  EXPECT_EQ(console.ReadKeyCode(), kKeyExtended);
  EXPECT_TRUE(console.KeyWaiting());  // the scan code is waiting
  EXPECT_EQ(console.ReadKeyCode(), kScanF10);
  EXPECT_EQ(console.ReadKeyCode(), 'a');
}

TEST(PcConsole, AKeyTestNeverWaits) {
  TestPlatform platform;
  PcConsole console(platform);
  platform.QueueKeysAt(500, {'x'});
  EXPECT_FALSE(console.KeyWaiting());
  EXPECT_EQ(platform.now_ms(), 0);
  for (const int wait : platform.waits()) EXPECT_EQ(wait, 0);
}

// Twenty keys typed at once: the type-ahead keeps fifteen, an extended key
// counting as one.
TEST(PcConsole, TheTypeAheadKeepsFifteenKeystrokes) {
  TestPlatform platform;
  PcConsole console(platform);
  platform.QueueKeysAt(0, {'a', 'b', 'c', 'd', 'e', 'f', 'g', kKeyExtended, kScanDown, 'h', 'i',
                           'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q',          'r',       's'});
  console.PauseMs(10);
  std::string read;
  while (console.KeyWaiting()) read += static_cast<char>(console.ReadKeyCode());
  EXPECT_EQ(read, std::string("abcdefg\0Phijklmn", 16));
  EXPECT_EQ(platform.keystrokes_dropped(), 5);
}

TEST(PcConsole, APauseLastsItsTimeThroughKeysTypedMeanwhile) {
  TestPlatform platform;
  PcConsole console(platform);
  platform.QueueKeysAt(30, {'a'});
  platform.QueueKeysAt(60, {kKeyExtended, kScanDown});
  console.PauseMs(100);
  EXPECT_EQ(platform.now_ms(), 100);
  EXPECT_EQ(console.ReadKeyCode(), 'a');
  EXPECT_EQ(console.ReadKeyCode(), kKeyExtended);
  EXPECT_EQ(console.ReadKeyCode(), kScanDown);
}

TEST(PcConsole, APauseWaitsForAKeyStillHeldBackAtItsEnd) {
  TestPlatform platform;
  PcConsole console(platform);
  platform.QueueHeldKeyAt(90, {kKeyEsc}, 25);
  console.PauseMs(100);
  EXPECT_EQ(platform.now_ms(), 115);
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_EQ(console.ReadKeyCode(), kKeyEsc);
}

TEST(PcConsole, AKeyWaitEndsWhenHeldInputBecomesAKey) {
  TestPlatform platform;
  PcConsole console(platform);
  platform.QueueHeldKeyAt(10, {kKeyEsc}, 25);
  EXPECT_EQ(console.ReadKeyCode(), kKeyEsc);
  EXPECT_EQ(platform.now_ms(), 35);
}

// A break that comes while the program draws takes effect at its next
// write, before the write.
TEST(PcConsole, ABreakTakesEffectAtTheNextWrite) {
  TestPlatform platform;
  PcConsole console(platform);
  platform.QueueBreakAt(0);
  console.MoveCursor(5, 7);
  EXPECT_EQ(ExitCodeOf([&] { console.PutText("after"); }), kUserBreakExitCode);
  EXPECT_TRUE(CellsAre(console.screen(), 5, 7, "^C", kLightGray, kBlack));
  EXPECT_EQ(console.screen().At(7, 7).glyph, ' ') << "the write after the break never happened";
  EXPECT_EQ(console.screen().column(), 1);
  EXPECT_EQ(console.screen().row(), 8);
}

// The break comes while the program waits, at 150 ms, in each of the three
// waits: it ends the wait then, writes "^C" and a line end at the output
// position, presents that frame and ends the program with 255.
TEST(PcConsole, ABreakDuringAWaitEndsItAtOnce) {
  for (const Wait& wait : kWaits) {
    TestPlatform platform;
    PcConsole console(platform);
    console.MoveCursor(5, 7);
    console.SetForeground(kYellow);
    console.SetBackground(kBlue);
    console.PutText("scan");
    console.PauseMs(100);
    platform.QueueBreakAt(150);
    platform.QueueKeysAt(5000, {'x'});
    const bool a_key_test = std::string(wait.name) == "a key test";
    // A key test does not wait: the next pause is where the break lands.
    EXPECT_EQ(ExitCodeOf([&] {
                wait.run(console);
                if (a_key_test) console.PauseMs(1000);
              }),
              kUserBreakExitCode)
        << wait.name;
    EXPECT_EQ(platform.now_ms(), 150) << wait.name << ": nothing more is waited for";
    EXPECT_TRUE(CellsAre(console.screen(), 9, 7, "^C", kYellow, kBlue)) << wait.name;
    EXPECT_EQ(console.screen().column(), 1) << wait.name;
    EXPECT_EQ(console.screen().row(), 8) << wait.name;
    EXPECT_TRUE(platform.final_frame_presented()) << wait.name;
    EXPECT_EQ(RowText(*platform.presented(), 7, 5, 10), "scan^C") << wait.name;
  }
}

TEST(PcConsole, EndProgramPresentsTheFinalFrame) {
  TestPlatform platform;
  PcConsole console(platform);
  console.PutText("bye");
  EXPECT_EQ(ExitCodeOf([&] { console.EndProgram(7); }), 7);
  EXPECT_TRUE(platform.final_frame_presented());
  EXPECT_EQ(RowText(*platform.presented(), 1, 1, 3), "bye");
}

TEST(PcConsole, CursorShapeIsKeptInTheScreen) {
  TestPlatform platform;
  PcConsole console(platform);
  console.SetCursorShape(16, 0);
  EXPECT_FALSE(console.screen().CursorVisible());
  console.SetCursorShape(1, 5);
  EXPECT_TRUE(console.screen().CursorVisible());
  EXPECT_EQ(console.screen().cursor_start(), 1);
  EXPECT_EQ(console.screen().cursor_end(), 5);
}

// Timers that fire late and frames that take time to draw do not make a
// run of pauses longer: each pause that follows another at once counts from
// when that one was due. Only the last one's lateness and the drawing after
// it show.
TEST(PcConsole, LateTimersAndDrawingDoNotAddUpOverARunOfPauses) {
  const std::vector<int> pauses = {1500, 0, 3, 86, 20, 27, 67, 50, 99, 12};
  const int sum = std::accumulate(pauses.begin(), pauses.end(), 0);
  const struct {
    int late_ms;
    int drawing_ms;
  } machines[] = {{0, 0}, {3, 0}, {0, 2}, {4, 3}};
  for (const auto& machine : machines) {
    TestPlatform platform;
    platform.SetTimersLate(machine.late_ms);
    platform.SetDrawingTime(machine.drawing_ms);
    PcConsole console(platform);
    for (const int pause : pauses) {
      console.PutChar('#');
      console.PauseMs(pause);
    }
    EXPECT_GE(platform.now_ms(), sum) << "late by " << machine.late_ms << ", drawing " << machine.drawing_ms;
    EXPECT_LE(platform.now_ms(), sum + machine.late_ms + 2 * machine.drawing_ms)
        << "late by " << machine.late_ms << ", drawing " << machine.drawing_ms;
  }
}

// A pause after a key read counts from its own start: the user's time is
// not made up for.
TEST(PcConsole, APauseAfterAKeyWaitCountsFromItsStart) {
  TestPlatform platform;
  platform.SetTimersLate(5);
  PcConsole console(platform);
  console.PauseMs(100);
  platform.QueueKeysAt(1000, {'x'});
  console.ReadKeyCode();
  console.PauseMs(100);
  EXPECT_EQ(platform.now_ms(), 1105);
}

}  // namespace
}  // namespace tulvar
