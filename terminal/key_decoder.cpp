// The key decoder: one byte at a time through a small state machine, so a
// sequence split between reads decodes as if it came whole. Anything it does
// not know ends silently: a leaked ESC would end the program.
#include "terminal/key_decoder.h"

#include <algorithm>
#include <optional>

#include "core/cp437.h"

namespace tulvar {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kBel = 0x07;
constexpr std::uint8_t kDel = 0x7F;
constexpr KeyCode kKeyBackspace = 8;

// Scan codes of keys that are not in the tables below.
constexpr KeyCode kScanCtrl2 = 3;  // Ctrl+@, which terminals send as a NUL byte
constexpr KeyCode kScanAltBackspace = 14;
constexpr KeyCode kScanShiftTab = 15;
constexpr KeyCode kScanAltEnter = 28;
constexpr KeyCode kScanAltTab = 165;

// Modifier bits: the terminal's modifier parameter m carries m - 1. Bit 8
// (Meta, or Super in kitty) is accepted and ignored.
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;
constexpr int kMaxModifier = 16;

constexpr int kNoValue = -1;
constexpr int kMaxValue = 0x110000;  // above every code point, so kitty's keys fit

// An extended key's scan codes, alone and with each modifier. A PC reads
// Alt before Ctrl before Shift, so with several modifiers held the first of
// those wins (Ctrl+Alt+Up is Alt+Up). Shift leaves the grey keys as they are.
struct ExtendedKey {
  KeyCode plain, shift, ctrl, alt;
};

constexpr ExtendedKey kUp{72, 72, 141, 152};
constexpr ExtendedKey kDown{80, 80, 145, 160};
constexpr ExtendedKey kLeft{75, 75, 115, 155};
constexpr ExtendedKey kRight{77, 77, 116, 157};
constexpr ExtendedKey kHome{71, 71, 119, 151};
constexpr ExtendedKey kEnd{79, 79, 117, 159};
constexpr ExtendedKey kPgUp{73, 73, 132, 153};
constexpr ExtendedKey kPgDn{81, 81, 118, 161};
constexpr ExtendedKey kIns{82, 82, 146, 162};
constexpr ExtendedKey kDelete{83, 83, 147, 163};

constexpr std::array<ExtendedKey, 12> kFunctionKeys = {{
    {59, 84, 94, 104},     // F1
    {60, 85, 95, 105},     // F2
    {61, 86, 96, 106},     // F3
    {62, 87, 97, 107},     // F4
    {63, 88, 98, 108},     // F5
    {64, 89, 99, 109},     // F6
    {65, 90, 100, 110},    // F7
    {66, 91, 101, 111},    // F8
    {67, 92, 102, 112},    // F9
    {68, 93, 103, 113},    // F10
    {133, 135, 137, 139},  // F11
    {134, 136, 138, 140},  // F12
}};

constexpr ExtendedKey F(int number) { return kFunctionKeys[static_cast<std::size_t>(number - 1)]; }

// The VT220 `CSI n ~` keys, with rxvt's Home and End (7, 8). 25-34 are F13-F20,
// which rxvt sends for Shift+F3 to Shift+F10 (its Shift+F1 and Shift+F2 are
// 23 and 24, F11 and F12, read here as F11 and F12). The Linux console sends
// 25-34 for Shift+F1 to Shift+F8; the rxvt reading is kept for both.
struct TildeKey {
  int number;
  ExtendedKey key;
  int modifiers;
};

constexpr std::array<TildeKey, 28> kTildeKeys = {{
    {1, kHome, 0},        // Home (VT220 Find)
    {2, kIns, 0},         // Ins
    {3, kDelete, 0},      // Del
    {4, kEnd, 0},         // End (VT220 Select)
    {5, kPgUp, 0},        // PgUp
    {6, kPgDn, 0},        // PgDn
    {7, kHome, 0},        // Home (rxvt)
    {8, kEnd, 0},         // End (rxvt)
    {11, F(1), 0},        // F1
    {12, F(2), 0},        // F2
    {13, F(3), 0},        // F3
    {14, F(4), 0},        // F4
    {15, F(5), 0},        // F5
    {17, F(6), 0},        // F6
    {18, F(7), 0},        // F7
    {19, F(8), 0},        // F8
    {20, F(9), 0},        // F9
    {21, F(10), 0},       // F10
    {23, F(11), 0},       // F11
    {24, F(12), 0},       // F12
    {25, F(3), kShift},   // F13: Shift+F3
    {26, F(4), kShift},   // F14: Shift+F4
    {28, F(5), kShift},   // F15: Shift+F5
    {29, F(6), kShift},   // F16: Shift+F6
    {31, F(7), kShift},   // F17: Shift+F7
    {32, F(8), kShift},   // F18: Shift+F8
    {33, F(9), kShift},   // F19: Shift+F9
    {34, F(10), kShift},  // F20: Shift+F10
}};

// PC scan codes of the letter keys, 'a' to 'z': Alt+letter gives 0 and these.
constexpr std::array<KeyCode, 26> kLetterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a-m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n-z
};

