// The glyph tables: every code page 437 byte as UTF-8, and the plain ASCII
// stand-ins an 8-bit terminal gets; which locales count as UTF-8.
#include "terminal/glyphs.h"

#include <gtest/gtest.h>

#include <string>

#include "core/cp437.h"

namespace tulvar {
namespace {

TEST(Glyphs, Utf8ShowsTheGlyphsTheScreensUse) {
  const struct {
    int code;
    const char* utf8;
  } cases[] = {
      {0, " "},
      {' ', " "},
      {'A', "A"},
      {'~', "~"},
      {1, "☺"},
      {127, "⌂"},
      {kShadeLight, "░"},
      {kShadeMedium, "▒"},
      {kShadeDark, "▓"},
      {kBoxVertical, "│"},
      {kBoxDoubleVertical, "║"},
      {kBoxHorizontal, "─"},
      {kBoxDoubleHorizontal, "═"},
      {kFullBlock, "█"},
      {kMiddleDot, "·"},
      {232, "Φ"},
      {130, "é"},
      {kNoBreakSpace, "\u00A0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GlyphBytes(static_cast<std::uint8_t>(c.code), GlyphSet::kUtf8), c.utf8) << "code " << c.code;
  }
}

// Each byte gives exactly one character, in its shortest UTF-8 form, and
// that character is the one the code page shows (byte 0 a blank).
TEST(Glyphs, EveryByteIsOneWellFormedCharacter) {
  for (int code = 0; code < 256; ++code) {
    const std::string_view bytes = GlyphBytes(static_cast<std::uint8_t>(code), GlyphSet::kUtf8);
    std::size_t pos = 0;
    const auto character = DecodeUtf8(bytes, pos);
    ASSERT_TRUE(character.has_value()) << "code " << code;
    EXPECT_EQ(pos, bytes.size()) << "code " << code;
    const char32_t expected = code == 0 ? U' ' : kCp437ToUnicode[static_cast<std::size_t>(code)];
    EXPECT_EQ(*character, expected) << "code " << code;
    const std::size_t shortest = expected < 0x80 ? 1 : expected < 0x800 ? 2 : 3;
    EXPECT_EQ(bytes.size(), shortest) << "code " << code;
  }
}

TEST(Glyphs, AsciiStandInsForTheScreensGlyphs) {
  const struct {
    const char* utf8;
    char ascii;
  } cases[] = {
      {"░", '.'}, {"▒", ':'}, {"▓", '#'}, {"█", '#'}, {"│", '|'}, {"║", '#'}, {"─", '-'},
      {"═", '='}, {"·", '.'}, {"é", 'e'}, {"Ä", 'A'}, {"ñ", 'n'}, {"Φ", 'F'}, {"►", '>'},
  };
  for (const auto& c : cases) {
    const auto code = static_cast<std::uint8_t>(Cp437FromUtf8(c.utf8)[0]);
    EXPECT_EQ(AsciiStandIn(code), c.ascii) << c.utf8;
    EXPECT_EQ(GlyphBytes(code, GlyphSet::kAscii), std::string(1, c.ascii)) << c.utf8;
  }
  EXPECT_EQ(GlyphBytes(0, GlyphSet::kAscii), " ");
}

TEST(Glyphs, AsciiStandInsArePrintableAndKeepAsciiAsItIs) {
  for (int code = 0; code < 256; ++code) {
    const char ascii = AsciiStandIn(static_cast<std::uint8_t>(code));
    EXPECT_GE(ascii, ' ') << "code " << code;
    EXPECT_LE(ascii, '~') << "code " << code;
    if (code >= 0x20 && code < 0x7F) {
      EXPECT_EQ(ascii, static_cast<char>(code));
    }
  }
}

// Lines stand in for lines: the plain and double horizontals as - and =,
// the plain vertical as | and the double one as # (so the menu's highlight
// shows without colours), every corner, tee and cross as +.
TEST(Glyphs, AsciiBoxDrawingFollowsTheLines) {
  for (int code = 128; code < 256; ++code) {
    const char32_t character = kCp437ToUnicode[static_cast<std::size_t>(code)];
    if (character < 0x2500 || character > 0x257F) continue;
    char expected = '+';
    if (character == U'─') expected = '-';
    if (character == U'═') expected = '=';
    if (character == U'│') expected = '|';
    if (character == U'║') expected = '#';
    EXPECT_EQ(AsciiStandIn(static_cast<std::uint8_t>(code)), expected) << "code " << code;
  }
}

TEST(Glyphs, LocaleDecidesUtf8InSetlocaleOrder) {
  const struct {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    bool utf8;
  } cases[] = {
      {"C.UTF-8", nullptr, nullptr, true},  {nullptr, nullptr, "pl_PL.UTF-8", true},
      {"", "", "en_US.utf8", true},         {nullptr, "pl_PL.ISO-8859-2", "en_US.UTF-8", false},
      {"C", nullptr, "pl_PL.UTF-8", false}, {"POSIX", nullptr, nullptr, false},
      {nullptr, nullptr, "pl_PL", false},   {nullptr, nullptr, nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LocaleIsUtf8(c.lc_all, c.lc_ctype, c.lang), c.utf8)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace tulvar
