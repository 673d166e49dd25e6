// libFuzzer target for the key decoder, with an oracle.
//
// The input is read twice. First as terminal bytes: any bytes, read in any
// split, give the same keys and the same user break, and an extended key's
// 0 always comes with its scan code in the same call. Then as a list of
// choices that build a stream from a small grammar: keys whose codes the
// test tables give (complete ones, among them every letter, digit and named
// key under every modifier parameter, and held ones that end at the quiet
// time), and junk that the decoder must swallow whole: OSC, DCS, APC, PM and SOS strings with either
// terminator, focus, mouse, cursor and device reports, bracketed paste
// marks, and CSI and SS3 sequences that are no key, with any parameters,
// some after an Alt ESC. The stream is fed in reads cut anywhere, at times
// that let the quiet time pass only where the grammar allows it, and the
// keys that come out must be exactly the known keys' codes, in order, with
// the user break reported after exactly those units that are Ctrl+C
// reported as a key.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key_decoder.h"
#include "tests/terminal/key_decoder_cases.h"

namespace {

using tulvar::KeyCode;
using tulvar::KeyDecoder;
using tulvar::key_cases::HeldCase;
using tulvar::key_cases::KeyCase;
using tulvar::key_cases::Keys;
using tulvar::testing::ShownBytes;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The keys one call appended, read as DOS key codes: each 0 is followed in
// the same call by a scan code, and a scan code is never 0.
void RequireWellFormed(const Keys& keys, std::size_t from) {
  for (std::size_t i = from; i < keys.size(); ++i) {
    if (keys[i] != tulvar::kKeyExtended) continue;
    Require(i + 1 < keys.size());
    Require(keys[i + 1] != tulvar::kKeyExtended);
    ++i;
  }
}

// ---------------------------------------------------------------------------
// Any bytes.

// What some bytes gave: the keys, and whether a user break (Ctrl+C reported
// as a key) came among them.
struct Decoded {
  Keys keys;
  bool user_break = false;
  friend bool operator==(const Decoded&, const Decoded&) = default;
};

// Feeds `input` in pieces of the lengths `next_length` gives, each followed
// by an empty read if `empty_reads`, then flushes.
template <typename NextLength>
Decoded DecodeRaw(std::string_view input, bool utf8, bool empty_reads, NextLength next_length) {
  KeyDecoder decoder(utf8);
  Decoded decoded;
  Keys& keys = decoded.keys;
  for (std::size_t pos = 0; pos < input.size();) {
    const std::size_t length = next_length(pos);
    const std::size_t before = keys.size();
    decoder.Feed(input.substr(pos, length), 0, keys);
    if (empty_reads) decoder.Feed({}, 0, keys);  // an empty read changes nothing
    RequireWellFormed(keys, before);
    decoded.user_break = decoder.TakeUserBreak() || decoded.user_break;
    pos += length;
  }
  const std::size_t before = keys.size();
  decoder.Tick(KeyDecoder::kDefaultQuietMs, keys);
  RequireWellFormed(keys, before);
  Require(!decoder.Pending());
  decoded.user_break = decoder.TakeUserBreak() || decoded.user_break;
  return decoded;
}

void CheckAnyBytes(const std::uint8_t* data, std::size_t size) {
  const bool utf8 = (data[0] & 1) != 0;
  const std::size_t seed = data[0] >> 1;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto whole = DecodeRaw(input, utf8, false, [&](std::size_t) { return input.size(); });
  const auto bytes = DecodeRaw(input, utf8, false, [](std::size_t) { return std::size_t{1}; });
  // Pieces of 1 to 8 bytes, their lengths taken from the input itself.
  const auto pieces = DecodeRaw(input, utf8, true, [&](std::size_t pos) {
    return 1 + (static_cast<unsigned char>(input[pos]) + seed + pos) % 8;
  });
  Require(bytes == whole);
  Require(pieces == whole);
}

// ---------------------------------------------------------------------------
// The grammar.

// The fuzzer's bytes as a list of choices; zeros once they run out.
class Choices {
 public:
  Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  // 0 to n - 1, for n up to 65536.
  std::size_t Below(std::size_t n) {
    std::size_t value = Byte();
    if (n > 256) value = value << 8 | Byte();
    return value % n;
  }
  bool OneIn(std::size_t n) { return Below(n) == 0; }
  char From(std::string_view set) { return set[Below(set.size())]; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// A piece of the stream and the keys it must give. A held unit gives its
// last keys only once the quiet time has passed after it. A user break
// (Ctrl+C reported as a key) gives no key, but the decoder reports it.
struct Unit {
  std::string bytes;
  Keys keys;
  bool held = false;
  bool user_break = false;
};

bool IsAscii(std::string_view bytes) {
  for (const char byte : bytes) {
    if (static_cast<unsigned char>(byte) >= 0x80) return false;
  }
  return true;
}

// The known keys of the test tables that this decoder reads alike: in an
// 8-bit locale, only the ASCII ones and the 8-bit cases.
std::vector<const KeyCase*> KnownKeys(bool utf8) {
  std::vector<const KeyCase*> known;
  const auto add = [&](const auto& table, bool only_ascii) {
    for (const KeyCase& c : table) {
      if (!only_ascii || IsAscii(c.input)) known.push_back(&c);
    }
  };
  namespace cases = tulvar::key_cases;
  add(cases::kTerminalCases, !utf8);
  add(cases::kAltCases, !utf8);
  add(cases::kReportedCases, !utf8);
  add(cases::kModifierAndKeypadCases, !utf8);
  add(cases::kPlainCases, !utf8);
  add(cases::kJunkCases, !utf8);
  if (utf8) {
    add(cases::kUtf8Cases, false);
  } else {
    add(cases::kEightBitCases, false);
  }
  return known;
}

// Every letter, digit and named key under every modifier parameter: all
// ASCII, read alike in both locales. A grammar of their own, beside the
// hand-picked cases above, which they would otherwise outnumber a
// hundredfold.
std::vector<const KeyCase*> EveryKey() {
  std::vector<const KeyCase*> every;
  for (const KeyCase& c : tulvar::key_cases::EveryKeyWithEveryModifier()) every.push_back(&c);
  return every;
}

std::vector<const HeldCase*> HeldKeys(bool utf8) {
  std::vector<const HeldCase*> held;
  for (const HeldCase& c : tulvar::key_cases::kHeldCases) {
    if (utf8 || IsAscii(c.input)) held.push_back(&c);
  }
  return held;
}

std::string Number(Choices& choices) {
  switch (choices.Below(4)) {
    case 0:
      return std::to_string(choices.Below(10));
    case 1:
      return std::to_string(choices.Below(300));
    case 2:
      return std::to_string(choices.Below(65536));
    default:
      return std::to_string(choices.Below(65536)) + std::to_string(choices.Below(65536));
  }
}

// Up to four numbers, some left out, joined by ';' (or ':').
std::string Parameters(Choices& choices, bool colons) {
  std::string text;
  for (std::size_t n = choices.Below(5); n > 0; --n) {
    if (!choices.OneIn(4)) text += Number(choices);
    if (n > 1) text += colons && choices.OneIn(3) ? ':' : ';';
  }
  return text;
}

// The final bytes that end no key, alone or with plain parameters.
constexpr std::string_view kCsiFinalsOfNoKey = "GIJKLNOTUVWXY\\]_`efghijklmnopqrstvwxyz{|}";
constexpr std::string_view kSs3FinalsOfNoKey = "@GJKLNO\\]^_`efghiz{|}~";
constexpr std::string_view kPrivateMarkers = "<=>?";
// Intermediate bytes; '$' is left out, since rxvt ends keys with it.
constexpr std::string_view kIntermediates = " !\"#%&'()*+,-./";

// A CSI or SS3 sequence that is well formed but no key: either its final
// byte ends no key, or a private marker, a sub-parameter or an intermediate
// byte makes it a report whatever its final byte.
std::string SequenceOfNoKey(Choices& choices, std::string_view introducer, std::string_view finals) {
  std::string sequence(introducer);
  const std::size_t form = choices.Below(4);
  if (form == 0) {
    sequence += Parameters(choices, false);
    return sequence + choices.From(finals);
  }
  if (form == 1) sequence += choices.From(kPrivateMarkers);
  const bool colon = form == 2;
  sequence += Parameters(choices, colon);
  if (colon) sequence += ":" + Number(choices);
  if (form == 3 || choices.OneIn(3)) {
    for (std::size_t n = 1 + choices.Below(2); n > 0; --n) sequence += choices.From(kIntermediates);
  }
  return sequence + static_cast<char>(0x40 + choices.Below(0x3F));
}

// Text inside a string: anything but its terminators, BEL and ESC.
std::string StringText(Choices& choices) {
  std::string text;
  for (std::size_t n = choices.Below(24); n > 0; --n) {
    std::uint8_t byte = choices.Byte();
    if (byte == 0x07 || byte == 0x1B) byte = 'x';
    text += static_cast<char>(byte);
  }
  return text;
}

std::string Junk(Choices& choices) {
  switch (choices.Below(8)) {
    case 0: {  // OSC, DCS, SOS, PM, APC
      const std::string opener = std::string("\033") + choices.From("]PX^_");
      return opener + StringText(choices) + (choices.OneIn(2) ? "\a" : "\033\\");
    }
    case 1:
      return choices.OneIn(2) ? "\033[I" : "\033[O";  // focus
    case 2: {                                         // X10 mouse: three bytes of any value
      std::string report = "\033[M";
      for (int i = 0; i < 3; ++i) report += static_cast<char>(choices.Byte());
      return report;
    }
    case 3:  // SGR and urxvt mouse
      if (choices.OneIn(2)) {
        return "\033[<" + Number(choices) + ";" + Number(choices) + ";" + Number(choices) +
               choices.From("Mm");
      }
      return "\033[" + std::to_string(32 + choices.Below(96)) + ";" + Number(choices) + ";" +
             Number(choices) + "M";
    case 4: {  // cursor position reports off row 1 (row 1 is modified F3's), and at 1;1
      if (choices.OneIn(8)) return "\033[1;1R";
      return "\033[" + std::to_string(2 + choices.Below(200)) + ";" + Number(choices) + "R";
    }
    case 5:  // device attributes, mode reports, kitty's flags, status reports
      switch (choices.Below(4)) {
        case 0:
          return std::string("\033[") + choices.From("?>") + Parameters(choices, false) + "c";
        case 1:
          return std::string("\033[") + (choices.OneIn(2) ? "?" : "") + Number(choices) + ";" +
                 Number(choices) + "$y";
        case 2:
          return "\033[?" + Number(choices) + "u";
        default:
          return "\033[" + Number(choices) + "n";
      }
    case 6:
      return SequenceOfNoKey(choices, "\033[", kCsiFinalsOfNoKey);
    default:
      return SequenceOfNoKey(choices, "\033O", kSs3FinalsOfNoKey);
  }
}

Unit NextUnit(Choices& choices, bool utf8) {
  static const std::vector<const KeyCase*> kKnownUtf8 = KnownKeys(true);
  static const std::vector<const KeyCase*> kKnown8Bit = KnownKeys(false);
  static const std::vector<const HeldCase*> kHeldUtf8 = HeldKeys(true);
  static const std::vector<const HeldCase*> kHeld8Bit = HeldKeys(false);
  static const std::vector<const KeyCase*> kEveryKey = EveryKey();
  const auto& known = utf8 ? kKnownUtf8 : kKnown8Bit;
  const auto& held = utf8 ? kHeldUtf8 : kHeld8Bit;
  const std::size_t kind = choices.Below(8);
  if (kind < 3) {
    const auto& from = kind == 2 ? kEveryKey : known;
    const KeyCase& c = *from[choices.Below(from.size())];
    return {std::string(c.input), c.keys, false, c.user_break};
  }
  if (kind == 3) {
    const HeldCase& c = *held[choices.Below(held.size())];
    Unit unit{std::string(c.input), c.fed, true};
    unit.keys.insert(unit.keys.end(), c.flushed.begin(), c.flushed.end());
    return unit;
  }
  if (kind == 4) {  // bracketed paste: the marks vanish, the text is typed
    Unit unit{"\033[200~", {}};
    for (std::size_t n = choices.Below(8); n > 0; --n) {
      const char c = static_cast<char>(' ' + choices.Below(95));
      unit.bytes += c;
      unit.keys.push_back(static_cast<KeyCode>(c));
    }
    unit.bytes += "\033[201~";
    return unit;
  }
  // Junk, now and then after an Alt ESC: still junk.
  const std::string prefix = choices.OneIn(6) ? "\033" : "";
  return {prefix + Junk(choices), {}};
}

// Feeds the units to a decoder and checks the keys: reads are cut anywhere;
// inside a unit each read comes before the quiet time has passed since the
// last, between units any time may pass, and after a held unit the quiet time
// always does, told by a Tick at the deadline or later. Ticks before the
// deadline come now and then and change nothing.
void CheckGrammar(const std::uint8_t* data, std::size_t size) {
  Choices choices(data, size);
  const bool utf8 = !choices.OneIn(4);
  const int quiet_ms =
      choices.OneIn(2) ? KeyDecoder::kDefaultQuietMs : 1 + static_cast<int>(choices.Below(100));
  std::vector<Unit> units;
  while (!choices.Empty() && units.size() < 24) units.push_back(NextUnit(choices, utf8));

  KeyDecoder decoder(utf8, quiet_ms);
  Keys expected;
  Keys keys;
  std::int64_t now = 0;
  const auto feed = [&](std::string_view bytes) {
    const std::size_t before = keys.size();
    decoder.Feed(bytes, now, keys);
    RequireWellFormed(keys, before);
  };
  const auto tick = [&](std::int64_t at) {
    const std::size_t before = keys.size();
    decoder.Tick(at, keys);
    RequireWellFormed(keys, before);
  };
  std::string stream;  // for the report
  for (const Unit& unit : units) {
    std::string_view rest = unit.bytes;
    while (!rest.empty()) {
      const std::size_t length = choices.OneIn(3) ? rest.size() : 1 + choices.Below(rest.size());
      feed(rest.substr(0, length));
      rest.remove_prefix(length);
      if (rest.empty()) break;
      // Inside a unit: the rest comes before the quiet time is over.
      if (decoder.Pending()) {
        Require(decoder.Deadline() == now + quiet_ms);
        if (choices.OneIn(4)) tick(now + quiet_ms - 1);
      }
      now += static_cast<std::int64_t>(choices.Below(static_cast<std::size_t>(quiet_ms)));
    }
    stream += unit.bytes;
    expected.insert(expected.end(), unit.keys.begin(), unit.keys.end());
    if (decoder.TakeUserBreak() != unit.user_break) {
      std::fprintf(stderr, "unit \"%s\": the user break %s\n", ShownBytes(unit.bytes).c_str(),
                   unit.user_break ? "missed" : "where there is none");
      std::abort();
    }
    if (unit.held) {
      Require(decoder.Pending());
      Require(decoder.Deadline() == now + quiet_ms);
      if (choices.OneIn(2)) tick(now + quiet_ms - 1);
      now += quiet_ms + static_cast<std::int64_t>(choices.Below(3));
      tick(now);
    } else {
      Require(!decoder.Pending());
      now += static_cast<std::int64_t>(choices.Below(static_cast<std::size_t>(3 * quiet_ms)));
    }
    if (choices.OneIn(8)) feed({});  // an empty read changes nothing
  }
  tick(now + quiet_ms);
  Require(!decoder.Pending());
  if (keys != expected) {
    std::fprintf(stderr, "stream \"%s\" (%s, quiet %d ms)\nexpected", ShownBytes(stream).c_str(),
                 utf8 ? "UTF-8" : "8-bit", quiet_ms);
    for (const KeyCode key : expected) std::fprintf(stderr, " %d", key);
    std::fprintf(stderr, "\ngot     ");
    for (const KeyCode key : keys) std::fprintf(stderr, " %d", key);
    std::fprintf(stderr, "\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  CheckAnyBytes(data, size);
  CheckGrammar(data, size);
  return 0;
}
