// The PC keyboard: what each key gives, alone and with Shift, Ctrl or Alt,
// as the DOS key codes the program reads. One table serves every front end:
// the terminal's decoder turns byte sequences into keys, the browser page
// turns KeyboardEvent.code into them, the Windows console its virtual-key
// codes. Characters typed beyond the keys (Φ, pasted text) have their code
// page 437 codes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/console.h"

namespace tulvar {

// A key of the PC keyboard. A character key is named by the character it
// types unshifted on a US keyboard (CharacterKey('a'), CharacterKey('1'),
// CharacterKey('[')); the others by name.
enum class PcKey : int {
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
  // The keypad with Num Lock on. kCentre is its 5 with Num Lock off; the
  // others with Num Lock off are the grey keys they are marked with (kPad8
  // is kUp), which a front end passes as those.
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
  kPadComma,  // a VT220 terminal's keypad comma; the PC's keypad has none
  kPadSlash,
  kPadStar,
  kPadMinus,
  kPadPlus,
  kPadEnter,
  kCentre,
};

constexpr PcKey CharacterKey(char unshifted) { return static_cast<PcKey>(unshifted); }
// F1 to F12 by number.
constexpr PcKey FunctionKey(int number) {
  return static_cast<PcKey>(static_cast<int>(PcKey::kF1) + number - 1);
}

// The modifiers held with a key, as bits. They are the bits a terminal's
// modifier parameter carries (less one), so the decoder can take them as
// they come.
using Modifiers = int;
inline constexpr Modifiers kShiftHeld = 1;
inline constexpr Modifiers kAltHeld = 2;
inline constexpr Modifiers kCtrlHeld = 4;

// A key and the modifiers it was pressed with.
struct KeyPress {
  PcKey key;
  Modifiers modifiers = 0;
};

// One key as the program reads it: a character code, or an extended key's
// 0 (kKeyExtended) with its scan code, which the reader gets one after the
// other.
struct Keystroke {
  KeyCode code = 0;
  KeyCode scan = 0;

  friend bool operator==(const Keystroke&, const Keystroke&) = default;
};

// The grey key a keypad key is marked with, which it gives with Num Lock
// off (kPad8 is kUp, kPad5 kCentre, kPadDot kDelete), and back; nothing for
// a key with no such twin.
std::optional<PcKey> GreyKeyOfKeypadKey(PcKey keypad_key);
std::optional<PcKey> KeypadKeyOfGreyKey(PcKey grey_key);

// What the PC gives for `key` with `modifiers`, or nothing for a key it has
// no code for (Ctrl+1, Alt with a keypad digit ...). With several modifiers
// held the BIOS reads Alt first, then Ctrl, then Shift: Ctrl+Alt+Up is
// Alt+Up, Ctrl+Shift+A is Ctrl+A.
std::optional<Keystroke> DosKeystroke(KeyPress press);

// The key an ASCII character is typed with, Shift or Ctrl included: 'A' is
// Shift+a, 1 is Ctrl+a, 0 Ctrl+2. CR is Enter, Tab Tab, DEL and 8
// Backspace, ESC Esc. Nothing for a character on no key.
std::optional<KeyPress> KeyOfAscii(std::uint8_t character);

// A character typed as text rather than pressed as a key: printable ASCII,
// CR and Tab through their keys; any other character by its code page 437
// code, 128 to 255 only (the code page's pictures for 1-31 and 127 would
// pose as Enter, Tab or Esc: "←" is 27). Nothing for the rest.
std::optional<Keystroke> TypedKeystroke(char32_t character);

// The keystroke's codes as the reader takes them, appended to `codes`.
void AppendCodes(Keystroke keystroke, std::vector<KeyCode>& codes);

// Codes read back into keystrokes: an extended key's 0 and the scan code
// after it are one.
std::vector<Keystroke> Keystrokes(const std::vector<KeyCode>& codes);

}  // namespace tulvar