void PushExtended(KeyCode scan, std::vector<KeyCode>& keys) {
  keys.push_back(kKeyExtended);
  keys.push_back(scan);
}

// `modifiers` below 0 means a malformed modifier parameter: no key.
void PushKey(const ExtendedKey& key, int modifiers, std::vector<KeyCode>& keys) {
  if (modifiers < 0) return;
  if (modifiers & kAlt) {
    PushExtended(key.alt, keys);
  } else if (modifiers & kCtrl) {
    PushExtended(key.ctrl, keys);
  } else if (modifiers & kShift) {
    PushExtended(key.shift, keys);
  } else {
    PushExtended(key.plain, keys);
  }
}

int ModifierBits(int parameter) { return parameter >= 1 && parameter <= kMaxModifier ? parameter - 1 : -1; }

bool IsLetter(std::uint8_t byte) { return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z'); }

// The PC's Alt code of a key, for the keys that have one in both the old and
// the enhanced keyboard functions: letters, digits, '-', '=', Backspace,
// Enter and Tab. Every other key pressed with Alt arrives as the key alone
// (Alt+'.' is '.'), never as Esc and the key.
std::optional<KeyCode> AltScanCode(std::uint8_t byte) {
  if (IsLetter(byte)) return kLetterScanCodes[static_cast<std::size_t>((byte | 0x20) - 'a')];
  if (byte >= '1' && byte <= '9') return static_cast<KeyCode>(120 + (byte - '1'));
  switch (byte) {
    case '0':
      return KeyCode{129};
    case '-':
      return KeyCode{130};
    case '=':
      return KeyCode{131};
    case kDel:
    case '\b':
      return kScanAltBackspace;
    case '\r':
      return kScanAltEnter;
    case '\t':
      return kScanAltTab;
    default:
      return std::nullopt;
  }
}

// An ASCII byte as a key: DEL and ^H are Backspace; NUL is Ctrl+@.
void PushCharacter(std::uint8_t byte, std::vector<KeyCode>& keys) {
  if (byte == 0) {
    PushExtended(kScanCtrl2, keys);
  } else if (byte == kDel || byte == '\b') {
    keys.push_back(kKeyBackspace);
  } else {
    keys.push_back(byte);
  }
}

// A character typed as text. Only codes 128-255 are taken: the code page's
// pictures for 1-31 and 127 would otherwise pose as Enter, Tab or Esc ("←" is
// 27), and printable ASCII never arrives as a multi-byte character.
void PushCodePoint(char32_t character, std::vector<KeyCode>& keys) {
  const auto code = Cp437FromUnicode(character);
  if (code && *code >= 0x80) keys.push_back(*code);
}

// A key reported by its character and modifiers: kitty's `CSI k ; m u` and
// xterm's modifyOtherKeys `CSI 27 ; m ; k ~`.
void PushReportedCharacter(int character, int modifier_parameter, std::vector<KeyCode>& keys) {
  const int modifiers = ModifierBits(modifier_parameter);
  if (modifiers < 0 || character <= 0) return;
  if (character >= 0x80) {
    PushCodePoint(static_cast<char32_t>(character), keys);
    return;
  }
  const auto byte = static_cast<std::uint8_t>(character);
  const auto alt_scan = (modifiers & kAlt) ? AltScanCode(byte) : std::nullopt;
  if (alt_scan) {
    PushExtended(*alt_scan, keys);
  } else if ((modifiers & kCtrl) && IsLetter(byte)) {
    keys.push_back(static_cast<KeyCode>(byte & 0x1F));
  } else {
    PushCharacter(byte, keys);
  }
}

std::optional<ExtendedKey> CursorKey(std::uint8_t final_byte) {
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
    default:
      return std::nullopt;
  }
}

// rxvt's `CSI a`-`d` (Shift+arrows) and `ESC O a`-`d` (Ctrl+arrows).
std::optional<ExtendedKey> RxvtArrow(std::uint8_t final_byte) {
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

bool IsStringIntroducer(std::uint8_t byte) {
  return byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_';
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, std::int64_t now_ms, std::vector<KeyCode>& keys) {
  // Bytes held from before that waited out their quiet time are keys of
  // their own, whatever follows now.
  Tick(now_ms, keys);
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
      if (!after_string_) keys.push_back(kKeyEsc);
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
      }
      return;
    case State::kUtf8:
      StepUtf8(byte, keys);
      return;
  }
}

