// The key decoder: what each terminal family sends for each key, split reads,
// the lone Esc, junk that must vanish, UTF-8 and 8-bit input.
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tulvar {
namespace {

using namespace std::string_view_literals;
using Keys = std::vector<KeyCode>;

struct Case {
  std::string_view input;
  Keys keys;
};

// Control and non-ASCII bytes as \xNN, so a failure shows the exact input.
std::string Shown(std::string_view bytes) {
  std::string shown;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown.push_back(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      shown += hex;
    }
  }
  return shown;
}

// The input fed in the given pieces, all at once; keys from the feeds, then
// from the end of the quiet time.
struct Decoded {
  Keys fed;
  bool pending = false;
  Keys flushed;
};

Decoded Decode(const std::vector<std::string_view>& pieces, bool utf8) {
  KeyDecoder decoder(utf8);
  Decoded decoded;
  for (const std::string_view piece : pieces) decoder.Feed(piece, 0, decoded.fed);
  decoded.pending = decoder.Pending();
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
void ExpectComplete(const Case& c, bool utf8) {
  SCOPED_TRACE("input \"" + Shown(c.input) + "\"");
  std::vector<std::vector<std::string_view>> splits = {Whole(c.input), ByteByByte(c.input)};
  for (std::size_t cut = 1; cut < c.input.size(); ++cut)
    splits.push_back({c.input.substr(0, cut), c.input.substr(cut)});
  for (const auto& pieces : splits) {
    const Decoded decoded = Decode(pieces, utf8);
    EXPECT_EQ(decoded.fed, c.keys) << "in " << pieces.size() << " reads";
    EXPECT_FALSE(decoded.pending) << "in " << pieces.size() << " reads";
    EXPECT_EQ(decoded.flushed, Keys{}) << "in " << pieces.size() << " reads";
    if (decoded.fed != c.keys || decoded.pending || !decoded.flushed.empty()) return;  // one report per case
  }
}

// What each family sends for each key. Extended keys are {0, scan code}.
const Case kTerminalCases[] = {
    // xterm, VTE, kitty, alacritty: CSI in normal cursor mode ...
    {"\033[A", {0, 72}},
    {"\033[B", {0, 80}},
    {"\033[C", {0, 77}},
    {"\033[D", {0, 75}},
    {"\033[H", {0, 71}},
    {"\033[F", {0, 79}},
    {"\033[2~", {0, 82}},
    {"\033[3~", {0, 83}},
    {"\033[5~", {0, 73}},
    {"\033[6~", {0, 81}},
    {"\033[15~", {0, 63}},
    {"\033[17~", {0, 64}},
    {"\033[18~", {0, 65}},
    {"\033[19~", {0, 66}},
    {"\033[20~", {0, 67}},
    {"\033[21~", {0, 68}},
    {"\033[23~", {0, 133}},
    {"\033[24~", {0, 134}},
    {"\033[Z", {0, 15}},  // Shift+Tab
    // ... and SS3 in application cursor mode, F1-F4 always
    {"\033OA", {0, 72}},
    {"\033OB", {0, 80}},
    {"\033OC", {0, 77}},
    {"\033OD", {0, 75}},
    {"\033OH", {0, 71}},
    {"\033OF", {0, 79}},
    {"\033OP", {0, 59}},
    {"\033OQ", {0, 60}},
    {"\033OR", {0, 61}},
    {"\033OS", {0, 62}},
    // xterm modifier forms: CSI 1 ; m X and CSI n ; m ~, m - 1 = Shift 1, Alt 2, Ctrl 4
    {"\033[1;2P", {0, 84}},
    {"\033[1;2Q", {0, 85}},
    {"\033[1;2R", {0, 86}},
    {"\033[1;2S", {0, 87}},
    {"\033[1;5P", {0, 94}},
    {"\033[1;5R", {0, 96}},
    {"\033[1;3P", {0, 104}},
    {"\033[1;3S", {0, 107}},
    {"\033[15;2~", {0, 88}},
    {"\033[21;2~", {0, 93}},
    {"\033[15;5~", {0, 98}},
    {"\033[21;5~", {0, 103}},
    {"\033[15;3~", {0, 108}},
    {"\033[21;3~", {0, 113}},
    {"\033[23;2~", {0, 135}},
    {"\033[24;2~", {0, 136}},
    {"\033[23;5~", {0, 137}},
    {"\033[24;5~", {0, 138}},
    {"\033[23;3~", {0, 139}},
    {"\033[24;3~", {0, 140}},
    {"\033[1;5A", {0, 141}},
    {"\033[1;5B", {0, 145}},
    {"\033[1;5C", {0, 116}},
    {"\033[1;5D", {0, 115}},
    {"\033[1;5H", {0, 119}},
    {"\033[1;5F", {0, 117}},
    {"\033[5;5~", {0, 132}},
    {"\033[6;5~", {0, 118}},
    {"\033[2;5~", {0, 146}},
    {"\033[3;5~", {0, 147}},
    {"\033[1;3A", {0, 152}},
    {"\033[1;3B", {0, 160}},
    {"\033[1;3D", {0, 155}},
    {"\033[1;3C", {0, 157}},
    {"\033[1;3H", {0, 151}},
    {"\033[1;3F", {0, 159}},
    {"\033[5;3~", {0, 153}},
    {"\033[6;3~", {0, 161}},
    {"\033[2;3~", {0, 162}},
    {"\033[3;3~", {0, 163}},
    {"\033[1;2A", {0, 72}},  // Shift leaves the grey keys alone
    {"\033[1;2H", {0, 71}},
    {"\033[3;2~", {0, 83}},
    // several modifiers: Alt before Ctrl before Shift
    {"\033[1;7A", {0, 152}},
    {"\033[1;6C", {0, 116}},
    {"\033[1;4P", {0, 104}},
    {"\033[1;6P", {0, 94}},
    {"\033[1;8P", {0, 104}},
    {"\033[21;7~", {0, 113}},
    {"\033[1;1A", {0, 72}},  // no modifier at all
    {"\033[1;9A", {0, 72}},  // Meta/Super is ignored
    // Konsole: ESC O m X
    {"\033O2P", {0, 84}},
    {"\033O5Q", {0, 95}},
    {"\033O3S", {0, 107}},
    {"\033O5A", {0, 141}},
    {"\033O1;5D", {0, 115}},
    // kitty: F3 with modifiers as CSI 13 ; m ~, keys by character as CSI k ; m u
    {"\033[13;2~", {0, 86}},
    {"\033[13;5~", {0, 96}},
    {"\033[97;3u", {0, 30}},
    {"\033[100;5u", {4}},
    {"\033[13u", {13}},
    {"\033[27u", {27}},
    {"\033[233u", {130}},
    // xterm modifyOtherKeys: CSI 27 ; m ; k ~
    {"\033[27;5;9~", {9}},
    {"\033[27;3;49~", {0, 120}},
    {"\033[27;2;13~", {13}},
    // VT220 and PuTTY: F1-F5 as CSI 11 ~ - CSI 15 ~, Home and End as 1 ~ and 4 ~
    {"\033[11~", {0, 59}},
    {"\033[12~", {0, 60}},
    {"\033[13~", {0, 61}},
    {"\033[14~", {0, 62}},
    {"\033[15~", {0, 63}},
    {"\033[1~", {0, 71}},
    {"\033[4~", {0, 79}},
    {"\033[11;5~", {0, 94}},
    // PuTTY's VT100+ mode: F1-F12 as ESC O P - ESC O [
    {"\033OT", {0, 63}},
    {"\033OX", {0, 67}},
    {"\033OY", {0, 68}},
    {"\033OZ", {0, 133}},
    {"\033O[", {0, 134}},
    // rxvt: 7 ~ and 8 ~, $ Shift, ^ Ctrl, @ Ctrl+Shift, F13-F20 for Shift+F3-F10
    {"\033[7~", {0, 71}},
    {"\033[8~", {0, 79}},
    {"\033[7$", {0, 71}},
    {"\033[7^", {0, 119}},
    {"\033[8^", {0, 117}},
    {"\033[5^", {0, 132}},
    {"\033[6^", {0, 118}},
    {"\033[3$", {0, 83}},
    {"\033[3^", {0, 147}},
    {"\033[11^", {0, 94}},
    {"\033[21^", {0, 103}},
    {"\033[11@", {0, 94}},
    {"\033[23$", {0, 135}},
    {"\033[24^", {0, 138}},
    {"\033[25~", {0, 86}},
    {"\033[26~", {0, 87}},
    {"\033[28~", {0, 88}},
    {"\033[34~", {0, 93}},
    {"\033[a", {0, 72}},
    {"\033[b", {0, 80}},
    {"\033Oa", {0, 141}},
    {"\033Ob", {0, 145}},
    {"\033Oc", {0, 116}},
    {"\033Od", {0, 115}},
    // Linux console: F1-F5 as ESC [ [ A - E, the rest VT220
    {"\033[[A", {0, 59}},
    {"\033[[B", {0, 60}},
    {"\033[[C", {0, 61}},
    {"\033[[D", {0, 62}},
    {"\033[[E", {0, 63}},
    {"\033[17~", {0, 64}},
    {"\033[21~", {0, 68}},
    // tmux and screen (TERM=screen): SS3 F1-F4, VT220 Home and End, xterm modifiers
    {"\033OP", {0, 59}},
    {"\033[21~", {0, 68}},
    {"\033[1~", {0, 71}},
    {"\033[4~", {0, 79}},
    {"\033[1;5D", {0, 115}},
    {"\033[1;2B", {0, 80}},
    // any terminal with the keypad in application mode
    {"\033OM", {13}},
    {"\033Op", {'0'}},
    {"\033Oy", {'9'}},
    {"\033Ok", {'+'}},
    {"\033On", {'.'}},
    // keys in a row, and Esc right before a sequence
    {"\033[A\033[B\033OP", {0, 72, 0, 80, 0, 59}},
    {"\033\033[A", {27, 0, 72}},
    {"\033\033OP", {27, 0, 59}},
    {"\033\033\033[21~", {27, 27, 0, 68}},
};

TEST(KeyDecoder, SequencesOfEachTerminalFamily) {
  for (const Case& c : kTerminalCases) ExpectComplete(c, true);
}

const Case kPlainCases[] = {
    {"\r", {13}},
    {"\n", {10}},
    {"\t", {9}},
    {"\x7F", {8}},
    {"\b", {8}},
    {"a", {'a'}},
    {"Z", {'Z'}},
    {" ", {' '}},
    {"~", {'~'}},
    {"D", {'D'}},
    {"\x01", {1}},
    {"\x1A", {26}},
    {"\0"sv, {0, 3}},  // Ctrl+@ sends NUL: the PC's Ctrl+2
    {"TN\r", {'T', 'N', 13}},
    // Alt as ESC and the key: letters and digits give the PC's Alt codes
    {"\033a", {0, 30}},
    {"\033A", {0, 30}},
    {"\033q", {0, 16}},
    {"\033p", {0, 25}},
    {"\033l", {0, 38}},
    {"\033m", {0, 50}},
    {"\033z", {0, 44}},
    {"\0331", {0, 120}},
    {"\0339", {0, 128}},
    {"\0330", {0, 129}},
    {"\033-", {0, 130}},
    {"\033=", {0, 131}},
    {"\033\x7F", {0, 14}},
    {"\033\r", {0, 28}},
    {"\033\t", {0, 165}},
    // keys with no Alt code come alone, never as Esc
    {"\033.", {'.'}},
    {"\033 ", {' '}},
    {"\033\\", {'\\'}},
    {"\033\n", {10}},
    {"\033Φ", {232}},
};

TEST(KeyDecoder, PlainKeysAndAlt) {
  for (const Case& c : kPlainCases) ExpectComplete(c, true);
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

// Reports, replies and malformed sequences vanish whole; the "x" after each
// shows that the next key still comes through.
const Case kJunkCases[] = {
    {"\033[M !!x", {'x'}},                         // X10 mouse report
    {"\033[M\033\033\033x", {'x'}},                // its bytes may be anything
    {"\033[<0;10;5Mx", {'x'}},                     // SGR mouse press
    {"\033[<0;10;5mx", {'x'}},                     // and release
    {"\033[32;10;5Mx", {'x'}},                     // urxvt mouse
    {"\033[Ix", {'x'}},                            // focus in
    {"\033[Ox", {'x'}},                            // focus out
    {"\033[200~hi\033[201~", {'h', 'i'}},          // bracketed paste marks
    {"\033[24;80Rx", {'x'}},                       // cursor position report
    {"\033[1;1Rx", {'x'}},                         // at the home position
    {"\033[?62;22cx", {'x'}},                      // device attributes
    {"\033[>0;276;0cx", {'x'}},                    // secondary device attributes
    {"\033[?2004;2$yx", {'x'}},                    // mode report
    {"\033[12;2$yx", {'x'}},                       // ANSI mode report
    {"\033[?1uq", {'q'}},                          // kitty keyboard flags
    {"\033]11;rgb:0000/0000/0000\x07x", {'x'}},    // OSC ended by BEL
    {"\033]10;rgb:ffff/ffff/ffff\033\\x", {'x'}},  // OSC ended by ESC backslash
    {"\033]0;Φ\r\n\x01\x07x", {'x'}},              // anything inside a string
    {"\033P1+r544e=787465726d\033\\x", {'x'}},     // DCS reply
    {"\033_Gi=1;OK\033\\x", {'x'}},                // APC reply
    {"\033]0;t\033\033[A", {0, 72}},               // a string cut short by a sequence
    {"\033[1;2;3;4;5;6;7;8Ax", {'x'}},             // over-long parameter list
    {"\033[1;5;3Ax", {'x'}},                       // three parameters on an arrow
    {"\033[99999999999999999999~x", {'x'}},        // huge number
    {"\033[99~x", {'x'}},                          // unknown key number
    {"\033[0~x", {'x'}},
    {"\033[~x", {'x'}},
    {"\033[1;99Ax", {'x'}},  // modifier out of range
    {"\033[1;0Ax", {'x'}},
    {"\033[2;5Ax", {'x'}},        // first parameter not 1
    {"\033[1;5:1Ax", {'x'}},      // kitty event sub-parameters
    {"\033[1 qx", {'x'}},         // intermediate byte
    {"\033[12$x", {0, 85, 'x'}},  // rxvt Shift+F2, then x
    {"\033[Ex", {'x'}},           // keypad 5
    {"\033[Xx", {'x'}},           // unknown final byte
    {"\033[[Zx", {'x'}},          // Linux form with an unknown letter
    {"\033O~x", {'x'}},           // unknown SS3 key
    {"\033O17Ax", {'x'}},         // SS3 modifier out of range
    {"\033O;;;Ax", {'x'}},
    {"\033[1;5\r", {13}},        // cut short by a control byte
    {"\033[12\033[A", {0, 72}},  // cut short by the next sequence
    {"\033O\033OP", {0, 59}},
    {"\033[[\033[B", {0, 80}},
    {"\033[1Φ", {232}},  // cut short by a character
    {"\033[1\x7F", {8}},
};

TEST(KeyDecoder, UnknownSequencesGiveNothing) {
  for (const Case& c : kJunkCases) ExpectComplete(c, true);
}

// Held input and what the quiet time makes of it.
struct HeldCase {
  std::string_view input;
  Keys fed;
  Keys flushed;
};

const HeldCase kHeldCases[] = {
    {"\033", {}, {27}},                                  // lone Esc
    {"a\033", {'a'}, {27}},   {"\033\033", {27}, {27}},  // Esc twice
    {"\033O", {}, {0, 24}},                              // Alt+O, not yet an SS3 sequence
    {"\033P", {}, {0, 25}},                              // Alt+P, not yet a DCS string
    {"\033X", {}, {0, 45}},   {"\033[", {}, {'['}},      // Alt+[ has no PC code: the key alone
    {"\033]", {}, {']'}},     {"\033[1;5", {}, {}},      // unfinished sequences are dropped
    {"\033[[", {}, {}},       {"\033[M!", {}, {}},          {"\033O5", {}, {}},
    {"\033]0;title", {}, {}}, {"\033]0;title\033", {}, {}},  // most likely half a terminator, not Esc
    {"\xCE", {}, {}},                                        // half a UTF-8 character
    {"\xF0\x9F\x98", {}, {}},
};

TEST(KeyDecoder, HeldUntilQuietThenFlushed) {
  for (const HeldCase& c : kHeldCases) {
    SCOPED_TRACE("input \"" + Shown(c.input) + "\"");
    for (const auto& pieces : {Whole(c.input), ByteByByte(c.input)}) {
      const Decoded decoded = Decode(pieces, true);
      EXPECT_EQ(decoded.fed, c.fed);
      EXPECT_TRUE(decoded.pending);
      EXPECT_EQ(decoded.flushed, c.flushed);
    }
  }
}

TEST(KeyDecoder, LoneEscWaitsForTheQuietTime) {
  KeyDecoder decoder;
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

TEST(KeyDecoder, QuietTimeCanBeSet) {
  KeyDecoder decoder(true, 100);
  Keys keys;
  decoder.Feed("\033", 0, keys);
  EXPECT_EQ(decoder.Deadline(), 100);
  decoder.Tick(99, keys);
  EXPECT_TRUE(keys.empty());
  decoder.Tick(100, keys);
  EXPECT_EQ(keys, Keys{27});
}

// The rest of a sequence that comes within the quiet time completes it; once
// the quiet time is over, the ESC is a key of its own.
TEST(KeyDecoder, RestOfASequenceJustBeforeAndAtTheDeadline) {
  {
    KeyDecoder decoder;
    Keys keys;
    decoder.Feed("\033", 0, keys);
    decoder.Feed("[A", 24, keys);
    EXPECT_EQ(keys, (Keys{0, 72}));
  }
  {
    KeyDecoder decoder;
    Keys keys;
    decoder.Feed("\033", 0, keys);
    decoder.Feed("[A", 25, keys);
    EXPECT_EQ(keys, (Keys{27, '[', 'A'}));
  }
}

TEST(KeyDecoder, EscThenSequenceInALaterRead) {
  KeyDecoder decoder;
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
    SCOPED_TRACE("input \"" + Shown(start) + "\"");
    KeyDecoder decoder;
    Keys keys;
    decoder.Feed(start, 0, keys);
    decoder.Tick(25, keys);
    keys.clear();
    decoder.Feed("x\033[A", 30, keys);
    EXPECT_EQ(keys, (Keys{'x', 0, 72}));
  }
}

const Case kUtf8Cases[] = {
    {"Φ", {232}},
    {"é", {130}},
    {"░", {176}},
    {"■", {254}},
    {"\u00A0", {255}},
    {"aΦb", {'a', 232, 'b'}},
    {"€", {}},  // not in code page 437
    {"ą", {}},
    {"😀", {}},
    {"←", {}},     // code page 437's picture for 27: must not be Esc
    {"♪", {}},     // picture for 13
    {"⌂", {}},     // picture for 127
    {"\xA6", {}},  // stray continuation byte
    {"\xCE"
     "a",
     {'a'}},  // cut short
    {"\xCE\033[A", {0, 72}},
    {"\xC0\x80", {}},  // overlong
    {"\xE0\x80\xA6", {}},
    {"\xED\xA0\x80", {}},      // surrogate
    {"\xF4\x90\x80\x80", {}},  // beyond U+10FFFF
    {"\xFF", {}},
    {"\xF8\x88\x80\x80\x80", {}},
};

TEST(KeyDecoder, Utf8ThroughCodePage437) {
  for (const Case& c : kUtf8Cases) ExpectComplete(c, true);
}

const Case kEightBitCases[] = {
    {"\xE8", {232}},     {"\x80", {128}},     {"\xFF", {255}},    {"\xCE\xA6", {206, 166}},
    {"\033\xE8", {232}}, {"\033[A", {0, 72}}, {"\033a", {0, 30}}, {"\033[1\xE8", {232}},
};

TEST(KeyDecoder, EightBitBytesPassAsTheyAre) {
  for (const Case& c : kEightBitCases) ExpectComplete(c, false);
}

}  // namespace
}  // namespace tulvar
