// The terminfo database as an oracle nobody here wrote: for every key
// capability of the common terminals' entries (the cursor and editing keys,
// F0-F63, the modified keys kUP3 ... kNXT8), the decoder must give what the
// PC keyboard gives for that key, or nothing where the PC has no code.
//
// The entries come from the installed database (Debian's ncurses-base and
// ncurses-term, kitty-terminfo, foot-terminfo, installed by
// tools/install-test-deps), read through infocmp. A missing entry fails the
// test: it never passes on an empty database.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key_decoder.h"
#include "tests/terminal/key_decoder_cases.h"

namespace tulvar {
namespace {

using key_cases::Keys;
using testing::ShownBytes;

// ---------------------------------------------------------------------------
// Reading an entry.

// A string capability's value as infocmp writes it, unescaped.
std::string Unescape(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '^' && i + 1 < text.size()) {
      const char next = text[++i];
      bytes.push_back(next == '?' ? '\x7F' : static_cast<char>(next & 0x1F));
      continue;
    }
    if (c != '\\' || i + 1 == text.size()) {
      bytes.push_back(c);
      continue;
    }
    const char next = text[++i];
    switch (next) {
      case 'E':
      case 'e':
        bytes.push_back('\033');
        break;
      case 'n':
      case 'l':
        bytes.push_back('\n');
        break;
      case 'r':
        bytes.push_back('\r');
        break;
      case 't':
        bytes.push_back('\t');
        break;
      case 'b':
        bytes.push_back('\b');
        break;
      case 'f':
        bytes.push_back('\f');
        break;
      case 's':
        bytes.push_back(' ');
        break;
      default:
        if (next >= '0' && next <= '7') {
          int value = 0;
          std::size_t digits = 0;
          for (--i; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++i, ++digits) {
            value = value * 8 + (text[i] - '0');
          }
          --i;
          bytes.push_back(static_cast<char>(value == 0 ? 0x80 : value));  // \0 stands for NUL as \200
        } else {
          bytes.push_back(next);  // \\, \^, \, and \:
        }
    }
  }
  return bytes;
}

// The key capabilities (names starting with 'k') of one entry, with their
// strings; nothing if infocmp does not find the entry.
std::map<std::string, std::string> KeyCapabilities(const std::string& terminal) {
  std::map<std::string, std::string> capabilities;
  const std::string command = "infocmp -1 -x " + terminal + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return capabilities;
  std::string output;
  std::array<char, 4096> chunk{};
  for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
    output.append(chunk.data(), got);
  if (pclose(pipe) != 0) return {};
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string_view line(output.data() + start, end - start);
    start = end + 1;
    // "\tkcuu1=\EOA," : a capability of its own on each indented line.
    if (line.empty() || line[0] != '\t') continue;
    line.remove_prefix(1);
    if (line.empty() || line[0] != 'k' || line.back() != ',') continue;
    line.remove_suffix(1);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    capabilities[std::string(line.substr(0, equals))] = Unescape(line.substr(equals + 1));
  }
  return capabilities;
}

// ---------------------------------------------------------------------------
// What the PC keyboard gives: written out here again, from the BIOS tables,
// as the oracle the decoder's own table is checked against.

enum class Key : std::uint8_t {
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPgUp,
  kPgDn,
  kIns,
  kDel,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kTab,
  kBackspace,
  kPadEnter,
};

constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;

struct PcCodes {
  Key key;
  Keys plain, shift, ctrl, alt;
};