void KeyDecoder::StepGround(std::uint8_t byte, std::vector<KeyCode>& keys) {
  if (byte == kEsc) {
    state_ = State::kEscape;
    after_string_ = false;
    return;
  }
  if (byte < 0x80 || !utf8_) {
    PushCharacter(byte, keys);
    return;
  }
  // A UTF-8 lead byte; stray continuation bytes, C0, C1 and F5-FF give nothing.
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
  state_ = State::kUtf8;
}

void KeyDecoder::StepEscape(std::uint8_t byte, std::vector<KeyCode>& keys) {
  const bool after_string = after_string_;
  after_string_ = false;
  state_ = State::kGround;
  if (after_string && byte == '\\') return;  // the string terminator ESC '\'
  if (byte == kEsc) {
    // ESC ESC: the first is the Esc key, the second waits for what follows.
    if (!after_string) keys.push_back(kKeyEsc);
    state_ = State::kEscape;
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

// Alt+key as a terminal sends it, ESC and the key's own byte.
void KeyDecoder::PushAlt(std::uint8_t byte, std::vector<KeyCode>& keys) {
  if (const auto scan = AltScanCode(byte)) {
    PushExtended(*scan, keys);
  } else {
    StepGround(byte, keys);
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
  if (junk_) return;
  if (finished == State::kCsi) {
    FinishCsi(byte, keys);
  } else {
    FinishSs3(byte, keys);
  }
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

void KeyDecoder::FinishCsi(std::uint8_t final_byte, std::vector<KeyCode>& keys) const {
  if (const auto key = CursorKey(final_byte)) {
    PushKey(*key, PairModifiers(), keys);
    return;
  }
  if (const auto arrow = RxvtArrow(final_byte)) {
    if (param_count_ == 0) PushKey(*arrow, kShift, keys);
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
      PushKey(F(final_byte - 'P' + 1), modifiers, keys);
      return;
    }
    case 'Z':
      if (param_count_ == 0) PushExtended(kScanShiftTab, keys);
      return;
    case '~':
    case '$':
    case '^':
    case '@':
      FinishTilde(final_byte, keys);
      return;
    case 'u':
      if (param_count_ <= 2) PushReportedCharacter(Param(0, 0), Param(1, 1), keys);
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
      PushReportedCharacter(Param(2, 0), Param(1, 1), keys);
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
      PushKey(entry.key, modifiers | entry.modifiers, keys);
      return;
    }
  }
  // Unknown numbers end silently, bracketed paste's 200 and 201 among them.
}

// SS3 keys, also with Konsole's modifier `ESC O m X` and `ESC O 1 ; m X`.
void KeyDecoder::FinishSs3(std::uint8_t final_byte, std::vector<KeyCode>& keys) const {
  int modifiers = -1;
  if (param_count_ == 0) modifiers = 0;
  if (param_count_ == 1) modifiers = ModifierBits(Param(0, 1));
  if (param_count_ == 2) modifiers = PairModifiers();
  if (modifiers < 0) return;
  if (const auto key = CursorKey(final_byte)) {
    PushKey(*key, modifiers, keys);
  } else if (final_byte >= 'P' && final_byte <= 'Z') {
    // P-S are F1-F4 everywhere; PuTTY's VT100+ mode goes on to F11 at Z.
    PushKey(F(final_byte - 'P' + 1), modifiers, keys);
  } else if (final_byte == '[') {
    PushKey(F(12), modifiers, keys);
  } else if (const auto arrow = RxvtArrow(final_byte)) {
    PushKey(*arrow, modifiers | kCtrl, keys);
  } else if (final_byte == 'M' || final_byte == 'I' || (final_byte >= 'j' && final_byte <= 'y')) {
    // The keypad in application mode: Enter, Tab, "*+,-./" and the digits.
    keys.push_back(static_cast<KeyCode>(final_byte - 0x40));
  }
}

// The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
void KeyDecoder::StepLinuxF(std::uint8_t byte, std::vector<KeyCode>& keys) {
  state_ = State::kGround;
  if (byte >= 'A' && byte <= 'E') {
    PushKey(F(byte - 'A' + 1), 0, keys);
  } else if (byte < 0x20 || byte >= kDel) {
    StepGround(byte, keys);
  }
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
  PushCodePoint(code_point_, keys);
}

}  // namespace tulvar
