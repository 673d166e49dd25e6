// The console core on a platform of the test's own: a virtual clock that
// only the core's waits advance, keys that arrive at given times, and a
// record of every frame presented and every wait.
#include "console/console_core.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/screen_helpers.h"

namespace tulvar {
namespace {

using testing::RowText;

struct KeyAt {
  std::int64_t at_ms;
  Keystroke key;
  // The platform holds the key back this long after it arrives, as the
  // terminal's decoder holds a lone ESC.
  int held_ms = 0;
};

class FakePlatform final : public ConsoleCore {
 public:
  void KeyArrives(KeyAt key) { arriving_.push_back(key); }
  void RequestBreak() { break_ = true; }

  std::int64_t now_ms = 0;
  std::vector<int> waits;
  // The text of row 1 at each frame presented.
  std::vector<std::string> frames;
  bool final_frame_shown = false;

 protected:
  TimeOfDay TimeOfDayNow() override { return {}; }
  bool BreakRequested() override { return break_; }
  std::int64_t NowMs() override { return now_ms; }
  void Present(bool final_frame) override {
    frames.push_back(RowText(screen(), 1).substr(0, 10));
    final_frame_shown = final_frame_shown || final_frame;
  }
  std::optional<std::int64_t> InputHeldUntil() const override { return held_until_; }

  // Keys due by now are taken in; otherwise the clock runs to the next
  // key or the timeout. A wait without a limit for a key that never comes
  // fails the test instead of hanging it.
  void WaitForInput(int timeout_ms) override {
    waits.push_back(timeout_ms);
    if (!TakeDue() && timeout_ms != 0) {
      if (timeout_ms < 0 && arriving_.empty()) throw std::logic_error("waits for a key that never comes");
      std::int64_t until = timeout_ms < 0 ? arriving_.front().at_ms : now_ms + timeout_ms;
      if (!arriving_.empty()) until = std::min(until, arriving_.front().at_ms);
      now_ms = std::max(now_ms, until);
      TakeDue();
    }
    if (held_until_ && now_ms >= *held_until_) {
      Queue(held_);
      held_until_.reset();
    }
  }

 private:
  bool TakeDue() {
    bool took = false;
    while (!arriving_.empty() && arriving_.front().at_ms <= now_ms) {
      const KeyAt key = arriving_.front();
      arriving_.pop_front();
      took = true;
      if (key.held_ms > 0) {
        held_ = key.key;
        held_until_ = key.at_ms + key.held_ms;
      } else {
        Queue(key.key);
      }
    }
    return took;
  }

  std::deque<KeyAt> arriving_;
  Keystroke held_;
  std::optional<std::int64_t> held_until_;
  bool break_ = false;
};

TEST(ConsoleCore, ShowsTheFrameBeforeItWaitsForAKey) {
  FakePlatform console;
  console.KeyArrives({100, {'x'}});
  console.PutText("menu");
  EXPECT_EQ(console.ReadKeyCode(), 'x');
  ASSERT_FALSE(console.frames.empty());
  EXPECT_EQ(console.frames.front(), "menu      ");
  EXPECT_EQ(console.now_ms, 100);
  EXPECT_EQ(console.waits.front(), -1);  // nothing held: no time limit, no timer
}

TEST(ConsoleCore, AnExtendedKeyIsReadAsItsZeroAndThenItsScanCode) {
  FakePlatform console;
  console.KeyArrives({0, {kKeyExtended, kScanF10}});
  console.KeyArrives({0, {'a'}});
  EXPECT_EQ(console.ReadKeyCode(), kKeyExtended);
  EXPECT_TRUE(console.KeyWaiting());  // the scan code is waiting
  EXPECT_EQ(console.ReadKeyCode(), kScanF10);
  EXPECT_EQ(console.ReadKeyCode(), 'a');
}

TEST(ConsoleCore, KeyWaitingNeverWaits) {
  FakePlatform console;
  console.KeyArrives({500, {'x'}});
  EXPECT_FALSE(console.KeyWaiting());
  EXPECT_EQ(console.now_ms, 0);
  for (const int wait : console.waits) EXPECT_EQ(wait, 0);
}

TEST(ConsoleCore, TypeAheadKeepsFifteenKeystrokes) {
  FakePlatform console;
  for (int i = 0; i < 20; ++i) console.KeyArrives({0, {static_cast<KeyCode>('a' + i)}});
  console.PauseMs(10);
  std::string read;
  while (console.KeyWaiting()) read += static_cast<char>(console.ReadKeyCode());
  EXPECT_EQ(read, "abcdefghijklmno");
}

TEST(ConsoleCore, APauseLastsItsTimeThroughKeysTypedMeanwhile) {
  FakePlatform console;
  console.KeyArrives({30, {'a'}});
  console.KeyArrives({60, {kKeyExtended, kScanDown}});
  console.PauseMs(100);
  EXPECT_EQ(console.now_ms, 100);
  EXPECT_EQ(console.ReadKeyCode(), 'a');
  EXPECT_EQ(console.ReadKeyCode(), kKeyExtended);
  EXPECT_EQ(console.ReadKeyCode(), kScanDown);
}

TEST(ConsoleCore, APauseWaitsForAKeyStillHeldBackAtItsEnd) {
  FakePlatform console;
  console.KeyArrives({90, {kKeyEsc}, 25});
  console.PauseMs(100);
  EXPECT_EQ(console.now_ms, 115);
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_EQ(console.ReadKeyCode(), kKeyEsc);
}

TEST(ConsoleCore, AKeyWaitEndsWhenHeldInputBecomesAKey) {
  FakePlatform console;
  console.KeyArrives({10, {kKeyEsc}, 25});
  EXPECT_EQ(console.ReadKeyCode(), kKeyEsc);
  EXPECT_EQ(console.now_ms, 35);
}

TEST(ConsoleCore, ABreakDuringAPauseEndsTheProgramAtOnce) {
  FakePlatform console;
  console.PutText("scan");
  console.PauseMs(50);
  console.RequestBreak();
  try {
    console.PauseMs(1000);
    FAIL() << "the pause ran on";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, kUserBreakExitCode);
  }
  EXPECT_EQ(console.now_ms, 50);
  EXPECT_EQ(RowText(console.screen(), 1).substr(0, 6), "scan^C");
  EXPECT_TRUE(console.final_frame_shown);
}

TEST(ConsoleCore, EndProgramShowsTheFinalFrame) {
  FakePlatform console;
  console.PutText("bye");
  EXPECT_THROW(console.EndProgram(0), ProgramExit);
  EXPECT_TRUE(console.final_frame_shown);
  EXPECT_EQ(console.frames.back(), "bye       ");
}

}  // namespace
}  // namespace tulvar
