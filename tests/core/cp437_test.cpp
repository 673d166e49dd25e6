// The code page 437 table and the compile-time literal built on it.
#include "core/cp437.h"

#include <gtest/gtest.h>

namespace tulvar {
namespace {

TEST(Cp437, LiteralTurnsGlyphsIntoTheirBytes) {
  constexpr std::string_view text = "start░.sex"_cp437;
  static_assert(text.size() == 10);
  EXPECT_EQ(static_cast<unsigned char>(text[5]), 176);
  constexpr std::string_view glyphs = "░▒▓│║─═█·"_cp437;
  const unsigned char expected[] = {176, 177, 178, 179, 186, 196, 205, 219, 250};
  ASSERT_EQ(glyphs.size(), std::size(expected));
  for (std::size_t i = 0; i < glyphs.size(); ++i)
    EXPECT_EQ(static_cast<unsigned char>(glyphs[i]), expected[i]);
}

TEST(Cp437, EveryByteRoundTripsThroughUnicode) {
  for (int code = 1; code < 256; ++code) {
    const auto back = Cp437FromUnicode(kCp437ToUnicode[static_cast<std::size_t>(code)]);
    ASSERT_TRUE(back.has_value()) << code;
    EXPECT_EQ(*back, code);
  }
}

TEST(Cp437, KnownCharacters) {
  EXPECT_EQ(Cp437FromUnicode(U'Φ'), 232);
  EXPECT_EQ(Cp437FromUnicode(U'·'), 250);
  EXPECT_EQ(Cp437FromUnicode(U'A'), 'A');
  EXPECT_FALSE(Cp437FromUnicode(U'€').has_value());
  EXPECT_FALSE(Cp437FromUnicode(U'ą').has_value());
}

TEST(Cp437, Utf8ConversionsBothWays) {
  EXPECT_EQ(Utf8FromCp437(Cp437FromUtf8("a│b═c█")), "a│b═c█");
  EXPECT_EQ(Utf8FromCp437(std::string(1, '\0')), " ");
  EXPECT_EQ(Cp437FromUtf8("x€y"), "x?y");
}

}  // namespace
}  // namespace tulvar
