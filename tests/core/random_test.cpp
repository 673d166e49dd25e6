// The generator's sequence and its reseed from the time of day.
#include "core/random.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "tests/support/test_console.h"

namespace tulvar {
namespace {

TEST(Random, FromSeedZeroDrawsBelow100StartAsTheIntroNeeds) {
  Random random;
  std::vector<int> draws;
  for (int i = 0; i < 76; ++i) draws.push_back(random.Below(100));
  // The bound scales the stepped seed: 134775814 * 100 / 2^32 is 3.1, hence the second draw of 3,
  // where a remainder mod 100 would give 14.
  EXPECT_EQ(std::vector<int>(draws.begin(), draws.begin() + 6), (std::vector<int>{0, 3, 86, 20, 27, 67}));
  // The six draws above add up to 203, so this sum holds the other 70 to 3480 without listing
  // them.
  EXPECT_EQ(std::accumulate(draws.begin(), draws.end(), 0), 3683);
}

TEST(Random, SeedFollowsTheLinearCongruentialStep) {
  Random random;
  random.Below(10);
  EXPECT_EQ(random.seed(), 1U);
  random.Below(10);
  EXPECT_EQ(random.seed(), 134775814U);
  random.set_seed(0xFFFFFFFFU);
  random.Below(10);
  EXPECT_EQ(random.seed(), 0xFFFFFFFFU * 134775813U + 1U);  // wraps mod 2^32
}

TEST(Random, DrawsStayBelowTheirBound) {
  Random random;
  random.set_seed(0xFFFFFFF0U);
  for (int i = 0; i < 10000; ++i) {
    const int draw = random.Below(7);
    ASSERT_GE(draw, 0);
    ASSERT_LT(draw, 7);
  }
}

// Seconds and hundredths fill the high 16 bits, hour and minute the low 16: 12:34:56.78 gives
// 0x384E0C22. A new generator already has seed 0, so the first case alone would pass even if
// Reseed did nothing.
TEST(Random, ReseedCombinesTheTimeOfDay) {
  const struct {
    TimeOfDay time;
    std::uint32_t seed;
  } cases[] = {
      {{0, 0, 0, 0}, 0U},
      {{12, 34, 56, 78}, ((56U * 256U + 78U) << 16) + 12U * 256U + 34U},
      {{23, 59, 59, 99}, ((59U * 256U + 99U) << 16) + 23U * 256U + 59U},
  };
  for (const auto& c : cases) {
    Random random;
    random.Reseed(c.time);
    EXPECT_EQ(random.seed(), c.seed) << c.time.hour << ":" << c.time.minute;
  }
}

TEST(Random, ConsoleReseedsFromItsClock) {
  testing::TestConsole console;
  console.SetTimeOfDay({9, 5, 30, 42});
  console.ReseedFromClock();
  EXPECT_EQ(console.random().seed(), ((30U * 256U + 42U) << 16) + 9U * 256U + 5U);

  // The seed is copied before the console draws, since a draw moves it on; equal results then tie
  // RandomBelow to the console's own generator.
  Random expected;
  expected.set_seed(console.random().seed());
  EXPECT_EQ(console.RandomBelow(500), expected.Below(500));
}

}  // namespace
}  // namespace tulvar
