// What the Windows console's key events give the program. ReadConsoleInputW
// reports every key as it goes down and up, with its virtual-key code, the
// state of Shift, Ctrl and Alt, and the character the keyboard layout made
// of it; the PC keyboard table turns the key and its modifiers into the DOS
// codes, and a character beyond the table's keys (Φ, a pasted one) is typed
// as its code page 437 code.
#pragma once

#include <windows.h>

#include <optional>

#include "keyboard/pc_keyboard.h"

namespace tulvar {

// The modifiers held in a control-key state. AltGr comes as Right Alt with
// Left Ctrl, so it counts as both.
Modifiers ModifiersOf(DWORD control_key_state);

// Reads the console's key events one after the other: the keypad's Alt
// codes take several.
class ConsoleKeyReader {
 public:
  // What the event gives, or nothing. A key going down gives by the key
  // and its modifiers: the arrows, Home, End, PgUp, PgDn, Ins, Del,
  // F1-F12, Tab, Enter, Backspace, Esc and the keypad, and every character
  // key pressed with Ctrl or Alt (by the character its key types on a US
  // keyboard: Alt+D is 0, 32 whatever the layout). By the character typed:
  // a character key without Ctrl or Alt, or with both when they make a
  // character (AltGr), and keys the table has no row for. Nothing for a
  // key going up, a lone modifier, a dead key, or a key the PC gives no
  // code for.
  //
  // The keypad: the console has applied Num Lock and Shift already, so a
  // digit it reports (VK_NUMPAD0-9) types that digit, and a keypad key it
  // reports as an arrow or Home (no ENHANCED_KEY flag) is that key. With
  // Alt held, its digits make a code instead, as on the PC, whatever the
  // console's code page: Alt and 2, 3, 2 give 232 as Alt goes up, the one
  // key going up that gives something.
  std::optional<Keystroke> Read(const KEY_EVENT_RECORD& event);

 private:
  std::optional<int> alt_code_;  // the keypad's digits typed with Alt so far
};

// Ctrl+C or Ctrl+Break going down: the user break. With processed input
// off the console passes Ctrl+C on as a key, as it does every other one.
bool IsUserBreak(const KEY_EVENT_RECORD& event);

}  // namespace tulvar
