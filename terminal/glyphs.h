// How each code page 437 byte reaches the terminal: as UTF-8 when the locale
// says the terminal speaks it, otherwise as a plain ASCII stand-in, so a
// shaded bar still reads as a bar on an 8-bit terminal.
#pragma once

#include <cstdint>
#include <string_view>

namespace tulvar {

enum class GlyphSet : std::uint8_t {
  kUtf8,
  kAscii,
};

// The bytes that show `code` on the terminal: one to three bytes of UTF-8,
// or one ASCII byte. Byte 0 shows as a space in both sets.
std::string_view GlyphBytes(std::uint8_t code, GlyphSet set);

// The one ASCII character standing in for `code` (printable ASCII as itself).
char AsciiStandIn(std::uint8_t code);

// True when the locale's character set is UTF-8. The first of LC_ALL,
// LC_CTYPE and LANG that is set and not empty decides, as in setlocale;
// null pointers count as unset.
bool LocaleIsUtf8(const char* lc_all, const char* lc_ctype, const char* lang);

}  // namespace tulvar
