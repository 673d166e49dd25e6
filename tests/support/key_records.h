// Key records as the Windows console reports them, for the Windows tests:
// what ReadConsoleInputW gives for a key going down or up.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <vector>

namespace tulvar::testing {

// A key going down: its virtual-key code, the control-key state (Shift,
// Ctrl, Alt, ENHANCED_KEY, NUMLOCK_ON ...) and the character it types. The
// scan code is left 0: the program goes by the virtual-key code.
inline INPUT_RECORD KeyDown(WORD virtual_key, DWORD state = 0, wchar_t character = 0, WORD repeats = 1) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  key.bKeyDown = TRUE;
  key.wRepeatCount = repeats;
  key.wVirtualKeyCode = virtual_key;
  key.uChar.UnicodeChar = character;
  key.dwControlKeyState = state;
  return record;
}

inline INPUT_RECORD KeyUp(WORD virtual_key, DWORD state = 0, wchar_t character = 0) {
  INPUT_RECORD record = KeyDown(virtual_key, state, character);
  record.Event.KeyEvent.bKeyDown = FALSE;
  return record;
}

// A key going down and up again, as a tap gives it.
inline std::vector<INPUT_RECORD> Tap(WORD virtual_key, DWORD state = 0, wchar_t character = 0) {
  return {KeyDown(virtual_key, state, character), KeyUp(virtual_key, state, character)};
}

// Alt held while `digits` are typed on the keypad (Num Lock on), then let
// go: as Windows reports it, the character the digits make in the console's
// code page comes with Alt going up (`made`).
inline std::vector<INPUT_RECORD> AltCode(std::initializer_list<int> digits, wchar_t made = 0) {
  std::vector<INPUT_RECORD> records = {KeyDown(VK_MENU, LEFT_ALT_PRESSED | NUMLOCK_ON)};
  for (const int digit : digits) {
    const auto key = static_cast<WORD>(VK_NUMPAD0 + digit);
    records.push_back(KeyDown(key, LEFT_ALT_PRESSED | NUMLOCK_ON));
    records.push_back(KeyUp(key, LEFT_ALT_PRESSED | NUMLOCK_ON));
  }
  records.push_back(KeyUp(VK_MENU, NUMLOCK_ON, made));
  return records;
}

}  // namespace tulvar::testing
