// The key decoder: one byte at a time through a small state machine, so a
// sequence split between reads decodes as if it came whole. Every sequence
// is first read as a key and its modifiers, and one table then says what the
// PC keyboard gives for that key and those modifiers. Anything the decoder
// does not know ends silently: a leaked ESC would end the program.
#include "terminal/key_decoder.h"

#include <algorithm>
#include <optional>

#include "core/cp437.h"

namespace tulvar {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kBel = 0x07;
constexpr std::uint8_t kDel = 0x7F;

// Modifier bits, as the terminal's modifier parameter m carries them in
// m - 1: Shift 1, Alt 2, Ctrl 4, then Meta 8 (Super in kitty), which is read
// as Alt, as is kitty's Meta 32. kitty's Hyper (16) and its Caps Lock and
// Num Lock bits (64, 128) change no code and are left out.
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;
constexpr int kMeta = 8;
constexpr int kKittyMeta = 32;
constexpr int kMaxModifierParameter = 256;

constexpr int kNoValue = -1;
constexpr int kMaxValue = 0x110000;  // above every code point, so kitty's keys fit

// The keys the decoder tells apart. A character key is named by what it
// types unshifted on a US keyboard ('a', '1', '['); the others by these.
enum NamedKey : int {
  kUp = 0x100,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPgUp,
  kPgDn,
  kIns,
  kDelete,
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
  kEnter,
  kBackspace,
  kEscape,
  // The keypad, with Num Lock on as the application keypad (ESC O p ...)
  // reports it; kCentre is its 5 with Num Lock off.
  kPad0,
  kPad1,
  kPad2,
  kPad3,
  kPad4,
  kPad5,
  kPad6,
  kPad7,
  kPad8,
  kPad9,
  kPadDot,
  kPadComma,  // the VT220 keypad's comma; the PC's keypad has none
  kPadSlash,
  kPadStar,
  kPadMinus,
  kPadPlus,
  kPadEnter,
  kCentre,
};

// What the PC keyboard gives: a number is a character code, Ext(n) an
// extended key (0 and then scan code n), kNo nothing at all.
constexpr int kNo = -1;
constexpr int kExtended = 0x100;
constexpr int Ext(int scan) { return kExtended + scan; }

struct DosKey {
  int key;
  int plain, shift, ctrl, alt;
};

// The codes of every key, alone and with each modifier, as the PC BIOS's
// enhanced keyboard functions give them. With several modifiers held the BIOS
// reads Alt first, then Ctrl, then Shift: Ctrl+Alt+Up is Alt+Up, Ctrl+Shift+A
// is Ctrl+A. Shift leaves the grey keys as they are; on the keypad it swaps
// the digit for the key under it, as Num Lock off would.
// clang-format off
constexpr DosKey kDosKeys[] = {
    // key        plain     Shift     Ctrl      Alt
    {'a',         'a',      'A',      1,        Ext(30)},
    {'b',         'b',      'B',      2,        Ext(48)},
    {'c',         'c',      'C',      3,        Ext(46)},
    {'d',         'd',      'D',      4,        Ext(32)},
    {'e',         'e',      'E',      5,        Ext(18)},
    {'f',         'f',      'F',      6,        Ext(33)},
    {'g',         'g',      'G',      7,        Ext(34)},
    {'h',         'h',      'H',      8,        Ext(35)},
    {'i',         'i',      'I',      9,        Ext(23)},
    {'j',         'j',      'J',      10,       Ext(36)},
    {'k',         'k',      'K',      11,       Ext(37)},
    {'l',         'l',      'L',      12,       Ext(38)},
    {'m',         'm',      'M',      13,       Ext(50)},
    {'n',         'n',      'N',      14,       Ext(49)},
    {'o',         'o',      'O',      15,       Ext(24)},
    {'p',         'p',      'P',      16,       Ext(25)},
    {'q',         'q',      'Q',      17,       Ext(16)},
    {'r',         'r',      'R',      18,       Ext(19)},
    {'s',         's',      'S',      19,       Ext(31)},
    {'t',         't',      'T',      20,       Ext(20)},
    {'u',         'u',      'U',      21,       Ext(22)},
    {'v',         'v',      'V',      22,       Ext(47)},
    {'w',         'w',      'W',      23,       Ext(17)},
    {'x',         'x',      'X',      24,       Ext(45)},
    {'y',         'y',      'Y',      25,       Ext(21)},
    {'z',         'z',      'Z',      26,       Ext(44)},
    {'1',         '1',      '!',      kNo,      Ext(120)},
    {'2',         '2',      '@',      Ext(3),   Ext(121)},
    {'3',         '3',      '#',      kNo,      Ext(122)},
    {'4',         '4',      '$',      kNo,      Ext(123)},
    {'5',         '5',      '%',      kNo,      Ext(124)},
    {'6',         '6',      '^',      30,       Ext(125)},
    {'7',         '7',      '&',      kNo,      Ext(126)},
    {'8',         '8',      '*',      kNo,      Ext(127)},
    {'9',         '9',      '(',      kNo,      Ext(128)},
    {'0',         '0',      ')',      kNo,      Ext(129)},
    {'-',         '-',      '_',      31,       Ext(130)},
    {'=',         '=',      '+',      kNo,      Ext(131)},
    {'[',         '[',      '{',      27,       Ext(26)},
    {']',         ']',      '}',      29,       Ext(27)},
    {';',         ';',      ':',      kNo,      Ext(39)},
    {'\'',        '\'',     '"',      kNo,      Ext(40)},
    {'`',         '`',      '~',      kNo,      Ext(41)},
    {'\\',        '\\',     '|',      28,       Ext(43)},
    {',',         ',',      '<',      kNo,      Ext(51)},
    {'.',         '.',      '>',      kNo,      Ext(52)},
    {'/',         '/',      '?',      kNo,      Ext(53)},
    {' ',         ' ',      ' ',      ' ',      ' '},
    // key        plain     Shift     Ctrl      Alt
    {kUp,         Ext(72),  Ext(72),  Ext(141), Ext(152)},
    {kDown,       Ext(80),  Ext(80),  Ext(145), Ext(160)},
    {kLeft,       Ext(75),  Ext(75),  Ext(115), Ext(155)},
    {kRight,      Ext(77),  Ext(77),  Ext(116), Ext(157)},
    {kHome,       Ext(71),  Ext(71),  Ext(119), Ext(151)},
    {kEnd,        Ext(79),  Ext(79),  Ext(117), Ext(159)},
    {kPgUp,       Ext(73),  Ext(73),  Ext(132), Ext(153)},
    {kPgDn,       Ext(81),  Ext(81),  Ext(118), Ext(161)},
    {kIns,        Ext(82),  Ext(82),  Ext(146), Ext(162)},
    {kDelete,     Ext(83),  Ext(83),  Ext(147), Ext(163)},
    {kF1,         Ext(59),  Ext(84),  Ext(94),  Ext(104)},
    {kF2,         Ext(60),  Ext(85),  Ext(95),  Ext(105)},
    {kF3,         Ext(61),  Ext(86),  Ext(96),  Ext(106)},
    {kF4,         Ext(62),  Ext(87),  Ext(97),  Ext(107)},
    {kF5,         Ext(63),  Ext(88),  Ext(98),  Ext(108)},
    {kF6,         Ext(64),  Ext(89),  Ext(99),  Ext(109)},
    {kF7,         Ext(65),  Ext(90),  Ext(100), Ext(110)},
    {kF8,         Ext(66),  Ext(91),  Ext(101), Ext(111)},
    {kF9,         Ext(67),  Ext(92),  Ext(102), Ext(112)},
    {kF10,        Ext(68),  Ext(93),  Ext(103), Ext(113)},
    {kF11,        Ext(133), Ext(135), Ext(137), Ext(139)},
    {kF12,        Ext(134), Ext(136), Ext(138), Ext(140)},
    {kTab,        9,        Ext(15),  Ext(148), Ext(165)},
    {kEnter,      13,       13,       10,       Ext(28)},
    {kBackspace,  8,        8,        127,      Ext(14)},
    {kEscape,     27,       27,       27,       Ext(1)},
    // key        plain     Shift     Ctrl      Alt (digits: Alt+keypad makes a code of its own)
    {kPad0,       '0',      Ext(82),  Ext(146), kNo},
    {kPad1,       '1',      Ext(79),  Ext(117), kNo},
    {kPad2,       '2',      Ext(80),  Ext(145), kNo},
    {kPad3,       '3',      Ext(81),  Ext(118), kNo},
    {kPad4,       '4',      Ext(75),  Ext(115), kNo},
    {kPad5,       '5',      kNo,      Ext(143), kNo},
    {kPad6,       '6',      Ext(77),  Ext(116), kNo},
    {kPad7,       '7',      Ext(71),  Ext(119), kNo},
    {kPad8,       '8',      Ext(72),  Ext(141), kNo},
    {kPad9,       '9',      Ext(73),  Ext(132), kNo},
    {kPadDot,     '.',      Ext(83),  Ext(147), kNo},
    {kPadComma,   ',',      ',',      kNo,      kNo},
    {kPadSlash,   '/',      '/',      Ext(149), Ext(164)},
    {kPadStar,    '*',      '*',      Ext(150), Ext(55)},
    {kPadMinus,   '-',      '-',      Ext(142), Ext(74)},
    {kPadPlus,    '+',      '+',      Ext(144), Ext(78)},
    {kPadEnter,   13,       13,       10,       Ext(166)},
    {kCentre,     kNo,      '5',      Ext(143), kNo},
};
// clang-format on

const DosKey* FindDosKey(int key) {
  for (const DosKey& row : kDosKeys) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

void PushCode(int code, std::vector<KeyCode>& keys) {
  if (code == kNo) return;
  if (code >= kExtended) {
    keys.push_back(kKeyExtended);
    keys.push_back(static_cast<KeyCode>(code - kExtended));
  } else {
    keys.push_back(static_cast<KeyCode>(code));
  }
}

// The codes of `key` with `modifiers`; `modifiers` below 0 means a malformed
// modifier parameter: no key.
void PushKey(int key, int modifiers, std::vector<KeyCode>& keys) {
  const DosKey* row = FindDosKey(key);
  if (row == nullptr || modifiers < 0) return;
  if (modifiers & kAlt) {
    PushCode(row->alt, keys);
  } else if (modifiers & kCtrl) {
    PushCode(row->ctrl, keys);
  } else if (modifiers & kShift) {
    PushCode(row->shift, keys);
  } else {
    PushCode(row->plain, keys);
  }
}

// A key and the modifiers it was pressed with.
struct Press {
  int key;
  int modifiers;
};

// The key an ASCII byte comes from: a printable character from its key,
// with Shift if it is the shifted one; a control byte from Ctrl and a key.
// DEL and ^H are Backspace; NUL is Ctrl+2 (Ctrl+@ and Ctrl+Space send it too).
std::optional<Press> KeyOfByte(std::uint8_t byte) {
  switch (byte) {
    case 0:
      return Press{'2', kCtrl};
    case '\b':
    case kDel:
      return Press{kBackspace, 0};
    case '\t':
      return Press{kTab, 0};
    case '\r':
      return Press{kEnter, 0};
    case kEsc:
      return Press{kEscape, 0};
    default:
      break;
  }
  for (const DosKey& row : kDosKeys) {
    if (row.key >= kUp) break;  // the character keys come first
    if (row.plain == byte) return Press{row.key, 0};
    if (row.shift == byte) return Press{row.key, kShift};
    if (row.ctrl == byte) return Press{row.key, kCtrl};
  }
  return std::nullopt;
}

int ModifierBits(int parameter) {
  if (parameter < 1 || parameter > kMaxModifierParameter) return -1;
  const int bits = parameter - 1;
  int modifiers = bits & (kShift | kAlt | kCtrl);
  if (bits & (kMeta | kKittyMeta)) modifiers |= kAlt;
  return modifiers;
}

// A character typed as text. Only codes 128-255 are taken: the code page's
// pictures for 1-31 and 127 would otherwise pose as Enter, Tab or Esc ("←" is
// 27), and printable ASCII never arrives as a multi-byte character.
void PushCodePoint(char32_t character, std::vector<KeyCode>& keys) {
  const auto code = Cp437FromUnicode(character);
  if (code && *code >= 0x80) keys.push_back(*code);
}

// kitty's codes for the keypad's keys (KP_0 ... KP_BEGIN), from 57399 on.
constexpr int kKittyKeypadFirst = 57399;
constexpr int kKittyKeypad[] = {
    kPad0,   kPad1,     kPad2,    kPad3,     kPad4,    kPad5,     kPad6,       kPad7,     kPad8,   kPad9,
    kPadDot, kPadSlash, kPadStar, kPadMinus, kPadPlus, kPadEnter, kNo /* = */, kPadComma, kLeft,   kRight,
    kUp,     kDown,     kPgUp,    kPgDn,     kHome,    kEnd,      kIns,        kDelete,   kCentre,
};

// The cursor keys' final bytes, in CSI and SS3 alike.
std::optional<int> CursorKey(std::uint8_t final_byte) {
  switch (final_byte) {
    case 'A':
      return kUp;
    case 'B':
      return kDown;
    case 'C':
      return kRight;
    case 'D':
      return kLeft;
    case 'H':
      return kHome;
    case 'F':
      return kEnd;
    case 'E':
      return kCentre;
    default:
      return std::nullopt;
  }
}

// rxvt's `CSI a`-`d` (Shift+arrows) and `ESC O a`-`d` (Ctrl+arrows).
std::optional<int> RxvtArrow(std::uint8_t final_byte) {
  switch (final_byte) {
    case 'a':
      return kUp;
    case 'b':
      return kDown;
    case 'c':
      return kRight;
    case 'd':
      return kLeft;
    default:
      return std::nullopt;
  }
}

// The application keypad's SS3 final bytes: Enter, Tab, then "*+,-./" and
// the digits from 'j' to 'y'.
std::optional<int> KeypadKey(std::uint8_t final_byte) {
  constexpr int kFromJ[] = {kPadStar, kPadPlus, kPadComma, kPadMinus, kPadDot, kPadSlash, kPad0, kPad1,
                            kPad2,    kPad3,    kPad4,     kPad5,     kPad6,   kPad7,     kPad8, kPad9};
  if (final_byte == 'M') return kPadEnter;
  if (final_byte == 'I') return kTab;
  if (final_byte >= 'j' && final_byte <= 'y') return kFromJ[final_byte - 'j'];
  return std::nullopt;
}

// The VT220 `CSI n ~` keys, with rxvt's Home and End (7, 8). 25-34 are the
// VT220's F13-F20, which rxvt, PuTTY and the Linux console send for Shift+F3
// to Shift+F10 (their Shift+F1 and Shift+F2 are 23 and 24, F11 and F12, read
// as F11 and F12); the PC has no F13, so they are read the rxvt way.
struct TildeKey {
  int number;
  int key;
  int modifiers;
};

constexpr TildeKey kTildeKeys[] = {
    {1, kHome, 0},       // Home (VT220 Find)
    {2, kIns, 0},        // Ins
    {3, kDelete, 0},     // Del
    {4, kEnd, 0},        // End (VT220 Select)
    {5, kPgUp, 0},       // PgUp
    {6, kPgDn, 0},       // PgDn
    {7, kHome, 0},       // Home (rxvt)
    {8, kEnd, 0},        // End (rxvt)
    {11, kF1, 0},        // F1
    {12, kF2, 0},        // F2
    {13, kF3, 0},        // F3
    {14, kF4, 0},        // F4
    {15, kF5, 0},        // F5
    {17, kF6, 0},        // F6
    {18, kF7, 0},        // F7
    {19, kF8, 0},        // F8
    {20, kF9, 0},        // F9
    {21, kF10, 0},       // F10
    {23, kF11, 0},       // F11
    {24, kF12, 0},       // F12
    {25, kF3, kShift},   // F13: Shift+F3
    {26, kF4, kShift},   // F14: Shift+F4
    {28, kF5, kShift},   // F15: Shift+F5
    {29, kF6, kShift},   // F16: Shift+F6
    {31, kF7, kShift},   // F17: Shift+F7
    {32, kF8, kShift},   // F18: Shift+F8
    {33, kF9, kShift},   // F19: Shift+F9
    {34, kF10, kShift},  // F20: Shift+F10
};

bool IsStringIntroducer(std::uint8_t byte) {
  return byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_';
}

}  // namespace

bool TakesModifiedKeysRequest(const char* term) {
  if (term == nullptr) return false;
  const std::string_view name(term);
  return name.starts_with("xterm") || name.starts_with("tmux") || name.starts_with("screen");
}

// Bytes read late still join what is held: a busy program may read the rest
// of a sequence after its deadline, though it came in time. Only a Tick,
// which the backend gives when the input has been quiet, ends the wait.
void KeyDecoder::Feed(std::string_view bytes, std::int64_t now_ms, std::vector<KeyCode>& keys) {
  for (const char byte : bytes) Step(static_cast<std::uint8_t>(byte), keys);
  if (!bytes.empty()) last_fed_ms_ = now_ms;
}

std::optional<std::int64_t> KeyDecoder::Deadline() const {
  if (!Pending()) return std::nullopt;
  return last_fed_ms_ + quiet_ms_;
}

void KeyDecoder::Tick(std::int64_t now_ms, std::vector<KeyCode>& keys) {
  if (Pending() && now_ms >= last_fed_ms_ + quiet_ms_) Flush(keys);
}

void KeyDecoder::Flush(std::vector<KeyCode>& keys) {
  switch (state_) {
    case State::kEscape:
      // After a swallowed string the ESC is most likely the first half of its
      // terminator, not the Esc key.
      if (!after_string_) PushKey(kEscape, Prefixed(0), keys);
      break;
    case State::kCsi:
    case State::kSs3:
    case State::kString:
      if (fresh_) PushAlt(introducer_, keys);
      break;
    default:
      break;
  }
  state_ = State::kGround;
  after_string_ = false;
  alt_prefix_ = false;
  fresh_ = false;
}

void KeyDecoder::Step(std::uint8_t byte, std::vector<KeyCode>& keys) {
  switch (state_) {
    case State::kGround:
      StepGround(byte, keys);
      return;
    case State::kEscape:
      StepEscape(byte, keys);
      return;
    case State::kCsi:
    case State::kSs3:
      StepSequence(byte, keys);
      return;
    case State::kLinuxF:
      StepLinuxF(byte, keys);
      return;
    case State::kMouse:
      // X10 report bytes may be anything, ESC included.
      if (--bytes_left_ == 0) state_ = State::kGround;
      return;
    case State::kString:
      fresh_ = false;
      if (byte == kBel) {
        state_ = State::kGround;
      } else if (byte == kEsc) {
        state_ = State::kEscape;
        after_string_ = true;
        alt_prefix_ = false;
      }
      return;
    case State::kUtf8:
      StepUtf8(byte, keys);
      return;
  }
}

// A byte between keys: a printable byte and a control byte are their own
// codes, which are also what the table gives for them.
void KeyDecoder::StepGround(std::uint8_t byte, std::vector<KeyCode>& keys) {
  if (byte == kEsc) {
    state_ = State::kEscape;
    after_string_ = false;
    alt_prefix_ = false;
    return;
  }
  if (byte < 0x80) {
    if (const auto press = KeyOfByte(byte)) PushKey(press->key, press->modifiers, keys);
    return;
  }
  if (!utf8_) {
    keys.push_back(byte);
    return;
  }
  StartUtf8(byte, false);
}

// A UTF-8 lead byte; stray continuation bytes, C0, C1 and F5-FF give nothing.
void KeyDecoder::StartUtf8(std::uint8_t byte, bool alt) {
  if (byte >= 0xC2 && byte <= 0xDF) {
    utf8_length_ = 2;
    code_point_ = byte & 0x1Fu;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    utf8_length_ = 3;
    code_point_ = byte & 0x0Fu;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    utf8_length_ = 4;
    code_point_ = byte & 0x07u;
  } else {
    return;
  }
  bytes_left_ = utf8_length_ - 1;
  utf8_alt_ = alt;
  state_ = State::kUtf8;
}

void KeyDecoder::StepEscape(std::uint8_t byte, std::vector<KeyCode>& keys) {
  const bool after_string = after_string_;
  after_string_ = false;
  state_ = State::kGround;
  if (after_string && byte == '\\') return;  // the string terminator ESC '\'
  if (byte == kEsc) {
    // ESC ESC: the first is Alt for the key the second begins. A third ESC
    // shows that the second was the Esc key alone: Alt+Esc.
    state_ = State::kEscape;
    if (after_string) return;
    if (alt_prefix_) PushKey(kEscape, kAlt, keys);
    alt_prefix_ = !alt_prefix_;
    return;
  }
  // '[', 'O' and the string introducers open sequences; pressed with Alt they
  // come out at the quiet time (Flush), when nothing has followed them.
  if (byte == '[') {
    StartSequence(State::kCsi, byte);
  } else if (byte == 'O') {
    StartSequence(State::kSs3, byte);
  } else if (IsStringIntroducer(byte)) {
    state_ = State::kString;
    introducer_ = byte;
    fresh_ = true;
  } else {
    PushAlt(byte, keys);
  }
}

// Alt+key as a terminal sends it: ESC and the key's own byte. A character
// beyond ASCII is on no key the PC knows, so with Alt it gives nothing.
void KeyDecoder::PushAlt(std::uint8_t byte, std::vector<KeyCode>& keys) {
  alt_prefix_ = false;
  if (byte < 0x80) {
    if (const auto press = KeyOfByte(byte)) PushKey(press->key, press->modifiers | kAlt, keys);
  } else if (utf8_) {
    StartUtf8(byte, true);
  }
}

void KeyDecoder::StartSequence(State state, std::uint8_t introducer) {
  state_ = state;
  introducer_ = introducer;
  fresh_ = true;
  junk_ = false;
  param_count_ = 0;
}

void KeyDecoder::StepSequence(std::uint8_t byte, std::vector<KeyCode>& keys) {
  const bool fresh = fresh_;
  fresh_ = false;
  if (byte < 0x20 || byte >= kDel) {
    // Cut short by a control or non-ASCII byte: the sequence so far is
    // dropped and the byte counts on its own.
    state_ = State::kGround;
    alt_prefix_ = false;
    StepGround(byte, keys);
    return;
  }
  if (state_ == State::kCsi && fresh && byte == '[') {
    state_ = State::kLinuxF;
    return;
  }
  if (state_ == State::kCsi && fresh && byte == 'M') {
    state_ = State::kMouse;
    bytes_left_ = 3;
    return;
  }
  if (byte >= '0' && byte <= '?') {
    AddParameterByte(byte);
    return;
  }
  // rxvt ends a key with '$' for Shift (`CSI 7 $`); elsewhere '$' is an
  // intermediate byte, as in the mode report `CSI ? 2004 ; 2 $ y`.
  const bool rxvt_dollar =
      byte == '$' && state_ == State::kCsi && !junk_ && param_count_ == 1 && params_[0] != kNoValue;
  if (byte < 0x40 && !rxvt_dollar) {
    junk_ = true;  // intermediate bytes: no key has them
    return;
  }
  const State finished = state_;
  state_ = State::kGround;
  if (!junk_) {
    if (finished == State::kCsi) {
      FinishCsi(byte, keys);
    } else {
      FinishSs3(byte, keys);
    }
  }
  alt_prefix_ = false;
}

void KeyDecoder::AddParameterByte(std::uint8_t byte) {
  if (byte == ':' || byte > ';') {
    junk_ = true;  // sub-parameters or a private marker ('<', '=', '>', '?'): a report
    return;
  }
  if (param_count_ == 0) {
    param_count_ = 1;
    params_[0] = kNoValue;
  }
  if (byte == ';') {
    if (param_count_ == kMaxParams) {
      junk_ = true;  // over-long lists are swallowed
      return;
    }
    params_[static_cast<std::size_t>(param_count_++)] = kNoValue;
    return;
  }
  int& value = params_[static_cast<std::size_t>(param_count_ - 1)];
  value = std::min((value == kNoValue ? 0 : value) * 10 + (byte - '0'), kMaxValue);
}

int KeyDecoder::Param(int index, int fallback) const {
  if (index >= param_count_) return fallback;
  const int value = params_[static_cast<std::size_t>(index)];
  return value == kNoValue ? fallback : value;
}

// The modifiers of `CSI X` or `CSI 1 ; m X`, or -1 for any other parameters.
int KeyDecoder::PairModifiers() const {
  if (param_count_ == 0) return 0;
  if (param_count_ == 2 && Param(0, 1) == 1) return ModifierBits(Param(1, 1));
  return -1;
}

// `modifiers` with Alt added when an ESC came before the key; -1 stays -1.
int KeyDecoder::Prefixed(int modifiers) const {
  if (modifiers < 0 || !alt_prefix_) return modifiers;
  return modifiers | kAlt;
}

void KeyDecoder::FinishCsi(std::uint8_t final_byte, std::vector<KeyCode>& keys) const {
  if (const auto key = CursorKey(final_byte)) {
    PushKey(*key, Prefixed(PairModifiers()), keys);
    return;
  }
  if (const auto arrow = RxvtArrow(final_byte)) {
    if (param_count_ == 0) PushKey(*arrow, Prefixed(kShift), keys);
    return;
  }
  switch (final_byte) {
    case 'P':
    case 'Q':
    case 'R':
    case 'S': {
      // `CSI 1 ; m R` is Shift/Ctrl/Alt+F3, but a cursor position report
      // `CSI row ; column R` looks the same: the report of row 1, column 1
      // is taken as a report, and others are all larger or off row 1. (This
      // program never asks for the cursor position.)
      const int modifiers = PairModifiers();
      if (final_byte == 'R' && param_count_ != 0 && modifiers <= 0) return;
      PushKey(kF1 + (final_byte - 'P'), Prefixed(modifiers), keys);
      return;
    }
    case 'Z': {
      const int modifiers = PairModifiers();
      if (modifiers >= 0) PushKey(kTab, Prefixed(modifiers | kShift), keys);
      return;
    }
    case '~':
    case '$':
    case '^':
    case '@':
      FinishTilde(final_byte, keys);
      return;
    case 'u':
      if (param_count_ <= 2) FinishReported(Param(0, 0), Param(1, 1), keys);
      return;
    default:
      return;  // focus reports (I, O), cursor reports, device attributes ...
  }
}

// `CSI n ~` and `CSI n ; m ~`, and rxvt's `CSI n $` (Shift), `CSI n ^` (Ctrl)
// and `CSI n @` (Ctrl+Shift).
void KeyDecoder::FinishTilde(std::uint8_t final_byte, std::vector<KeyCode>& keys) const {
  const int number = Param(0, 0);
  int modifiers = -1;
  if (final_byte == '~') {
    if (param_count_ == 3 && number == 27) {
      // xterm's modifyOtherKeys: CSI 27 ; modifiers ; character ~
      FinishReported(Param(2, 0), Param(1, 1), keys);
      return;
    }
    if (param_count_ == 1) modifiers = 0;
    if (param_count_ == 2) modifiers = ModifierBits(Param(1, 1));
  } else if (param_count_ == 1) {
    modifiers = final_byte == '$' ? kShift : final_byte == '^' ? kCtrl : kCtrl | kShift;
  }
  if (modifiers < 0) return;
  for (const TildeKey& entry : kTildeKeys) {
    if (entry.number == number) {
      PushKey(entry.key, Prefixed(modifiers | entry.modifiers), keys);
      return;
    }
  }
  // Unknown numbers end silently, bracketed paste's 200 and 201 among them.
}

// A key reported by its code and modifiers: kitty's `CSI code ; m u` and
// xterm's modifyOtherKeys. The code is the key's character (Enter 13, Tab 9,
// Backspace 127, Esc 27) or one of kitty's own for the keypad; other keys of
// kitty's (F13 on, media keys, the modifier keys themselves) give nothing.
void KeyDecoder::FinishReported(int code, int modifier_parameter, std::vector<KeyCode>& keys) const {
  const int modifiers = Prefixed(ModifierBits(modifier_parameter));
  if (modifiers < 0 || code <= 0) return;
  if (code < 0x80) {
    if (const auto press = KeyOfByte(static_cast<std::uint8_t>(code))) {
      PushKey(press->key, press->modifiers | modifiers, keys);
    }
    return;
  }
  const int keypad = code - kKittyKeypadFirst;
  if (keypad >= 0 && keypad < static_cast<int>(std::size(kKittyKeypad))) {
    PushKey(kKittyKeypad[keypad], modifiers, keys);
    return;
  }
  // A character beyond ASCII: typed as it is, but with Ctrl or Alt it is on
  // no key the PC knows.
  if ((modifiers & (kCtrl | kAlt)) == 0) PushCodePoint(static_cast<char32_t>(code), keys);
}

// SS3 keys, also with Konsole's modifier `ESC O m X` and `ESC O 1 ; m X`.
void KeyDecoder::FinishSs3(std::uint8_t final_byte, std::vector<KeyCode>& keys) const {
  int modifiers = -1;
  if (param_count_ == 0) modifiers = 0;
  if (param_count_ == 1) modifiers = ModifierBits(Param(0, 1));
  if (param_count_ == 2) modifiers = PairModifiers();
  modifiers = Prefixed(modifiers);
  if (modifiers < 0) return;
  if (const auto key = CursorKey(final_byte)) {
    PushKey(*key, modifiers, keys);
  } else if (final_byte >= 'P' && final_byte <= 'Z') {
    // P-S are F1-F4 everywhere; PuTTY's VT100+ mode goes on to F11 at Z.
    PushKey(kF1 + (final_byte - 'P'), modifiers, keys);
  } else if (final_byte == '[') {
    PushKey(kF12, modifiers, keys);
  } else if (const auto arrow = RxvtArrow(final_byte)) {
    PushKey(*arrow, modifiers | kCtrl, keys);
  } else if (const auto pad = KeypadKey(final_byte)) {
    PushKey(*pad, modifiers, keys);
  }
}

// The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
void KeyDecoder::StepLinuxF(std::uint8_t byte, std::vector<KeyCode>& keys) {
  state_ = State::kGround;
  if (byte >= 'A' && byte <= 'E') {
    PushKey(kF1 + (byte - 'A'), Prefixed(0), keys);
  } else if (byte < 0x20 || byte >= kDel) {
    StepGround(byte, keys);
  }
  alt_prefix_ = false;
}

void KeyDecoder::StepUtf8(std::uint8_t byte, std::vector<KeyCode>& keys) {
  if ((byte & 0xC0) != 0x80) {
    // Cut short: the partial character gives nothing, the byte counts alone.
    state_ = State::kGround;
    StepGround(byte, keys);
    return;
  }
  code_point_ = (code_point_ << 6) | (byte & 0x3Fu);
  if (--bytes_left_ > 0) return;
  state_ = State::kGround;
  const char32_t least = utf8_length_ == 2 ? 0x80 : utf8_length_ == 3 ? 0x800 : 0x10000;
  const bool surrogate = code_point_ >= 0xD800 && code_point_ <= 0xDFFF;
  if (code_point_ < least || surrogate || code_point_ > 0x10FFFF) return;  // malformed
  if (!utf8_alt_) PushCodePoint(code_point_, keys);
}

}  // namespace tulvar
