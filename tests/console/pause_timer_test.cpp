// A pause never ends early, and when its time is up while the key decoder
// holds a lone ESC, it waits out the quiet time once, so the key test after
// it sees the Esc. The decoder's own timing is the real one.
#include "console/pause_timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "terminal/key_decoder.h"

namespace tulvar {
namespace {

// The decoder's quiet time here, so the times below read plainly.
constexpr int kQuietMs = 25;

TEST(PauseTimer, WaitsItsTimeWhenNoBytesAreHeld) {
  PauseTimer pause(1000, 300);
  EXPECT_EQ(pause.WaitMs(1000, std::nullopt), 300);
  EXPECT_EQ(pause.WaitMs(1250, std::nullopt), 50);
  EXPECT_EQ(pause.WaitMs(1300, std::nullopt), std::nullopt);
  EXPECT_EQ(pause.WaitMs(1400, std::nullopt), std::nullopt);
  PauseTimer none(1000, 0);
  EXPECT_EQ(none.WaitMs(1000, std::nullopt), std::nullopt);
  PauseTimer negative(1000, -5);
  EXPECT_EQ(negative.WaitMs(1000, std::nullopt), std::nullopt);
}

// An ESC typed 10 ms before the end of a 100 ms pause: the pause ends when
// the ESC has become Esc, 15 ms later than its own time.
TEST(PauseTimer, AnEscHeldAtTheEndIsWaitedFor) {
  KeyDecoder decoder(true, kQuietMs);
  std::vector<KeyCode> keys;
  PauseTimer pause(0, 100);
  EXPECT_EQ(pause.WaitMs(0, decoder.Deadline()), 100);
  decoder.Feed("\x1b", 90, keys);
  ASSERT_TRUE(keys.empty());
  EXPECT_EQ(pause.WaitMs(90, decoder.Deadline()), 10) << "the pause's own end comes first";
  EXPECT_EQ(pause.WaitMs(100, decoder.Deadline()), 15) << "then the rest of the quiet time";
  decoder.Tick(115, keys);
  EXPECT_EQ(keys, std::vector<KeyCode>{kKeyEsc});
  EXPECT_EQ(pause.WaitMs(115, decoder.Deadline()), std::nullopt);
}

// Held bytes that become a key during the pause shorten no wait of its own:
// the decoder is ticked at its deadline, and the pause runs on to its end.
TEST(PauseTimer, NeverEndsEarly) {
  KeyDecoder decoder(true, kQuietMs);
  std::vector<KeyCode> keys;
  PauseTimer pause(0, 200);
  decoder.Feed("\x1b", 20, keys);
  EXPECT_EQ(pause.WaitMs(20, decoder.Deadline()), 25) << "woken for the decoder's deadline";
  decoder.Tick(45, keys);
  EXPECT_EQ(keys, std::vector<KeyCode>{kKeyEsc});
  EXPECT_EQ(pause.WaitMs(45, decoder.Deadline()), 155);
  EXPECT_EQ(pause.WaitMs(200, decoder.Deadline()), std::nullopt);
}

// The extension is granted once: bytes that keep arriving after it cannot
// stretch the pause on and on.
TEST(PauseTimer, WaitsOnceForHeldBytes) {
  PauseTimer pause(0, 100);
  EXPECT_EQ(pause.WaitMs(100, 120), 20);
  EXPECT_EQ(pause.WaitMs(120, 145), std::nullopt);
  PauseTimer passed(0, 100);
  EXPECT_EQ(passed.WaitMs(130, 125), std::nullopt) << "held bytes whose time has passed are a key already";
}

}  // namespace
}  // namespace tulvar
