// Code page 437, the character set of the screen: every cell holds one byte
// of it. The table maps each byte to the Unicode character it shows, and the
// `_cp437` literal turns UTF-8 source text into those bytes at compile time,
// so constant tables can be written with the glyphs as the screen shows them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/utf8.h"

namespace tulvar {

// The character each byte shows, sixteen to a row in code page order. Byte
// 0 has no glyph of its own and shows as a blank; bytes 1-31 and 127 are the
// PC's small pictures; byte 255 is a no-break space.
inline constexpr char32_t kCp437Rows[16][17] = {
    U"\0☺☻♥♦♣♠•◘○◙♂♀♪♫☼",      // 00
    U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼",       // 10
    U" !\"#$%&'()*+,-./",      // 20
    U"0123456789:;<=>?",       // 30
    U"@ABCDEFGHIJKLMNO",       // 40
    U"PQRSTUVWXYZ[\\]^_",      // 50
    U"`abcdefghijklmno",       // 60
    U"pqrstuvwxyz{|}~⌂",       // 70
    U"ÇüéâäàåçêëèïîìÄÅ",       // 80
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",       // 90
    U"áíóúñÑªº¿⌐¬½¼¡«»",       // A0
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",       // B0
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧",       // C0
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",       // D0
    U"αßΓπΣσµτΦΘΩδ∞φε∩",       // E0
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",  // F0
};

// The same characters as one table indexed by byte. A row shorter than
// sixteen characters would leave a 0 behind it, which only byte 0 may hold.
constexpr std::array<char32_t, 256> Cp437Table() {
  std::array<char32_t, 256> table{};
  for (std::size_t code = 0; code < table.size(); ++code) {
    table[code] = kCp437Rows[code / 16][code % 16];
    if (code != 0 && table[code] == 0) throw "a row of the code page 437 table is short";
  }
  return table;
}
inline constexpr std::array<char32_t, 256> kCp437ToUnicode = Cp437Table();

// The glyphs beyond ASCII that the screens draw, by name. A text holding
// them is written in UTF-8 with the `_cp437` literal below; a single glyph
// byte (a cell, PutChar, a byte of a text) is written by its name.
inline constexpr std::uint8_t kShadeLight = 176;           // ░
inline constexpr std::uint8_t kShadeMedium = 177;          // ▒
inline constexpr std::uint8_t kShadeDark = 178;            // ▓
inline constexpr std::uint8_t kBoxVertical = 179;          // │
inline constexpr std::uint8_t kBoxDoubleVertical = 186;    // ║
inline constexpr std::uint8_t kBoxHorizontal = 196;        // ─
inline constexpr std::uint8_t kBoxDoubleHorizontal = 205;  // ═
inline constexpr std::uint8_t kFullBlock = 219;            // █
inline constexpr std::uint8_t kMiddleDot = 250;            // ·
inline constexpr std::uint8_t kNoBreakSpace = 255;         // shows as a blank

static_assert(kCp437ToUnicode[kShadeLight] == U'░' && kCp437ToUnicode[kShadeMedium] == U'▒' &&
              kCp437ToUnicode[kShadeDark] == U'▓' && kCp437ToUnicode[kBoxVertical] == U'│' &&
              kCp437ToUnicode[kBoxDoubleVertical] == U'║' && kCp437ToUnicode[kBoxHorizontal] == U'─' &&
              kCp437ToUnicode[kBoxDoubleHorizontal] == U'═' && kCp437ToUnicode[kFullBlock] == U'█' &&
              kCp437ToUnicode[kMiddleDot] == U'·' && kCp437ToUnicode[kNoBreakSpace] == U'\u00A0');

// The glyph a byte of a code page 437 text stands for, to compare with the
// names above (a char holding 179 is negative where char is signed).
constexpr std::uint8_t GlyphOf(char byte) { return static_cast<std::uint8_t>(byte); }

// The character byte `code` puts on the screen: byte 0 shows as a blank.
constexpr char32_t ShownCharacter(std::uint8_t code) {
  const char32_t character = kCp437ToUnicode[code];
  return character == 0 ? U' ' : character;
}

// The byte that shows `character`, or nothing when code page 437 lacks it.
// Printable ASCII maps to itself; the control range has no key or text form.
constexpr std::optional<std::uint8_t> Cp437FromUnicode(char32_t character) {
  if (character >= 0x20 && character < 0x7F) {
    return static_cast<std::uint8_t>(character);
  }
  if (character == 0) return std::nullopt;
  for (std::size_t code = 0; code < kCp437ToUnicode.size(); ++code) {
    if (kCp437ToUnicode[code] == character) return static_cast<std::uint8_t>(code);
  }
  return std::nullopt;
}

// UTF-8 text to code page 437 bytes; characters the code page lacks become
// '?'. For tests and tools; program texts use the checked `_cp437` literal.
inline std::string Cp437FromUtf8(std::string_view utf8) {
  std::string bytes;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto character = DecodeUtf8(utf8, pos);
    const auto code = character ? Cp437FromUnicode(*character) : std::nullopt;
    bytes.push_back(static_cast<char>(code.value_or('?')));
  }
  return bytes;
}

// The UTF-8 form of one character: one to four bytes.
struct Utf8Bytes {
  std::array<char, 4> bytes{};
  std::size_t size = 0;

  constexpr std::string_view view() const { return {bytes.data(), size}; }
};

constexpr Utf8Bytes EncodeUtf8(char32_t character) {
  Utf8Bytes out;
  const auto put = [&out](char32_t bits) { out.bytes[out.size++] = static_cast<char>(bits); };
  // Continuation bytes carry six bits each, below 10xxxxxx.
  const auto follow = [&put](char32_t bits) { put(0x80 | (bits & 0x3F)); };
  if (character < 0x80) {
    put(character);
  } else if (character < 0x800) {
    put(0xC0 | (character >> 6));
    follow(character);
  } else if (character < 0x10000) {
    put(0xE0 | (character >> 12));
    follow(character >> 6);
    follow(character);
  } else {
    put(0xF0 | (character >> 18));
    follow(character >> 12);
    follow(character >> 6);
    follow(character);
  }
  return out;
}

// Appends the UTF-8 form of one character.
inline void AppendUtf8(std::string& out, char32_t character) { out += EncodeUtf8(character).view(); }

// Code page 437 bytes back to UTF-8, byte 0 as a blank.
std::string Utf8FromCp437(std::string_view cp437);

template <std::size_t N>
struct Cp437Literal {
  std::array<char, N> bytes{};
  std::size_t size = 0;

  // Fails to compile on malformed UTF-8 or a character code page 437 lacks.
  consteval Cp437Literal(const char (&utf8)[N]) {
    const std::string_view text(utf8, N - 1);
    for (std::size_t pos = 0; pos < text.size();) {
      const auto character = DecodeUtf8(text, pos);
      if (!character) throw "malformed UTF-8 in a screen text";
      const auto code = Cp437FromUnicode(*character);
      if (!code) throw "a screen text uses a character code page 437 lacks";
      bytes[size++] = static_cast<char>(*code);
    }
  }
  constexpr std::string_view view() const { return {bytes.data(), size}; }
};

// "start░.sex"_cp437 is the 10-byte code page 437 text of that name. The
// view points into the literal's template parameter object, which lives for
// the whole program.
template <Cp437Literal text>
constexpr std::string_view operator""_cp437() {
  return text.view();
}

}  // namespace tulvar
