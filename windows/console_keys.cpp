#include "windows/console_keys.h"

#include <array>
#include <utility>

namespace tulvar {
namespace {

using enum PcKey;

// Virtual-key codes and the PC keys they name. A grey key's code also
// comes from the keypad with Num Lock off, without the ENHANCED_KEY flag
// (KeypadKeyOfGreyKey).
struct NamedKey {
  WORD virtual_key;
  PcKey key;
};

// clang-format off
constexpr std::array<NamedKey, 42> kNamedKeys = {{
    {VK_UP,        kUp},
    {VK_DOWN,      kDown},
    {VK_LEFT,      kLeft},
    {VK_RIGHT,     kRight},
    {VK_HOME,      kHome},
    {VK_END,       kEnd},
    {VK_PRIOR,     kPgUp},
    {VK_NEXT,      kPgDn},
    {VK_INSERT,    kIns},
    {VK_DELETE,    kDelete},
    {VK_CLEAR,     kCentre},  // the keypad's 5 with Num Lock off
    {VK_F1,        kF1},
    {VK_F2,        kF2},
    {VK_F3,        kF3},
    {VK_F4,        kF4},
    {VK_F5,        kF5},
    {VK_F6,        kF6},
    {VK_F7,        kF7},
    {VK_F8,        kF8},
    {VK_F9,        kF9},
    {VK_F10,       kF10},
    {VK_F11,       kF11},
    {VK_F12,       kF12},
    {VK_TAB,       kTab},
    {VK_BACK,      kBackspace},
    {VK_ESCAPE,    kEscape},
    {VK_NUMPAD0,   kPad0},
    {VK_NUMPAD1,   kPad1},
    {VK_NUMPAD2,   kPad2},
    {VK_NUMPAD3,   kPad3},
    {VK_NUMPAD4,   kPad4},
    {VK_NUMPAD5,   kPad5},
    {VK_NUMPAD6,   kPad6},
    {VK_NUMPAD7,   kPad7},
    {VK_NUMPAD8,   kPad8},
    {VK_NUMPAD9,   kPad9},
    {VK_DECIMAL,   kPadDot},
    {VK_SEPARATOR, kPadComma},
    {VK_DIVIDE,    kPadSlash},
    {VK_MULTIPLY,  kPadStar},
    {VK_SUBTRACT,  kPadMinus},
    {VK_ADD,       kPadPlus},
}};

// The punctuation keys by their virtual-key codes, named by what they type
// on a US keyboard.
struct PunctuationKey {
  WORD virtual_key;
  char unshifted;
};
constexpr std::array<PunctuationKey, 12> kPunctuationKeys = {{
    {VK_OEM_MINUS,  '-'},  {VK_OEM_PLUS,   '='},  {VK_OEM_4, '['},  {VK_OEM_6, ']'},
    {VK_OEM_1,      ';'},  {VK_OEM_7,      '\''}, {VK_OEM_3, '`'},  {VK_OEM_5, '\\'},
    {VK_OEM_COMMA,  ','},  {VK_OEM_PERIOD, '.'},  {VK_OEM_2, '/'},  {VK_SPACE, ' '},
}};
// clang-format on

const NamedKey* FindNamedKey(WORD virtual_key) {
  for (const NamedKey& row : kNamedKeys) {
    if (row.virtual_key == virtual_key) return &row;
  }
  return nullptr;
}

// The character key a virtual-key code names: letters and digits by
// themselves, punctuation by its US place.
std::optional<PcKey> CharacterKeyOf(WORD virtual_key) {
  if (virtual_key >= 'A' && virtual_key <= 'Z') {
    return CharacterKey(static_cast<char>(virtual_key - 'A' + 'a'));
  }
  if (virtual_key >= '0' && virtual_key <= '9') return CharacterKey(static_cast<char>(virtual_key));
  for (const PunctuationKey& row : kPunctuationKeys) {
    if (row.virtual_key == virtual_key) return CharacterKey(row.unshifted);
  }
  return std::nullopt;
}

// The keypad's digits and its dot as the console reports them once Num
// Lock and Shift have had their say: Shift is in them already.
bool TypesKeypadDigit(WORD virtual_key) {
  return (virtual_key >= VK_NUMPAD0 && virtual_key <= VK_NUMPAD9) || virtual_key == VK_DECIMAL;
}

// The keypad key behind a code: a digit the console reports as one, or a
// keypad key it reports as the grey key it is marked with (Num Lock off).
std::optional<PcKey> KeypadKey(const NamedKey& named, bool enhanced) {
  if (TypesKeypadDigit(named.virtual_key)) return named.key;
  if (!enhanced) return KeypadKeyOfGreyKey(named.key);
  return std::nullopt;
}

// The digit a keypad key adds to an Alt code.
std::optional<int> AltCodeDigit(std::optional<PcKey> keypad_key) {
  constexpr std::array<PcKey, 10> kDigits = {kPad0, kPad1, kPad2, kPad3, kPad4,
                                             kPad5, kPad6, kPad7, kPad8, kPad9};
  for (std::size_t digit = 0; digit < kDigits.size(); ++digit) {
    if (keypad_key == kDigits[digit]) return static_cast<int>(digit);
  }
  return std::nullopt;
}

// The key that types the character, read for what it is; Ctrl or Alt
// alone make it a key combination instead.
bool TypesCharacter(Modifiers modifiers, wchar_t character) {
  if (character == 0) return false;
  const bool ctrl = (modifiers & kCtrlHeld) != 0;
  const bool alt = (modifiers & kAltHeld) != 0;
  return ctrl == alt;
}

std::optional<Keystroke> Typed(wchar_t character) { return TypedKeystroke(static_cast<char32_t>(character)); }

}  // namespace

Modifiers ModifiersOf(DWORD control_key_state) {
  Modifiers modifiers = 0;
  if ((control_key_state & SHIFT_PRESSED) != 0) modifiers |= kShiftHeld;
  if ((control_key_state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0) modifiers |= kCtrlHeld;
  if ((control_key_state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0) modifiers |= kAltHeld;
  return modifiers;
}

std::optional<Keystroke> ConsoleKeyReader::Read(const KEY_EVENT_RECORD& event) {
  const wchar_t character = event.uChar.UnicodeChar;
  const WORD virtual_key = event.wVirtualKeyCode;
  if (event.bKeyDown == FALSE) {
    if (virtual_key != VK_MENU) return std::nullopt;
    const std::optional<int> code = std::exchange(alt_code_, std::nullopt);
    if (code) return *code == 0 ? std::nullopt : std::optional(Keystroke{static_cast<KeyCode>(*code)});
    return character != 0 ? Typed(character) : std::nullopt;  // a character an input method made
  }
  const Modifiers modifiers = ModifiersOf(event.dwControlKeyState);
  const bool enhanced = (event.dwControlKeyState & ENHANCED_KEY) != 0;
  const NamedKey* named = FindNamedKey(virtual_key);
  const std::optional<PcKey> keypad_key = named != nullptr ? KeypadKey(*named, enhanced) : std::nullopt;
  const std::optional<int> digit = AltCodeDigit(keypad_key);
  if (digit && modifiers == kAltHeld) {
    alt_code_ = (alt_code_.value_or(0) * 10 + *digit) % 256;
    return std::nullopt;
  }
  if (virtual_key != VK_MENU) alt_code_.reset();

  // Enter is on the keypad too, there with ENHANCED_KEY.
  if (virtual_key == VK_RETURN) return DosKeystroke({enhanced ? kPadEnter : kEnter, modifiers});
  if (named != nullptr) {
    if (TypesKeypadDigit(virtual_key)) return DosKeystroke({named->key, modifiers & ~kShiftHeld});
    // Alt with the keypad's dot or 5 (Num Lock off): the keypad key, which has no Alt code.
    if (keypad_key && (modifiers & kAltHeld) != 0) return DosKeystroke({*keypad_key, modifiers});
    return DosKeystroke({named->key, modifiers});
  }
  if (const std::optional<PcKey> key = CharacterKeyOf(virtual_key)) {
    if (TypesCharacter(modifiers, character)) return Typed(character);
    if ((modifiers & (kCtrlHeld | kAltHeld)) == 0) return std::nullopt;  // a dead key, waiting for the next
    return DosKeystroke({*key, modifiers});
  }
  if (TypesCharacter(modifiers, character)) return Typed(character);
  return std::nullopt;
}

bool IsUserBreak(const KEY_EVENT_RECORD& event) {
  if (event.bKeyDown == FALSE) return false;
  if (event.wVirtualKeyCode == VK_CANCEL) return true;
  const Modifiers modifiers = ModifiersOf(event.dwControlKeyState);
  return event.wVirtualKeyCode == 'C' && (modifiers & kCtrlHeld) != 0 && (modifiers & kAltHeld) == 0;
}

}  // namespace tulvar
