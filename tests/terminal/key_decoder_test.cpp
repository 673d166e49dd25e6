// The key decoder: what each terminal family sends for each key (the tables
// in key_decoder_cases.h), split reads, the lone Esc and Alt, junk that must
// vanish, UTF-8 and 8-bit input.
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/terminal/key_decoder_cases.h"

namespace tulvar {
namespace {

using namespace std::string_view_literals;
using key_cases::HeldCase;
using key_cases::KeyCase;
using key_cases::Keys;
using testing::ShownBytes;

// The quiet time of the tests that count milliseconds, so their times read
// plainly.
constexpr int kQuietMs = 25;

// The input fed in the given pieces, all at once; keys from the feeds, then
// from the end of the quiet time.
struct Decoded {
  Keys fed;
  bool pending = false;
  Keys flushed;
  bool user_break = false;
};

Decoded Decode(const std::vector<std::string_view>& pieces, bool utf8) {
  KeyDecoder decoder(utf8);
  Decoded decoded;
  for (const std::string_view piece : pieces) decoder.Feed(piece, 0, decoded.fed);
  decoded.pending = decoder.Pending();
  decoded.user_break = decoder.TakeUserBreak();
  decoder.Tick(KeyDecoder::kDefaultQuietMs, decoded.flushed);
  EXPECT_FALSE(decoder.Pending());
  return decoded;
}

std::vector<std::string_view> Whole(std::string_view input) { return {input}; }

std::vector<std::string_view> ByteByByte(std::string_view input) {
  std::vector<std::string_view> pieces;
  for (std::size_t i = 0; i < input.size(); ++i) pieces.push_back(input.substr(i, 1));
  return pieces;
}

// Every way of cutting the input into two reads, and one byte at a time: a
// complete key comes out of the feeds alone, nothing is left held, and a
// later Flush adds nothing.
void ExpectComplete(const KeyCase& c, bool utf8) {
  SCOPED_TRACE("input \"" + ShownBytes(c.input) + "\"");
  std::vector<std::vector<std::string_view>> splits = {Whole(c.input), ByteByByte(c.input)};
  for (std::size_t cut = 1; cut < c.input.size(); ++cut)
    splits.push_back({c.input.substr(0, cut), c.input.substr(cut)});
  for (const auto& pieces : splits) {
    const Decoded decoded = Decode(pieces, utf8);
    EXPECT_EQ(decoded.fed, c.keys) << "in " << pieces.size() << " reads";
    EXPECT_FALSE(decoded.pending) << "in " << pieces.size() << " reads";
    EXPECT_EQ(decoded.flushed, Keys{}) << "in " << pieces.size() << " reads";
    EXPECT_EQ(decoded.user_break, c.user_break) << "in " << pieces.size() << " reads";
    if (decoded.fed != c.keys || decoded.pending || !decoded.flushed.empty() ||
        decoded.user_break != c.user_break) {
      return;  // one report per case
    }
  }
}

TEST(KeyDecoder, SequencesOfEachTerminalFamily) {
  for (const KeyCase& c : key_cases::kTerminalCases) ExpectComplete(c, true);
}

TEST(KeyDecoder, EscBeforeAKeyIsAlt) {
  for (const KeyCase& c : key_cases::kAltCases) ExpectComplete(c, true);
}

TEST(KeyDecoder, KeysReportedByTheirCharacter) {
  for (const KeyCase& c : key_cases::kReportedCases) ExpectComplete(c, true);
}

// The break stands between the keys typed around it, which still come, and
// is reported once.
TEST(KeyDecoder, CtrlCReportedIsTheBreakOnce) {
  KeyDecoder decoder;
  Keys keys;
  EXPECT_FALSE(decoder.TakeUserBreak());
  decoder.Feed("a\033[99;5ub", 0, keys);
  EXPECT_EQ(keys, (Keys{'a', 'b'}));
  EXPECT_TRUE(decoder.TakeUserBreak());
  EXPECT_FALSE(decoder.TakeUserBreak()) << "reported twice";
  decoder.Feed("\x03", 0, keys);  // the control byte itself: the terminal's SIGINT, not the decoder's
  EXPECT_EQ(keys, (Keys{'a', 'b', 3}));
  EXPECT_FALSE(decoder.TakeUserBreak());
}

TEST(KeyDecoder, MetaKittyModifiersAndTheKeypad) {
  for (const KeyCase& c : key_cases::kModifierAndKeypadCases) ExpectComplete(c, true);
}

TEST(KeyDecoder, PlainKeys) {
  for (const KeyCase& c : key_cases::kPlainCases) ExpectComplete(c, true);
}

// Every letter, digit and named key, alone and under every modifier
// parameter from 1 to 256, gives what the PC gives for it.
TEST(KeyDecoder, EveryKeyUnderEveryModifier) {
  const std::vector<KeyCase>& cases = key_cases::EveryKeyWithEveryModifier();
  EXPECT_GT(cases.size(), 36U * 2 * 256 + 26U * 256);
  for (const KeyCase& c : cases) ExpectComplete(c, true);
}

TEST(KeyDecoder, EveryAltLetterHasItsOwnScanCode) {
  std::vector<KeyCode> seen;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const Decoded decoded = Decode({std::string{'\033', letter}}, true);
    ASSERT_EQ(decoded.fed.size(), 2u) << letter;
    EXPECT_EQ(decoded.fed[0], 0) << letter;
    EXPECT_GE(decoded.fed[1], 16) << letter;
    EXPECT_LE(decoded.fed[1], 50) << letter;
    for (const KeyCode earlier : seen) EXPECT_NE(decoded.fed[1], earlier) << letter;
    seen.push_back(decoded.fed[1]);
  }
}

TEST(KeyDecoder, UnknownSequencesGiveNothing) {
  for (const KeyCase& c : key_cases::kJunkCases) ExpectComplete(c, true);
}

TEST(KeyDecoder, HeldUntilQuietThenFlushed) {
  for (const HeldCase& c : key_cases::kHeldCases) {
    SCOPED_TRACE("input \"" + ShownBytes(c.input) + "\"");
    for (const auto& pieces : {Whole(c.input), ByteByByte(c.input)}) {
      const Decoded decoded = Decode(pieces, true);
      EXPECT_EQ(decoded.fed, c.fed);
      EXPECT_TRUE(decoded.pending);
      EXPECT_EQ(decoded.flushed, c.flushed);
    }
  }
}

TEST(KeyDecoder, LoneEscWaitsForTheQuietTime) {
  KeyDecoder decoder(true, kQuietMs);
  Keys keys;
  EXPECT_FALSE(decoder.Deadline().has_value());
  decoder.Feed("\033", 1000, keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(decoder.Deadline(), 1025);
  decoder.Feed("", 1010, keys);  // an empty read is no input: the deadline stays
  EXPECT_EQ(decoder.Deadline(), 1025);
  decoder.Tick(1024, keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(decoder.Pending());
  decoder.Tick(1025, keys);
  EXPECT_EQ(keys, Keys{27});
  EXPECT_FALSE(decoder.Pending());
  EXPECT_FALSE(decoder.Deadline().has_value());
  decoder.Tick(2000, keys);
  EXPECT_EQ(keys, Keys{27});
}

// By default an arrow whose bytes come 40 ms or even 99 ms apart, as over a
// loaded ssh link, stays an arrow.
TEST(KeyDecoder, TheDefaultQuietTimeOutlastsASlowLink) {
  for (const int gap : {40, 99}) {
    KeyDecoder decoder;
    Keys keys;
    decoder.Feed("\033", 0, keys);
    decoder.Tick(gap, keys);
    decoder.Feed("[B", gap, keys);
    EXPECT_EQ(keys, (Keys{0, 80})) << gap << " ms apart";
  }
}

// A lone Esc is Esc once its quiet time has passed with nothing after it:
// 100 ms by default, or the time the decoder is given.
TEST(KeyDecoder, QuietTimeCanBeSet) {
  for (const std::optional<int> quiet_ms : {std::optional<int>(), std::optional<int>(300)}) {
    KeyDecoder decoder = quiet_ms ? KeyDecoder(true, *quiet_ms) : KeyDecoder();
    const int quiet = quiet_ms.value_or(100);
    Keys keys;
    decoder.Feed("\033", 0, keys);
    EXPECT_EQ(decoder.Deadline(), quiet);
    decoder.Tick(quiet - 1, keys);
    EXPECT_TRUE(keys.empty()) << quiet;
    decoder.Tick(quiet, keys);
    EXPECT_EQ(keys, Keys{27}) << quiet;
  }
}

// The rest of a sequence completes it until a Tick says the quiet time is
// over, even when it is read late; after that Tick the ESC is a key of its own.
TEST(KeyDecoder, RestOfASequenceBeforeAndAfterTheQuietTimeIsTold) {
  {
    KeyDecoder decoder(true, kQuietMs);
    Keys keys;
    decoder.Feed("\033", 0, keys);
    decoder.Tick(24, keys);
    decoder.Feed("[A", 24, keys);
    EXPECT_EQ(keys, (Keys{0, 72}));
  }
  {
    KeyDecoder decoder(true, kQuietMs);
    Keys keys;
    decoder.Feed("\033", 0, keys);
    decoder.Feed("[A", 40, keys);  // read late, but no Tick came between
    EXPECT_EQ(keys, (Keys{0, 72}));
  }
  {
    KeyDecoder decoder(true, kQuietMs);
    Keys keys;
    decoder.Feed("\033", 0, keys);
    decoder.Tick(25, keys);
    decoder.Feed("[A", 25, keys);
    EXPECT_EQ(keys, (Keys{27, '[', 'A'}));
  }
}

TEST(KeyDecoder, EscThenSequenceInALaterRead) {
  KeyDecoder decoder(true, kQuietMs);
  Keys keys;
  decoder.Feed("\033", 0, keys);
  decoder.Tick(25, keys);
  decoder.Feed("\033[B", 30, keys);
  EXPECT_EQ(keys, (Keys{27, 0, 80}));
  EXPECT_FALSE(decoder.Pending());
}

// Alt+] or a stray DCS start must not swallow what is typed after the quiet
// time.
TEST(KeyDecoder, TypingResumesAfterAFlushedString) {
  for (const std::string_view start : {"\033]"sv, "\033]0;ti"sv, "\033P"sv, "\033[<1;2"sv, "\033[M"sv}) {
    SCOPED_TRACE("input \"" + ShownBytes(start) + "\"");
    KeyDecoder decoder(true, kQuietMs);
    Keys keys;
    decoder.Feed(start, 0, keys);
    decoder.Tick(25, keys);
    keys.clear();
    decoder.Feed("x\033[A", 30, keys);
    EXPECT_EQ(keys, (Keys{'x', 0, 72}));
  }
}

TEST(KeyDecoder, Utf8ThroughCodePage437) {
  for (const KeyCase& c : key_cases::kUtf8Cases) ExpectComplete(c, true);
}

TEST(KeyDecoder, EightBitBytesPassAsTheyAre) {
  for (const KeyCase& c : key_cases::kEightBitCases) ExpectComplete(c, false);
}

// Alt pressed with Esc where the terminal sends ESC ESC, as its own read:
// Alt+Esc (0, 1) at the quiet time, not Esc and a lone ESC.
TEST(KeyDecoder, AltEscWaitsForTheQuietTimeToo) {
  KeyDecoder decoder(true, kQuietMs);
  Keys keys;
  decoder.Feed("\033\033", 0, keys);
  EXPECT_EQ(decoder.Deadline(), 25);
  decoder.Tick(24, keys);
  EXPECT_TRUE(keys.empty());
  decoder.Tick(25, keys);
  EXPECT_EQ(keys, (Keys{0, 1}));
  decoder.Feed("\033[A", 30, keys);  // after the quiet time, a key of its own
  EXPECT_EQ(keys, (Keys{0, 1, 0, 72}));
}

TEST(TakesModifiedKeysRequest, XtermItsKinAndTmux) {
  const struct {
    const char* term;
    bool takes;
  } cases[] = {
      {"xterm", true},  {"xterm-256color", true}, {"xterm-kitty", true},   {"tmux-256color", true},
      {"screen", true}, {"linux", false},         {"rxvt-unicode", false}, {"vt220", false},
      {"", false},      {nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TakesModifiedKeysRequest(c.term), c.takes) << (c.term != nullptr ? c.term : "unset");
  }
}

}  // namespace
}  // namespace tulvar
