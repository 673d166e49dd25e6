// The key decoder: one byte at a time through a small state machine, so a
// sequence split between reads decodes as if it came whole. Every sequence
// is first read as a key and its modifiers, and the PC keyboard table then
// says what the PC gives for that key and those modifiers. Anything the decoder
// does not know ends silently: a leaked ESC would end the program.
#include "terminal/key_decoder.h"

#include <algorithm>
#include <optional>

#include "keyboard/pc_keyboard.h"

namespace tulvar {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kBel = 0x07;
constexpr std::uint8_t kDel = 0x7F;

// What the PC gives for Ctrl+C (and Ctrl+Shift+C): the control byte that a
// terminal turns into SIGINT, the user break.
constexpr Keystroke kCtrlC{3, 0};

// Modifier bits, as the terminal's modifier parameter m carries them in
// m - 1: Shift, Alt and Ctrl as the PC keyboard's own bits, then Meta 8
// (Super in kitty), which is read as Alt, as is kitty's Meta 32. kitty's
// Hyper (16) and its Caps Lock and Num Lock bits (64, 128) change no code
// and are left out.
constexpr Modifiers kMeta = 8;
constexpr Modifiers kKittyMeta = 32;
constexpr int kMaxModifierParameter = 256;

constexpr int kNoValue = -1;
constexpr int kMaxValue = 0x110000;  // above every code point, so kitty's keys fit

using enum PcKey;

// The codes of `key` with `modifiers`; `modifiers` below 0 means a malformed
// modifier parameter: no key.
void PushKey(PcKey key, Modifiers modifiers, std::vector<KeyCode>& keys) {
  if (modifiers < 0) return;
  if (const auto keystroke = DosKeystroke({key, modifiers})) AppendCodes(*keystroke, keys);
}

int ModifierBits(int parameter) {
  if (parameter < 1 || parameter > kMaxModifierParameter) return -1;
  const int bits = parameter - 1;
  Modifiers modifiers = bits & (kShiftHeld | kAltHeld | kCtrlHeld);
  if (bits & (kMeta | kKittyMeta)) modifiers |= kAltHeld;
  return modifiers;
}

// A character beyond ASCII typed as text: its code page 437 code.
void PushCodePoint(char32_t character, std::vector<KeyCode>& keys) {
  if (const auto keystroke = TypedKeystroke(character)) AppendCodes(*keystroke, keys);
}

// kitty's codes for the keypad's keys (KP_0 ... KP_BEGIN), from 57399 on.
constexpr int kKittyKeypadFirst = 57399;
// clang-format off
constexpr std::optional<PcKey> kKittyKeypad[] = {
    kPad0,   kPad1,     kPad2,    kPad3,     kPad4,    kPad5,     kPad6,        kPad7,     kPad8, kPad9,
    kPadDot, kPadSlash, kPadStar, kPadMinus, kPadPlus, kPadEnter, std::nullopt, kPadComma, kLeft, kRight,
    kUp,     kDown,     kPgUp,    kPgDn,     kHome,    kEnd,      kIns,         kDelete,   kCentre,
};
// clang-format on

// The cursor keys' final bytes, in CSI and SS3 alike.
std::optional<PcKey> CursorKey(std::uint8_t final_byte) {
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
std::optional<PcKey> RxvtArrow(std::uint8_t final_byte) {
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
std::optional<PcKey> KeypadKey(std::uint8_t final_byte) {
  constexpr PcKey kFromJ[] = {kPadStar, kPadPlus, kPadComma, kPadMinus, kPadDot, kPadSlash, kPad0, kPad1,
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
  PcKey key;
  Modifiers modifiers;
};

constexpr TildeKey kTildeKeys[] = {
    {1, kHome, 0},           // Home (VT220 Find)
    {2, kIns, 0},            // Ins
    {3, kDelete, 0},         // Del
    {4, kEnd, 0},            // End (VT220 Select)
    {5, kPgUp, 0},           // PgUp
    {6, kPgDn, 0},           // PgDn
    {7, kHome, 0},           // Home (rxvt)
    {8, kEnd, 0},            // End (rxvt)
    {11, kF1, 0},            // F1
    {12, kF2, 0},            // F2
    {13, kF3, 0},            // F3
    {14, kF4, 0},            // F4
    {15, kF5, 0},            // F5
    {17, kF6, 0},            // F6
    {18, kF7, 0},            // F7
    {19, kF8, 0},            // F8
    {20, kF9, 0},            // F9
    {21, kF10, 0},           // F10
    {23, kF11, 0},           // F11
    {24, kF12, 0},           // F12
    {25, kF3, kShiftHeld},   // F13: Shift+F3
    {26, kF4, kShiftHeld},   // F14: Shift+F4
    {28, kF5, kShiftHeld},   // F15: Shift+F5
    {29, kF6, kShiftHeld},   // F16: Shift+F6
    {31, kF7, kShiftHeld},   // F17: Shift+F7
    {32, kF8, kShiftHeld},   // F18: Shift+F8
    {33, kF9, kShiftHeld},   // F19: Shift+F9
    {34, kF10, kShiftHeld},  // F20: Shift+F10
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
    if (const auto press = KeyOfAscii(byte)) PushKey(press->key, press->modifiers, keys);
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
  if (!utf8_decoder_.Start(byte)) return;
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
    if (alt_prefix_) PushKey(kEscape, kAltHeld, keys);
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
    if (const auto press = KeyOfAscii(byte)) PushKey(press->key, press->modifiers | kAltHeld, keys);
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
  return modifiers | kAltHeld;
}

void KeyDecoder::FinishCsi(std::uint8_t final_byte, std::vector<KeyCode>& keys) {
  if (const auto key = CursorKey(final_byte)) {
    PushKey(*key, Prefixed(PairModifiers()), keys);
    return;
  }
  if (const auto arrow = RxvtArrow(final_byte)) {
    if (param_count_ == 0) PushKey(*arrow, Prefixed(kShiftHeld), keys);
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
      PushKey(FunctionKey(1 + final_byte - 'P'), Prefixed(modifiers), keys);
      return;
    }
    case 'Z': {
      const int modifiers = PairModifiers();
      if (modifiers >= 0) PushKey(kTab, Prefixed(modifiers | kShiftHeld), keys);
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
void KeyDecoder::FinishTilde(std::uint8_t final_byte, std::vector<KeyCode>& keys) {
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
    modifiers = final_byte == '$' ? kShiftHeld : final_byte == '^' ? kCtrlHeld : kCtrlHeld | kShiftHeld;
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
void KeyDecoder::FinishReported(int code, int modifier_parameter, std::vector<KeyCode>& keys) {
  const int modifiers = Prefixed(ModifierBits(modifier_parameter));
  if (modifiers < 0 || code <= 0) return;
  if (code < 0x80) {
    const auto press = KeyOfAscii(static_cast<std::uint8_t>(code));
    if (!press) return;
    const KeyPress reported{press->key, press->modifiers | modifiers};
    if (DosKeystroke(reported) == kCtrlC) {
      user_break_ = true;
    } else {
      PushKey(reported.key, reported.modifiers, keys);
    }
    return;
  }
  const int keypad = code - kKittyKeypadFirst;
  if (keypad >= 0 && keypad < static_cast<int>(std::size(kKittyKeypad))) {
    if (const auto key = kKittyKeypad[keypad]) PushKey(*key, modifiers, keys);
    return;
  }
  // A character beyond ASCII: typed as it is, but with Ctrl or Alt it is on
  // no key the PC knows.
  if ((modifiers & (kCtrlHeld | kAltHeld)) == 0) PushCodePoint(static_cast<char32_t>(code), keys);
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
    PushKey(FunctionKey(1 + final_byte - 'P'), modifiers, keys);
  } else if (final_byte == '[') {
    PushKey(kF12, modifiers, keys);
  } else if (const auto arrow = RxvtArrow(final_byte)) {
    PushKey(*arrow, modifiers | kCtrlHeld, keys);
  } else if (const auto pad = KeypadKey(final_byte)) {
    PushKey(*pad, modifiers, keys);
  }
}

// The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
void KeyDecoder::StepLinuxF(std::uint8_t byte, std::vector<KeyCode>& keys) {
  state_ = State::kGround;
  if (byte >= 'A' && byte <= 'E') {
    PushKey(FunctionKey(1 + byte - 'A'), Prefixed(0), keys);
  } else if (byte < 0x20 || byte >= kDel) {
    StepGround(byte, keys);
  }
  alt_prefix_ = false;
}

void KeyDecoder::StepUtf8(std::uint8_t byte, std::vector<KeyCode>& keys) {
  switch (utf8_decoder_.Continue(byte)) {
    case Utf8Decoder::Step::kMore:
      return;
    case Utf8Decoder::Step::kCutShort:
      // The partial character gives nothing, the byte counts alone.
      state_ = State::kGround;
      StepGround(byte, keys);
      return;
    case Utf8Decoder::Step::kMalformed:
      state_ = State::kGround;
      return;
    case Utf8Decoder::Step::kCharacter:
      state_ = State::kGround;
      if (!utf8_alt_) PushCodePoint(utf8_decoder_.character(), keys);
      return;
  }
}

}  // namespace tulvar