// clang-format off
const PcCodes kPcCodes[] = {
    // key            plain      Shift      Ctrl       Alt
    {Key::kUp,        {0, 72},   {0, 72},   {0, 141},  {0, 152}},
    {Key::kDown,      {0, 80},   {0, 80},   {0, 145},  {0, 160}},
    {Key::kLeft,      {0, 75},   {0, 75},   {0, 115},  {0, 155}},
    {Key::kRight,     {0, 77},   {0, 77},   {0, 116},  {0, 157}},
    {Key::kHome,      {0, 71},   {0, 71},   {0, 119},  {0, 151}},
    {Key::kEnd,       {0, 79},   {0, 79},   {0, 117},  {0, 159}},
    {Key::kPgUp,      {0, 73},   {0, 73},   {0, 132},  {0, 153}},
    {Key::kPgDn,      {0, 81},   {0, 81},   {0, 118},  {0, 161}},
    {Key::kIns,       {0, 82},   {0, 82},   {0, 146},  {0, 162}},
    {Key::kDel,       {0, 83},   {0, 83},   {0, 147},  {0, 163}},
    {Key::kF1,        {0, 59},   {0, 84},   {0, 94},   {0, 104}},
    {Key::kF2,        {0, 60},   {0, 85},   {0, 95},   {0, 105}},
    {Key::kF3,        {0, 61},   {0, 86},   {0, 96},   {0, 106}},
    {Key::kF4,        {0, 62},   {0, 87},   {0, 97},   {0, 107}},
    {Key::kF5,        {0, 63},   {0, 88},   {0, 98},   {0, 108}},
    {Key::kF6,        {0, 64},   {0, 89},   {0, 99},   {0, 109}},
    {Key::kF7,        {0, 65},   {0, 90},   {0, 100},  {0, 110}},
    {Key::kF8,        {0, 66},   {0, 91},   {0, 101},  {0, 111}},
    {Key::kF9,        {0, 67},   {0, 92},   {0, 102},  {0, 112}},
    {Key::kF10,       {0, 68},   {0, 93},   {0, 103},  {0, 113}},
    {Key::kF11,       {0, 133},  {0, 135},  {0, 137},  {0, 139}},
    {Key::kF12,       {0, 134},  {0, 136},  {0, 138},  {0, 140}},
    {Key::kTab,       {9},       {0, 15},   {0, 148},  {0, 165}},
    {Key::kBackspace, {8},       {8},       {127},     {0, 14}},
    {Key::kPadEnter,  {13},      {13},      {10},      {0, 166}},
};
// clang-format on

// Alt before Ctrl before Shift, as the BIOS reads them.
Keys PcCodesOf(Key key, int modifiers) {
  for (const PcCodes& row : kPcCodes) {
    if (row.key != key) continue;
    if (modifiers & kAlt) return row.alt;
    if (modifiers & kCtrl) return row.ctrl;
    if (modifiers & kShift) return row.shift;
    return row.plain;
  }
  ADD_FAILURE() << "no codes for key " << static_cast<int>(key);
  return {};
}

Key FunctionKey(int number) { return static_cast<Key>(static_cast<int>(Key::kF1) + number - 1); }

// ---------------------------------------------------------------------------
// What each capability names.

struct Press {
  Key key;
  int modifiers;
};

// How an entry numbers its function keys beyond F12.
enum class Numbering : std::uint8_t {
  // xterm's: twelve a level, F13-F24 Shift, F25-F36 Ctrl, F37-F48
  // Ctrl+Shift, F49-F60 Alt, F61-F63 Alt+Shift.
  kXterm,
  // rxvt's: F13-F20 are the VT220's keys of those names, which rxvt sends
  // for Shift+F3 to Shift+F10 (its Shift+F1 and Shift+F2 are F11 and F12),
  // then F21-F22 Shift+F11-F12, F23-F34 Ctrl+F1-F12, F35-F42
  // Ctrl+Shift+F3-F10, F43-F44 Ctrl+Shift+F11-F12. The Linux console and
  // PuTTY send the same; real VT220s and Terminal.app have keys named F13 to
  // F20, which the PC lacks, and the decoder reads their strings the rxvt
  // way, as the terminals that share them mean them.
  kRxvt,
};

