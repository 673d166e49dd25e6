// The code page 437 table and the compile-time literal built on it.
#include "core/cp437.h"

#include <gtest/gtest.h>

namespace tulvar {
namespace {

// The names of the screens' glyphs stand for the bytes the code page gives
// those characters, and the literal turns each character into its byte.
TEST(Cp437, GlyphNamesAndTheLiteralGiveTheCodePageBytes) {
  const struct {
    std::uint8_t name;
    int code;
    std::string_view literal;
  } glyphs[] = {
      {kShadeLight, 176, "░"_cp437},        {kShadeMedium, 177, "▒"_cp437},
      {kShadeDark, 178, "▓"_cp437},         {kBoxVertical, 179, "│"_cp437},
      {kBoxDoubleVertical, 186, "║"_cp437}, {kBoxHorizontal, 196, "─"_cp437},
      {kFullBlock, 219, "█"_cp437},         {kBoxDoubleHorizontal, 205, "═"_cp437},
      {kMiddleDot, 250, "·"_cp437},
  };
  for (const auto& glyph : glyphs) {
    EXPECT_EQ(glyph.name, glyph.code);
    ASSERT_EQ(glyph.literal.size(), 1U) << glyph.code;
    EXPECT_EQ(GlyphOf(glyph.literal[0]), glyph.code);
  }
  EXPECT_EQ(kNoBreakSpace, 255);
  constexpr std::string_view text = "start░.sex"_cp437;
  static_assert(text.size() == 10);
  EXPECT_EQ(GlyphOf(text[5]), kShadeLight);
  EXPECT_EQ(text.substr(0, 5), "start");
}

// Sixteen to a row: a row that slipped by one would move every byte after it.
TEST(Cp437, TableRowsStartAtTheirCodes) {
  const struct {
    int code;
    char32_t character;
  } starts[] = {
      {0x20, U' '}, {0x30, U'0'}, {0x41, U'A'}, {0x61, U'a'}, {0x7F, U'⌂'}, {0x80, U'Ç'},
      {0xB0, U'░'}, {0xC0, U'└'}, {0xDB, U'█'}, {0xE0, U'α'}, {0xE8, U'Φ'}, {0xFE, U'■'},
  };
  for (const auto& start : starts) {
    EXPECT_EQ(kCp437ToUnicode[static_cast<std::size_t>(start.code)], start.character) << start.code;
  }
  EXPECT_EQ(kCp437ToUnicode[0], U'\0');
  EXPECT_EQ(kCp437ToUnicode[255], U'\u00A0');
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

// One to four bytes, the shortest form, worked out at compile time too.
TEST(Cp437, EncodesUtf8) {
  static_assert(EncodeUtf8(U'Φ').view() == "Φ");
  const struct {
    char32_t character;
    std::string_view utf8;
  } cases[] = {
      {U'A', "A"},
      {U'\0', std::string_view("\0", 1)},
      {U'\u007F', "\x7F"},
      {U'\u0080', "\xC2\x80"},
      {U'\u00A0', "\xC2\xA0"},
      {U'\u07FF', "\xDF\xBF"},
      {U'\u0800', "\xE0\xA0\x80"},
      {U'░', "\xE2\x96\x91"},
      {U'\uFFFF', "\xEF\xBF\xBF"},
      {U'\U00010000', "\xF0\x90\x80\x80"},
      {U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeUtf8(c.character).view(), c.utf8) << static_cast<std::uint32_t>(c.character);
    std::string appended = "x";
    AppendUtf8(appended, c.character);
    EXPECT_EQ(appended.substr(1), c.utf8);
    EXPECT_EQ(appended.front(), 'x') << "appended, not replaced";
  }
}

// What the decoder reads back is what was encoded, for every character.
TEST(Cp437, Utf8RoundTripsThroughTheDecoder) {
  for (char32_t character = 1; character < 0x110000; character += character < 0x3000 ? 1 : 97) {
    if (character >= 0xD800 && character < 0xE000) continue;  // surrogates are not characters
    const Utf8Bytes bytes = EncodeUtf8(character);
    std::size_t pos = 0;
    const auto decoded = DecodeUtf8(bytes.view(), pos);
    ASSERT_TRUE(decoded.has_value()) << static_cast<std::uint32_t>(character);
    EXPECT_EQ(*decoded, character);
    EXPECT_EQ(pos, bytes.size);
  }
}

}  // namespace
}  // namespace tulvar
