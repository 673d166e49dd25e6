// libFuzzer target for the key decoder: any bytes, read in any split, give
// the same keys; an extended key's 0 always comes with a scan code in the same
// call; no Esc comes out of a sequence, so none can leak from junk.
//
// Input: the first byte picks UTF-8 (bit 0) and seeds the split; the rest are
// the terminal's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "terminal/key_decoder.h"

namespace {

using tulvar::KeyCode;
using tulvar::KeyDecoder;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The keys one call appended, read as DOS key codes: each 0 is followed in
// the same call by a scan code, and a scan code is never 0.
void RequireWellFormed(const std::vector<KeyCode>& keys, std::size_t from) {
  for (std::size_t i = from; i < keys.size(); ++i) {
    if (keys[i] != tulvar::kKeyExtended) continue;
    Require(i + 1 < keys.size());
    Require(keys[i + 1] != tulvar::kKeyExtended);
    ++i;
  }
}

// Esc keys: 27 as a key of its own, not as a scan code.
std::size_t CountEscKeys(const std::vector<KeyCode>& keys) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == tulvar::kKeyExtended) {
      ++i;
    } else if (keys[i] == tulvar::kKeyEsc) {
      ++count;
    }
  }
  return count;
}

// Feeds `input` in pieces of the lengths `next_length` gives, each followed
// by an empty read if `empty_reads`, then flushes.
template <typename NextLength>
std::vector<KeyCode> Decode(std::string_view input, bool utf8, bool empty_reads, NextLength next_length) {
  KeyDecoder decoder(utf8);
  std::vector<KeyCode> keys;
  for (std::size_t pos = 0; pos < input.size();) {
    const std::size_t length = next_length(pos);
    const std::size_t before = keys.size();
    decoder.Feed(input.substr(pos, length), 0, keys);
    if (empty_reads) decoder.Feed({}, 0, keys);  // an empty read changes nothing
    RequireWellFormed(keys, before);
    pos += length;
  }
  const std::size_t before = keys.size();
  decoder.Tick(KeyDecoder::kDefaultQuietMs, keys);
  RequireWellFormed(keys, before);
  Require(!decoder.Pending());
  return keys;
}

// An upper bound on the Esc keys `input` may give: an ESC byte is the Esc key
// only when another ESC follows it at once or it is the last byte (the Flush);
// kitty and xterm can also report the Esc key as character 27.
std::size_t EscKeysPossible(std::string_view input) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (input[i] == '\033' && (i + 1 == input.size() || input[i + 1] == '\033')) ++count;
    if (input.substr(i, 2) == "27") ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool utf8 = (data[0] & 1) != 0;
  const std::size_t seed = data[0] >> 1;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

  const auto whole = Decode(input, utf8, false, [&](std::size_t) { return input.size(); });
  const auto bytes = Decode(input, utf8, false, [](std::size_t) { return std::size_t{1}; });
  // Pieces of 1 to 8 bytes, their lengths taken from the input itself.
  const auto pieces = Decode(input, utf8, true, [&](std::size_t pos) {
    return 1 + (static_cast<unsigned char>(input[pos]) + seed + pos) % 8;
  });
  Require(bytes == whole);
  Require(pieces == whole);

  Require(CountEscKeys(whole) <= EscKeysPossible(input));
  return 0;
}
