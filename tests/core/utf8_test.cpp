// The one UTF-8 decoder: each character only in its shortest form, no
// surrogates, nothing beyond U+10FFFF, and a sequence cut short gives
// nothing and leaves the byte that cut it.
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace tulvar {
namespace {

TEST(Utf8, DecodesOnlyWellFormedCharacters) {
  const struct {
    std::string_view bytes;
    std::optional<char32_t> character;
    std::size_t taken;  // bytes moved past
  } cases[] = {
      {"A", U'A', 1},
      {"\xC3\xB3", U'ó', 2},
      {"\xCE\xA6", U'Φ', 2},
      {"\xE2\x96\x91", U'░', 3},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
      {"\xC0\x80", std::nullopt, 1},          // an overlong NUL: C0 leads nothing
      {"\xC1\xBF", std::nullopt, 1},          // overlong, as C1 always is
      {"\xE0\x80\x80", std::nullopt, 3},      // overlong in three bytes
      {"\xE0\x9F\xBF", std::nullopt, 3},      // U+07FF in three bytes
      {"\xF0\x8F\xBF\xBF", std::nullopt, 4},  // U+FFFF in four bytes
      {"\xED\xA0\x80", std::nullopt, 3},      // a surrogate
      {"\xED\xBF\xBF", std::nullopt, 3},      // the last surrogate
      {"\xF4\x90\x80\x80", std::nullopt, 4},  // beyond U+10FFFF
      {"\xF5\x80\x80\x80", std::nullopt, 1},  // F5 leads nothing
      {"\x80", std::nullopt, 1},              // a stray continuation byte
      {"\xE2\x96", std::nullopt, 2},          // the text ends inside
      {"\xE2\x96"
       "A",
       std::nullopt, 2},  // cut short: "A" is left
  };
  for (const auto& c : cases) {
    std::size_t pos = 0;
    EXPECT_EQ(DecodeUtf8(c.bytes, pos), c.character) << testing::PrintToString(c.bytes);
    EXPECT_EQ(pos, c.taken) << testing::PrintToString(c.bytes);
  }
}

// The decoder fed a byte at a time, as the key decoder feeds it.
TEST(Utf8, TakesACharacterAByteAtATime) {
  Utf8Decoder decoder;
  ASSERT_TRUE(decoder.Start(0xE2));
  EXPECT_EQ(decoder.Continue(0x96), Utf8Decoder::Step::kMore);
  EXPECT_EQ(decoder.Continue(0x91), Utf8Decoder::Step::kCharacter);
  EXPECT_EQ(decoder.character(), U'░');
  EXPECT_FALSE(decoder.Start('a'));
  EXPECT_FALSE(decoder.Start(0xC1));
  ASSERT_TRUE(decoder.Start(0xC3));
  EXPECT_EQ(decoder.Continue('a'), Utf8Decoder::Step::kCutShort);
}

}  // namespace
}  // namespace tulvar