std::optional<Press> FunctionKeyPress(int number, Numbering numbering) {
  if (number == 0) return Press{Key::kF10, 0};  // kf0: F0 is F10 on a ten-key row
  if (number <= 12) return Press{FunctionKey(number), 0};
  if (numbering == Numbering::kXterm) {
    constexpr int kLevels[] = {0, kShift, kCtrl, kCtrl | kShift, kAlt, kAlt | kShift};
    const int level = (number - 1) / 12;
    if (level >= 6) return std::nullopt;
    return Press{FunctionKey((number - 1) % 12 + 1), kLevels[level]};
  }
  if (number <= 22) return Press{FunctionKey(number - 10), kShift};
  if (number <= 34) return Press{FunctionKey(number - 22), kCtrl};
  if (number <= 44) return Press{FunctionKey(number - 32), kCtrl | kShift};
  return std::nullopt;
}

// The key a capability names, with its modifiers: the standard names, the
// Shift forms (kUP, kLFT, kri ...) and the extended ones whose digit is
// xterm's modifier parameter (kUP3 Alt+Up ... kNXT8 Ctrl+Alt+Shift+PgDn).
std::optional<Press> CapabilityPress(const std::string& name, Numbering numbering) {
  static const std::map<std::string, Press> kNamed = {
      {"kcuu1", {Key::kUp, 0}},       {"kcud1", {Key::kDown, 0}},     {"kcub1", {Key::kLeft, 0}},
      {"kcuf1", {Key::kRight, 0}},    {"khome", {Key::kHome, 0}},     {"kend", {Key::kEnd, 0}},
      {"kpp", {Key::kPgUp, 0}},       {"knp", {Key::kPgDn, 0}},       {"kich1", {Key::kIns, 0}},
      {"kdch1", {Key::kDel, 0}},      {"kfnd", {Key::kHome, 0}},      {"kslt", {Key::kEnd, 0}},
      {"kri", {Key::kUp, kShift}},    {"kind", {Key::kDown, kShift}}, {"kcbt", {Key::kTab, kShift}},
      {"kcbt2", {Key::kTab, kShift}}, {"kbs", {Key::kBackspace, 0}},  {"kent", {Key::kPadEnter, 0}},
  };
  // VT220 Find and Select sit where the PC has Home and End.
  static const std::map<std::string, Key> kModifiable = {
      {"UP", Key::kUp},    {"DN", Key::kDown}, {"LFT", Key::kLeft}, {"RIT", Key::kRight},
      {"HOM", Key::kHome}, {"END", Key::kEnd}, {"PRV", Key::kPgUp}, {"NXT", Key::kPgDn},
      {"IC", Key::kIns},   {"DC", Key::kDel},  {"FND", Key::kHome},
  };
  if (const auto named = kNamed.find(name); named != kNamed.end()) return named->second;
  if (name.size() > 2 && name.compare(0, 2, "kf") == 0 &&
      name.find_first_not_of("0123456789", 2) == std::string::npos) {
    return FunctionKeyPress(std::stoi(name.substr(2)), numbering);
  }
  std::string base = name.substr(1);
  int modifiers = kShift;  // kUP, kDC ...: the shifted key
  if (!base.empty() && base.back() >= '2' && base.back() <= '8') {
    modifiers = base.back() - '1';
    base.pop_back();
  }
  if (const auto key = kModifiable.find(base); key != kModifiable.end()) return Press{key->second, modifiers};
  return std::nullopt;
}

