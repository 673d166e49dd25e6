// The type-ahead holds 15 keystrokes, an extended key's two codes as one,
// and drops what comes while it is full.
#include "console/type_ahead.h"

#include <gtest/gtest.h>

#include <vector>

namespace tulvar {
namespace {

std::vector<KeyCode> TakeAll(TypeAhead& keys) {
  std::vector<KeyCode> codes;
  while (!keys.Empty()) codes.push_back(keys.Take());
  return codes;
}

TEST(TypeAhead, KeepsFifteenKeystrokesAndDropsTheRest) {
  TypeAhead keys;
  for (KeyCode code = 'a'; code < 'a' + 20; ++code) {
    EXPECT_EQ(keys.Add({code}), code < 'a' + 15) << static_cast<char>(code);
  }
  EXPECT_EQ(keys.size(), 15U);
  const std::vector<KeyCode> expected = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h',
                                         'i', 'j', 'k', 'l', 'm', 'n', 'o'};
  EXPECT_EQ(TakeAll(keys), expected);
}

TEST(TypeAhead, AnExtendedKeyIsOneKeystrokeAndStaysWhole) {
  TypeAhead keys;
  for (int i = 0; i < 14; ++i) ASSERT_TRUE(keys.Add({kKeyExtended, kScanDown}));
  ASSERT_TRUE(keys.Add({kKeyEnter}));
  EXPECT_FALSE(keys.Add({kKeyExtended, kScanUp})) << "a sixteenth keystroke";
  std::vector<KeyCode> expected;
  for (int i = 0; i < 14; ++i) expected.insert(expected.end(), {kKeyExtended, kScanDown});
  expected.push_back(kKeyEnter);
  EXPECT_EQ(TakeAll(keys), expected);
}

// Once its 0 is read, an extended key has left the buffer: its scan code
// waits beside it, and a key typed then finds the room.
TEST(TypeAhead, ReadingAnExtendedKeysZeroMakesRoom) {
  TypeAhead keys;
  ASSERT_TRUE(keys.Add({kKeyExtended, kScanF10}));
  for (KeyCode code = 'a'; code < 'a' + 14; ++code) ASSERT_TRUE(keys.Add({code}));
  ASSERT_FALSE(keys.Add({'x'}));
  EXPECT_EQ(keys.Take(), kKeyExtended);
  EXPECT_EQ(keys.size(), 14U);
  EXPECT_FALSE(keys.Empty());
  EXPECT_TRUE(keys.Add({'y'}));
  EXPECT_FALSE(keys.Add({'z'}));
  EXPECT_EQ(keys.Take(), kScanF10);
  EXPECT_EQ(keys.Take(), 'a');
  const std::vector<KeyCode> rest = TakeAll(keys);
  ASSERT_EQ(rest.size(), 14U);
  EXPECT_EQ(rest.back(), 'y');
}

}  // namespace
}  // namespace tulvar
