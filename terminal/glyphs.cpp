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
constexpr std::string_view kAsciiHigh[] = {
    "CueaaaaceeeiiiAA",  // 80 ÇüéâäàåçêëèïîìÄÅ
    "EaAooouuyOUcLYPf",  // 90 ÉæÆôöòûùÿÖÜ¢£¥₧ƒ
    "aiounNao?--%%!<>",  // A0 áíóúñÑªº¿⌐¬½¼¡«»
    ".:#|++++++|+++++",  // B0 ░▒▓│┤╡╢╖╕╣║╗╝╜╛┐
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

// Each byte's UTF-8 form, at most three bytes for code page 437.
struct Utf8Glyphs {
  std::array<std::array<char, 3>, 256> bytes{};
  std::array<std::uint8_t, 256> sizes{};
};

constexpr Utf8Glyphs MakeUtf8Glyphs() {
  Utf8Glyphs glyphs;
  for (std::size_t code = 0; code < 256; ++code) {
    char32_t character = kCp437ToUnicode[code];
    if (character == 0) character = U' ';
    auto& out = glyphs.bytes[code];
    if (character < 0x80) {
      out[0] = static_cast<char>(character);
      glyphs.sizes[code] = 1;
    } else if (character < 0x800) {
      out[0] = static_cast<char>(0xC0 | (character >> 6));
      out[1] = static_cast<char>(0x80 | (character & 0x3F));
      glyphs.sizes[code] = 2;
    } else {
      out[0] = static_cast<char>(0xE0 | (character >> 12));
      out[1] = static_cast<char>(0x80 | ((character >> 6) & 0x3F));
      out[2] = static_cast<char>(0x80 | (character & 0x3F));
      glyphs.sizes[code] = 3;
    }
  }
  return glyphs;
}

constexpr Utf8Glyphs kUtf8Glyphs = MakeUtf8Glyphs();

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
  return {kUtf8Glyphs.bytes[code].data(), kUtf8Glyphs.sizes[code]};
}

char AsciiStandIn(std::uint8_t code) { return kAsciiGlyphs[code]; }

bool LocaleIsUtf8(const char* lc_all, const char* lc_ctype, const char* lang) {
  for (const char* value : {lc_all, lc_ctype, lang}) {
    if (value != nullptr && *value != '\0') return NamesUtf8(value);
  }
  return false;
}

}  // namespace tulvar
