// The Windows console's key records and the DOS codes they give, written
// out here from the PC's own codes rather than read from the table under
// test: one table, a run of records each, as the console reports a key.
#include "windows/console_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/key_records.h"
#include "tests/support/shown_bytes.h"

namespace tulvar {
namespace {

using testing::AltCode;
using testing::KeyDown;
using testing::KeyUp;
using testing::Tap;

// Windows sets this flag on the grey keys and on the keypad's Enter and slash, and it is often all
// that tells two keys apart. With Alt, VK_RETURN gives {0, 28} without it and {0, 166} with it;
// VK_DELETE gives {0, 163} with it and nothing without.
constexpr DWORD kEnhanced = ENHANCED_KEY;
constexpr DWORD kShift = SHIFT_PRESSED;
// The left key's bit alone. Right Ctrl has a bit of its own, which the IsUserBreak and ModifiersOf
// tests cover.
constexpr DWORD kCtrl = LEFT_CTRL_PRESSED;
constexpr DWORD kAlt = LEFT_ALT_PRESSED;
// Windows reports AltGr as right Alt with left Ctrl, so the flags alone look like Ctrl+Alt, and
// the character in the record has to decide. On Q with '@' the rows expect '@'; on Q without a
// character they expect Alt+Q's {0, 16}.
constexpr DWORD kAltGr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;
// The lock's state travels in the record beside the key, but the digit does not depend on it:
// Shift+keypad 8 with Num Lock off lacks this flag and still has to give '8', by its VK_NUMPAD8
// and its character.
constexpr DWORD kNumLock = NUMLOCK_ON;

// One run of records and all the codes it has to give, from the first record to the last.
struct RecordsCase {
  const char* label;
  // In the order the console would report them. For an Alt code the order matters: the digits come
  // while Alt is down, and the code is due once Alt goes up.
  std::vector<INPUT_RECORD> records;
  // A character is one code; an extended key is two, 0 and then its own number, so Down is {0,
  // 80}. An empty list is an expectation too: the records must give nothing, as for F13 or a lone
  // Shift.
  std::vector<KeyCode> codes;
};

// Builds the table anew at each call. Rows are independent of one another, so one can be added
// anywhere.
std::vector<RecordsCase> Cases() {
  return {
      // The grey keys and the function keys.
      {"Up", Tap(VK_UP, kEnhanced), {0, 72}},
      {"Down", Tap(VK_DOWN, kEnhanced), {0, 80}},
      {"Left", Tap(VK_LEFT, kEnhanced), {0, 75}},
      {"Right", Tap(VK_RIGHT, kEnhanced), {0, 77}},
      {"Shift+Down", Tap(VK_DOWN, kEnhanced | kShift), {0, 80}},
      {"Ctrl+Up", Tap(VK_UP, kEnhanced | kCtrl), {0, 141}},
      {"Alt+Up", Tap(VK_UP, kEnhanced | kAlt), {0, 152}},
      {"Ctrl+Alt+Up", Tap(VK_UP, kEnhanced | kCtrl | kAlt), {0, 152}},
      {"Home", Tap(VK_HOME, kEnhanced), {0, 71}},
      {"PgDn", Tap(VK_NEXT, kEnhanced), {0, 81}},
      {"Del", Tap(VK_DELETE, kEnhanced), {0, 83}},
      {"Alt+Del", Tap(VK_DELETE, kEnhanced | kAlt), {0, 163}},
      {"F1", Tap(VK_F1), {0, 59}},
      {"F10", Tap(VK_F10), {0, 68}},
      {"Shift+F10", Tap(VK_F10, kShift), {0, 93}},
      {"Ctrl+F10", Tap(VK_F10, kCtrl), {0, 103}},
      {"Alt+F10", Tap(VK_F10, kAlt), {0, 113}},
      {"F12", Tap(VK_F12), {0, 134}},
      {"F13", Tap(VK_F13), {}},
      // Enter, Tab, Backspace, Esc, with the characters the console puts
      // beside them.
      {"Enter", Tap(VK_RETURN, 0, L'\r'), {13}},
      {"Ctrl+Enter", Tap(VK_RETURN, kCtrl, L'\n'), {10}},
      {"Alt+Enter", Tap(VK_RETURN, kAlt, L'\r'), {0, 28}},
      {"Tab", Tap(VK_TAB, 0, L'\t'), {9}},
      {"Shift+Tab", Tap(VK_TAB, kShift, L'\t'), {0, 15}},
      {"Backspace", Tap(VK_BACK, 0, L'\b'), {8}},
      {"Esc", Tap(VK_ESCAPE, 0, L'\x1b'), {27}},
      // Character keys: the character typed, or Ctrl and Alt by the key.
      {"a", Tap('A', 0, L'a'), {'a'}},
      {"Shift+a", Tap('A', kShift, L'A'), {'A'}},
      {"Ctrl+a", Tap('A', kCtrl, L'\x01'), {1}},
      {"Alt+a", Tap('A', kAlt, L'a'), {0, 30}},
      {"Alt+d", Tap('D', kAlt, L'd'), {0, 32}},
      {"Ctrl+Alt+d, no character", Tap('D', kCtrl | kAlt), {0, 32}},
      {"Alt+1", Tap('1', kAlt, L'1'), {0, 120}},
      {"Ctrl+2", Tap('2', kCtrl), {0, 3}},
      {"Ctrl+6", Tap('6', kCtrl, L'\x1e'), {30}},
      {"Ctrl+1", Tap('1', kCtrl), {}},
      {"Alt+[", Tap(VK_OEM_4, kAlt, L'['), {0, 26}},
      {"Ctrl+[", Tap(VK_OEM_4, kCtrl, L'\x1b'), {27}},
      {"Alt+;", Tap(VK_OEM_1, kAlt, L';'), {0, 39}},
      {"space", Tap(VK_SPACE, 0, L' '), {' '}},
      {"a German z (the US y key)", Tap('Z', 0, L'z'), {'z'}},
      {"a layout's own punctuation", Tap(VK_OEM_1, kShift, L':'), {':'}},
      // AltGr types its character; Ctrl or Alt alone do not.
      {"AltGr+q typing @", Tap('Q', kAltGr, L'@'), {'@'}},
      {"AltGr+2 typing \u00b2", Tap('2', kAltGr, L'\u00b2'), {253}},
      {"AltGr+e typing the euro sign", Tap('E', kAltGr, L'\u20ac'), {}},
      {"AltGr+a typing a Polish a-ogonek", Tap('A', kAltGr, L'\u0105'), {}},
      {"AltGr+q, no character", Tap('Q', kAltGr), {0, 16}},
      // Characters beyond the keys: their code page 437 codes.
      {"\u03a6 from a terminal", Tap(0, 0, L'\u03a6'), {232}},
      {"\u03a6 pasted", Tap(VK_PACKET, 0, L'\u03a6'), {232}},
      {"\u03a6 on a Greek layout", Tap('F', kShift, L'\u03a6'), {232}},
      {"\u00e9", Tap(0, 0, L'\u00e9'), {130}},
      {"a character code page 437 lacks", Tap(0, 0, L'\u20ac'), {}},
      {"a half of a pair of surrogates", Tap(0, 0, L'\xd83d'), {}},
      {"Alt with a character beyond the keys", Tap(0, kAlt, L'\u03a6'), {}},
      {"a dead key, waiting for the next", Tap(VK_OEM_6), {}},
      // Keys going up, and lone modifiers, give nothing.
      {"Down going up", {KeyUp(VK_DOWN, kEnhanced)}, {}},
      {"a going up", {KeyUp('A', 0, L'a')}, {}},
      {"lone Shift", Tap(VK_SHIFT, kShift), {}},
      {"lone Ctrl", Tap(VK_CONTROL, kCtrl), {}},
      {"lone Alt", Tap(VK_MENU, kAlt), {}},
      {"lone right Alt", Tap(VK_MENU, RIGHT_ALT_PRESSED | kEnhanced), {}},
      {"the Windows key", Tap(VK_LWIN, kEnhanced), {}},
      {"Caps Lock", Tap(VK_CAPITAL, CAPSLOCK_ON), {}},
      {"Num Lock", Tap(VK_NUMLOCK, kEnhanced | kNumLock), {}},
      {"Shift and a, the modifier and the key",
       {KeyDown(VK_SHIFT, kShift), KeyDown('A', kShift, L'A'), KeyUp('A', kShift, L'A'), KeyUp(VK_SHIFT)},
       {'A'}},
      // The keypad with Num Lock on: its digits and signs.
      {"keypad 8", Tap(VK_NUMPAD8, kNumLock, L'8'), {'8'}},
      {"keypad 5", Tap(VK_NUMPAD5, kNumLock, L'5'), {'5'}},
      {"keypad 0", Tap(VK_NUMPAD0, kNumLock, L'0'), {'0'}},
      {"keypad dot", Tap(VK_DECIMAL, kNumLock, L'.'), {'.'}},
      {"keypad star", Tap(VK_MULTIPLY, kNumLock, L'*'), {'*'}},
      {"keypad minus", Tap(VK_SUBTRACT, kNumLock, L'-'), {'-'}},
      {"keypad plus", Tap(VK_ADD, kNumLock, L'+'), {'+'}},
      {"keypad slash", Tap(VK_DIVIDE, kNumLock | kEnhanced, L'/'), {'/'}},
      {"keypad Enter", Tap(VK_RETURN, kNumLock | kEnhanced, L'\r'), {13}},
      {"Ctrl+keypad Enter", Tap(VK_RETURN, kNumLock | kEnhanced | kCtrl, L'\n'), {10}},
      {"Alt+keypad Enter", Tap(VK_RETURN, kNumLock | kEnhanced | kAlt, L'\r'), {0, 166}},
      {"Ctrl+keypad 8", Tap(VK_NUMPAD8, kNumLock | kCtrl), {0, 141}},
      {"Alt+keypad star", Tap(VK_MULTIPLY, kNumLock | kAlt, L'*'), {0, 55}},
      // Shift with Num Lock off types the digit: the console says so.
      {"Shift+keypad 8, Num Lock off", Tap(VK_NUMPAD8, kShift, L'8'), {'8'}},
      // The keypad with Num Lock off: the keys it is marked with.
      {"keypad 8, Num Lock off", Tap(VK_UP), {0, 72}},
      {"keypad 7, Num Lock off", Tap(VK_HOME), {0, 71}},
      {"keypad 3, Num Lock off", Tap(VK_NEXT), {0, 81}},
      {"keypad 0, Num Lock off", Tap(VK_INSERT), {0, 82}},
      {"keypad dot, Num Lock off", Tap(VK_DELETE), {0, 83}},
      {"keypad 5, Num Lock off", Tap(VK_CLEAR), {}},
      {"Ctrl+keypad 8, Num Lock off", Tap(VK_UP, kCtrl), {0, 141}},
      {"Ctrl+keypad 5, Num Lock off", Tap(VK_CLEAR, kCtrl), {0, 143}},
      {"Alt+keypad dot, Num Lock off", Tap(VK_DELETE, kAlt), {}},
      // Alt and the keypad's digits make a code, whatever the code page
      // made of them.
      {"Alt+232", AltCode({2, 3, 2}, L'\u03a6'), {232}},
      {"Alt+232, code page 852", AltCode({2, 3, 2}, L'\u0158'), {232}},
      {"Alt+0232", AltCode({0, 2, 3, 2}, L'\u00e8'), {232}},
      {"Alt+65", AltCode({6, 5}, L'A'), {65}},
      {"Alt+300, as the PC takes it: mod 256", AltCode({3, 0, 0}), {44}},
      {"Alt+232, Num Lock off",
       {KeyDown(VK_MENU, kAlt), KeyDown(VK_DOWN, kAlt), KeyUp(VK_DOWN, kAlt), KeyDown(VK_NEXT, kAlt),
        KeyUp(VK_NEXT, kAlt), KeyDown(VK_DOWN, kAlt), KeyUp(VK_DOWN, kAlt), KeyUp(VK_MENU)},
       {232}},
      {"Alt+2, then another key",
       {KeyDown(VK_MENU, kAlt), KeyDown(VK_NUMPAD2, kAlt | kNumLock), KeyDown('A', kAlt, L'a'),
        KeyUp(VK_MENU)},
       {0, 30}},
      {"a character an input method gives as Alt goes up", {KeyUp(VK_MENU, 0, L'\u03a6')}, {232}},
  };
}

TEST(ConsoleKeyReader, GivesTheDosCodesOfEachKeyRecord) {
  for (const RecordsCase& c : Cases()) {
    // A fresh reader for each row, since it has to remember an Alt code's digits from one record
    // to the next. A shared one could carry digits left by one row into the next.
    ConsoleKeyReader reader;
    std::vector<KeyCode> codes;
    for (const INPUT_RECORD& record : c.records) {
      // A record that completes no keystroke, such as a key going up or a digit of an Alt code,
      // adds nothing. Event is a union, and KeyEvent may be read without a look at EventType
      // because the table holds key records alone.
      if (const auto keystroke = reader.Read(record.Event.KeyEvent)) AppendCodes(*keystroke, codes);
    }
    // Compared after the whole run, so a code too many fails as surely as one missing, and a
    // failed row does not stop the rest.
    EXPECT_EQ(codes, c.codes) << c.label << ": gives " << testing::ShownCodes(codes);
  }
}

// Each record is judged by itself, with no reader and no earlier records. Only the press counts,
// or one Ctrl+C would break twice.
TEST(IsUserBreak, CtrlCAndCtrlBreakGoingDown) {
  const struct {
    const char* label;
    // The character \x03 is not enough: Ctrl+C going up carries it and is no break. Nor is Ctrl's
    // bit on the C key: AltGr+c has it too, but types its letter.
    INPUT_RECORD record;
    bool breaks;
  } cases[] = {
      {"Ctrl+C", KeyDown('C', kCtrl, L'\x03'), true},
      {"right Ctrl+C", KeyDown('C', RIGHT_CTRL_PRESSED, L'\x03'), true},
      {"Ctrl+Shift+C", KeyDown('C', kCtrl | kShift, L'\x03'), true},
      {"Ctrl+Break", KeyDown(VK_CANCEL, kCtrl | kEnhanced, L'\x03'), true},
      {"Ctrl+C going up", KeyUp('C', kCtrl, L'\x03'), false},
      {"c", KeyDown('C', 0, L'c'), false},
      {"Alt+c", KeyDown('C', kAlt, L'c'), false},
      {"AltGr+c typing c-acute", KeyDown('C', kAltGr, L'\u0107'), false},
      {"Ctrl+V", KeyDown('V', kCtrl, L'\x16'), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsUserBreak(c.record.Event.KeyEvent), c.breaks) << c.label;
}

// Windows has separate bits for the left and right Ctrl and Alt; the result has one bit for each
// pair, so callers need not ask which side is held.
TEST(ModifiersOf, EitherCtrlAndEitherAltCount) {
  EXPECT_EQ(ModifiersOf(0), 0);
  // Num Lock and the enhanced flag share the same word as the modifiers and must be masked out,
  // leaving Shift.
  EXPECT_EQ(ModifiersOf(SHIFT_PRESSED | NUMLOCK_ON | ENHANCED_KEY), kShiftHeld);
  EXPECT_EQ(ModifiersOf(RIGHT_CTRL_PRESSED), kCtrlHeld);
  EXPECT_EQ(ModifiersOf(RIGHT_ALT_PRESSED), kAltHeld);
  // AltGr comes out as Ctrl and Alt together, so the result cannot tell it from the two keys held
  // by hand.
  EXPECT_EQ(ModifiersOf(kAltGr), kCtrlHeld | kAltHeld);
  // Locks that are on are states, not held keys: letting them through would make a plain key look
  // modified.
  EXPECT_EQ(ModifiersOf(CAPSLOCK_ON | SCROLLLOCK_ON), 0);
}

}  // namespace
}  // namespace tulvar
