// The program's one UTF-8 decoder, strict: a character is taken only in its
// shortest form, never a surrogate, never beyond U+10FFFF. It is fed a byte
// at a time, so the terminal's key decoder can take characters whose bytes
// arrive in separate reads; DecodeUtf8 reads one from a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tulvar {

// How many bytes the character that `lead` begins has: 1 for ASCII, 2 to 4
// for a lead byte, 0 for a byte that begins none (a continuation byte, C0,
// C1, F5-FF).
constexpr int Utf8Length(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

class Utf8Decoder {
 public:
  // Takes a lead byte: false, and nothing started, for a byte that cannot
  // begin a character of two to four bytes (ASCII, a continuation byte,
  // C0, C1, F5-FF).
  constexpr bool Start(std::uint8_t lead) {
    const int length = Utf8Length(lead);
    if (length < 2) return false;
    // The lead's own bits: 5 of a two-byte lead, 4 of three, 3 of four.
    Begin(length, lead & (0x7Fu >> length));
    return true;
  }

  enum class Step : std::uint8_t {
    kMore,       // the byte is taken; more are to come
    kCharacter,  // the byte ends a character: character()
    kMalformed,  // the byte ends a sequence that is no character
    kCutShort,   // not a continuation byte: not taken, the sequence gives nothing
  };
  // Takes the next byte of a sequence begun by Start.
  constexpr Step Continue(std::uint8_t byte) {
    if ((byte & 0xC0) != 0x80) return Step::kCutShort;
    value_ = (value_ << 6) | (byte & 0x3Fu);
    if (--left_ > 0) return Step::kMore;
    const char32_t least = length_ == 2 ? 0x80 : length_ == 3 ? 0x800 : 0x10000;
    const bool surrogate = value_ >= 0xD800 && value_ <= 0xDFFF;
    return value_ < least || surrogate || value_ > 0x10FFFF ? Step::kMalformed : Step::kCharacter;
  }
  constexpr char32_t character() const { return value_; }

 private:
  constexpr void Begin(int length, char32_t bits) {
    length_ = length;
    left_ = length - 1;
    value_ = bits;
  }

  int length_ = 0;
  int left_ = 0;
  char32_t value_ = 0;
};

// Decodes one UTF-8 character from `text` at `pos` and moves `pos` past it.
// Returns nothing for a malformed or cut-short sequence, and moves past its
// lead and the continuation bytes it took.
constexpr std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<std::uint8_t>(text[pos++]);
  if (lead < 0x80) return lead;
  Utf8Decoder decoder;
  if (!decoder.Start(lead)) return std::nullopt;
  while (pos < text.size()) {
    switch (decoder.Continue(static_cast<std::uint8_t>(text[pos]))) {
      case Utf8Decoder::Step::kMore:
        ++pos;
        break;
      case Utf8Decoder::Step::kCharacter:
        ++pos;
        return decoder.character();
      case Utf8Decoder::Step::kMalformed:
        ++pos;
        return std::nullopt;
      case Utf8Decoder::Step::kCutShort:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace tulvar
