#include "terminal/glyphs.h"

#include <array>
#include <cstddef>
#include <string>

#include "core/cp437.h"

namespace tulvar {
namespace {

// Stand-ins for the bytes outside printable ASCII, sixteen to a row in code
// page order: the PC's small pictures, then 0x7F, then 0x80-0xFF.
constexpr std::string_view kAsciiControls[] = {
    " oO*****#o#oodd*",  // 00 ☺☻♥♦♣♠•◘○◙♂♀♪♫☼
    "><|!PS_|^v><L-^v",  // 10 ►◄↕‼¶§▬↨↑↓→←∟↔▲▼
};
constexpr char kAsciiHouse = '^';  // 7F ⌂
// The double vertical ║ is '#', not '|' as │ is: it marks the main menu's
// highlighted item, which a terminal without colours shows by that alone.
// '#' differs from '|' in any font and is the set's solid glyph already
// (▓ █); 'H' would read as the menu's key for Up, '"' as a quote.
constexpr std::string_view kAsciiHigh[] = {
    "CueaaaaceeeiiiAA",  // 80 ÇüéâäàåçêëèïîìÄÅ
    "EaAooouuyOUcLYPf",  // 90 ÉæÆôöòûùÿÖÜ¢£¥₧ƒ
    "aiounNao?--%%!<>",  // A0 áíóúñÑªº¿⌐¬½¼¡«»
    ".:#|++++++#+++++",  // B0 ░▒▓│┤╡╢╖╕╣║╗╝╜╛┐
    "++++-++++++++=++",  // C0 └┴┬├─┼╞╟╚╔╩╦╠═╬╧
    "+++++++++++#####",  // D0 ╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀
    "aBGpSsutFOOd8fen",  // E0 αßΓπΣσµτΦΘΩδ∞φε∩
    "=+><()/~o..vn2# ",  // F0 ≡±≥≤⌠⌡÷≈°∙·√ⁿ²■
};

constexpr bool RowsAreSixteenWide() {
  for (const std::string_view row : kAsciiControls) {
    if (row.size() != 16) return false;
  }
  for (const std::string_view row : kAsciiHigh) {
    if (row.size() != 16) return false;
  }
  return true;
}
static_assert(RowsAreSixteenWide());

// Each byte's UTF-8 form.
constexpr std::array<Utf8Bytes, 256> MakeUtf8Glyphs() {
  std::array<Utf8Bytes, 256> glyphs{};
  for (std::size_t code = 0; code < 256; ++code) {
    glyphs[code] = EncodeUtf8(ShownCharacter(static_cast<std::uint8_t>(code)));
  }
  return glyphs;
}

constexpr std::array<Utf8Bytes, 256> kUtf8Glyphs = MakeUtf8Glyphs();

constexpr std::array<char, 256> MakeAsciiGlyphs() {
  std::array<char, 256> glyphs{};
  for (std::size_t code = 0; code < 256; ++code) {
    if (code < 0x20) {
      glyphs[code] = kAsciiControls[code / 16][code % 16];
    } else if (code < 0x7F) {
      glyphs[code] = static_cast<char>(code);
    } else if (code == 0x7F) {
      glyphs[code] = kAsciiHouse;
    } else {
      glyphs[code] = kAsciiHigh[(code - 0x80) / 16][code % 16];
    }
  }
  return glyphs;
}

constexpr std::array<char, 256> kAsciiGlyphs = MakeAsciiGlyphs();

bool NamesUtf8(std::string_view locale) {
  std::string lower;
  for (const char c : locale) {
    if (c == '-' || c == '_') continue;
    lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return lower.find("utf8") != std::string::npos;
}

}  // namespace

std::string_view GlyphBytes(std::uint8_t code, GlyphSet set) {
  if (set == GlyphSet::kAscii) return {&kAsciiGlyphs[code], 1};
  return kUtf8Glyphs[code].view();
}

char AsciiStandIn(std::uint8_t code) { return kAsciiGlyphs[code]; }

bool LocaleIsUtf8(const char* lc_all, const char* lc_ctype, const char* lang) {
  for (const char* value : {lc_all, lc_ctype, lang}) {
    if (value != nullptr && *value != '\0') return NamesUtf8(value);
  }
  return false;
}

}  // namespace tulvar