// Key capabilities this test leaves out, and why.
bool LeftOut(const std::string& name) {
  // The start of a mouse report, not a key.
  if (name == "kmous") return true;
  // ^Z: the terminal turns it into a suspend before the program sees it.
  if (name == "kspd") return true;
  // Editing functions, named for what a program does with them; the entries
  // that have them (st, rxvt) give them the strings of modified editing
  // keys, which are checked under those keys' own names.
  if (name == "kclr" || name == "kdl1" || name == "ked" || name == "kel" || name == "kil1" ||
      name == "krmir") {
    return true;
  }
  // Keys the PC lacks: VT220 Help and Do (F15 and F16 there, read as rxvt's
  // Shift+F5 and Shift+F6 under kf15 and kf16), and Undo.
  if (name == "khlp" || name == "krdo" || name == "kund") return true;
  // The keypad: a capability names a place on it, and what the PC gives
  // there turns on Num Lock; the decoder's keypad codes are in its own table
  // test.
  static const std::set<std::string> kKeypad = {
      "ka1",   "ka2",   "ka3",   "kb1",   "kb2",   "kb3",   "kc1",   "kc2",   "kc3",
      "kbeg",  "kBEG",  "kBEG3", "kBEG4", "kBEG5", "kBEG6", "kBEG7", "kBEG8", "kp1",
      "kp2",   "kp3",   "kp4",   "kp5",   "kp6",   "kp7",   "kp8",   "kp9",   "kpZRO",
      "kpADD", "kpSUB", "kpMUL", "kpDIV", "kpDOT", "kpCMA", "kpNUM",
  };
  return kKeypad.count(name) != 0;
}

// Where two entries disagree on what a string means, the decoder can follow
// only one; these are the capabilities whose entry loses, with what the
// decoder gives instead and why.
struct Disagreement {
  std::string_view terminal;
  std::string_view capability;
  Keys decoded;
  std::string_view why;
};

const Disagreement kDisagreements[] = {
    // rxvt's Ctrl+Shift+arrows are the application-mode arrows of xterm and
    // its kin, whose entries name them kcuu1 ...; the far more common
    // reading wins (and the program never asks for application mode).
    {"rxvt", "kUP6", {0, 72}, "ESC O A is Up in application mode"},
    {"rxvt", "kDN6", {0, 80}, "ESC O B is Down in application mode"},
    {"rxvt", "kLFT6", {0, 75}, "ESC O D is Left in application mode"},
    {"rxvt", "kRIT6", {0, 77}, "ESC O C is Right in application mode"},
    // Eterm and aterm give rxvt's Shift+Up and Shift+Down strings to the
    // scroll keys the other way round; rxvt's own kUP and kDN win.
    {"Eterm", "kind", {0, 72}, "ESC [ a is rxvt's Shift+Up"},
    {"Eterm", "kri", {0, 80}, "ESC [ b is rxvt's Shift+Down"},
    {"aterm", "kind", {0, 72}, "ESC [ a is rxvt's Shift+Up"},
    {"aterm", "kri", {0, 80}, "ESC [ b is rxvt's Shift+Down"},
    // Terminal.app's entry records its Option+arrows as emacs's word
    // motions, ESC b and ESC f, which are what Alt+B and Alt+F send in every
    // terminal whose Alt sends ESC.
    {"nsterm", "kLFT3", {0, 48}, "ESC b is Alt+B"},
    {"nsterm", "kRIT3", {0, 33}, "ESC f is Alt+F"},
    // The Linux console's Shift+Tab is ESC Tab, which is also what Alt+Tab
    // sends there and everywhere else.
    {"linux", "kcbt", {0, 165}, "ESC Tab is Alt+Tab"},
    // PuTTY's F0 is its application keypad's 9, as xterm's entry names ESC O y.
    {"putty-256color", "kf0", {'9'}, "ESC O y is the application keypad's 9"},
};

const Disagreement* FindDisagreement(std::string_view terminal, std::string_view capability) {
  for (const Disagreement& entry : kDisagreements) {
    if (entry.terminal == terminal && entry.capability == capability) return &entry;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// The terminals: xterm and the many that follow its encodings, rxvt and its
// kin, the consoles, and the multiplexers.

struct Terminal {
  std::string_view name;
  Numbering numbering;
};

const Terminal kTerminals[] = {
    {"xterm", Numbering::kXterm},
    {"xterm-256color", Numbering::kXterm},
    {"xterm-xfree86", Numbering::kXterm},
    {"vte-256color", Numbering::kXterm},
    {"gnome-256color", Numbering::kXterm},
    {"xfce", Numbering::kXterm},
    {"konsole-256color", Numbering::kXterm},
    {"xterm-kitty", Numbering::kXterm},
    {"foot", Numbering::kXterm},
    {"alacritty", Numbering::kXterm},
    {"st-256color", Numbering::kXterm},
    {"mintty", Numbering::kXterm},
    {"ms-terminal", Numbering::kXterm},
    {"mlterm", Numbering::kXterm},
    {"iterm2", Numbering::kXterm},
    {"termite", Numbering::kXterm},
    {"mrxvt", Numbering::kXterm},
    {"tmux-256color", Numbering::kXterm},
    {"screen-256color", Numbering::kXterm},
    {"screen.xterm-256color", Numbering::kXterm},
    {"rxvt", Numbering::kRxvt},
    {"rxvt-unicode-256color", Numbering::kRxvt},
    {"Eterm", Numbering::kRxvt},
    {"aterm", Numbering::kRxvt},
    {"linux", Numbering::kRxvt},
    {"putty-256color", Numbering::kRxvt},
    {"vt220", Numbering::kRxvt},
    {"nsterm", Numbering::kRxvt},
    {"xterm-r6", Numbering::kRxvt},
    {"kterm", Numbering::kRxvt},
    {"hurd", Numbering::kRxvt},
    {"cygwin", Numbering::kRxvt},
};

void PrintTo(const Terminal& terminal, std::ostream* out) { *out << terminal.name; }

class TerminfoKeys : public ::testing::TestWithParam<Terminal> {};

TEST_P(TerminfoKeys, EveryKeyGivesWhatThePcGives) {
  const Terminal& terminal = GetParam();
  const std::string name(terminal.name);
  const auto capabilities = KeyCapabilities(name);
  ASSERT_FALSE(capabilities.empty()) << "no terminfo entry for " << name
                                     << ": install ncurses-term, kitty-terminfo and foot-terminfo "
                                        "(tools/install-test-deps)";
  int checked = 0;
  for (const auto& [capability, bytes] : capabilities) {
    if (bytes.empty() || LeftOut(capability)) continue;  // kitty's entry has a few empty ones
    SCOPED_TRACE(name + " " + capability + "=\"" + ShownBytes(bytes) + "\"");
    const std::optional<Press> press = CapabilityPress(capability, terminal.numbering);
    ASSERT_TRUE(press.has_value()) << "a key capability this test does not know: say what it names or why "
                                      "it is left out";
    const Disagreement* disagreement = FindDisagreement(terminal.name, capability);
    const Keys expected = disagreement ? disagreement->decoded : PcCodesOf(press->key, press->modifiers);
    KeyDecoder decoder(true);
    Keys keys;
    decoder.Feed(bytes, 0, keys);
    EXPECT_FALSE(decoder.Pending()) << "the key is complete without waiting";
    decoder.Tick(KeyDecoder::kDefaultQuietMs, keys);
    EXPECT_EQ(keys, expected) << (disagreement ? disagreement->why : "");
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(CommonTerminals, TerminfoKeys, ::testing::ValuesIn(kTerminals),
                         [](const ::testing::TestParamInfo<Terminal>& param_info) {
                           std::string name(param_info.param.name);
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// Every disagreement above is about a capability its entry really has, with
// the string the reason names: none stays behind once an entry changes.
TEST(TerminfoKeysDisagreements, EachIsInItsEntry) {
  for (const Disagreement& entry : kDisagreements) {
    SCOPED_TRACE(std::string(entry.terminal) + " " + std::string(entry.capability));
    const auto capabilities = KeyCapabilities(std::string(entry.terminal));
    ASSERT_FALSE(capabilities.empty()) << "no terminfo entry: install the test packages";
    const auto found = capabilities.find(std::string(entry.capability));
    ASSERT_NE(found, capabilities.end());
    const std::optional<Press> press = CapabilityPress(found->first, Numbering::kXterm);
    ASSERT_TRUE(press.has_value());
    EXPECT_NE(entry.decoded, PcCodesOf(press->key, press->modifiers)) << "not a disagreement at all";
  }
}

}  // namespace
}  // namespace tulvar
