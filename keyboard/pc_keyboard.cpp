// The PC keyboard's table, and the characters typed beyond it.
#include "keyboard/pc_keyboard.h"

#include <array>
#include <cstddef>
#include <utility>

#include "core/cp437.h"

namespace tulvar {
namespace {

using enum PcKey;

constexpr PcKey C(char unshifted) { return CharacterKey(unshifted); }

// What the PC keyboard gives: a number is a character code, Ext(n) an
// extended key (0 and then scan code n), kNo nothing at all.
constexpr int kNo = -1;
// One above the largest one-byte character code, so a single int holds all three cases without
// overlap: -1 for nothing, 0 to 255 for a character, 256 and up for an extended key. Ext(30) is
// 286, and DosKeystroke subtracts 256 again to get the scan code.
constexpr int kExtended = 0x100;
constexpr int Ext(int scan) { return kExtended + scan; }

// One row of the table. The four codes are ints rather than KeyCode because they must also hold
// kNo and the Ext values, which lie outside the character codes.
struct DosKey {
  PcKey key;
  int plain, shift, ctrl, alt;
};

// The codes of every key, alone and with each modifier, as the PC BIOS's
// enhanced keyboard functions give them. Shift leaves the grey keys as they
// are; on the keypad it swaps the digit for the key under it, as Num Lock
// off would.
// clang-format off
constexpr DosKey kDosKeys[] = {
    // key        plain     Shift     Ctrl      Alt
    {C('a'),      'a',      'A',      1,        Ext(30)},
    {C('b'),      'b',      'B',      2,        Ext(48)},
    {C('c'),      'c',      'C',      3,        Ext(46)},
    {C('d'),      'd',      'D',      4,        Ext(32)},
    {C('e'),      'e',      'E',      5,        Ext(18)},
    {C('f'),      'f',      'F',      6,        Ext(33)},
    {C('g'),      'g',      'G',      7,        Ext(34)},
    {C('h'),      'h',      'H',      8,        Ext(35)},
    {C('i'),      'i',      'I',      9,        Ext(23)},
    {C('j'),      'j',      'J',      10,       Ext(36)},
    {C('k'),      'k',      'K',      11,       Ext(37)},
    {C('l'),      'l',      'L',      12,       Ext(38)},
    {C('m'),      'm',      'M',      13,       Ext(50)},
    {C('n'),      'n',      'N',      14,       Ext(49)},
    {C('o'),      'o',      'O',      15,       Ext(24)},
    {C('p'),      'p',      'P',      16,       Ext(25)},
    {C('q'),      'q',      'Q',      17,       Ext(16)},
    {C('r'),      'r',      'R',      18,       Ext(19)},
    {C('s'),      's',      'S',      19,       Ext(31)},
    {C('t'),      't',      'T',      20,       Ext(20)},
    {C('u'),      'u',      'U',      21,       Ext(22)},
    {C('v'),      'v',      'V',      22,       Ext(47)},
    {C('w'),      'w',      'W',      23,       Ext(17)},
    {C('x'),      'x',      'X',      24,       Ext(45)},
    {C('y'),      'y',      'Y',      25,       Ext(21)},
    {C('z'),      'z',      'Z',      26,       Ext(44)},
    {C('1'),      '1',      '!',      kNo,      Ext(120)},
    {C('2'),      '2',      '@',      Ext(3),   Ext(121)},
    {C('3'),      '3',      '#',      kNo,      Ext(122)},
    {C('4'),      '4',      '$',      kNo,      Ext(123)},
    {C('5'),      '5',      '%',      kNo,      Ext(124)},
    {C('6'),      '6',      '^',      30,       Ext(125)},
    {C('7'),      '7',      '&',      kNo,      Ext(126)},
    {C('8'),      '8',      '*',      kNo,      Ext(127)},
    {C('9'),      '9',      '(',      kNo,      Ext(128)},
    {C('0'),      '0',      ')',      kNo,      Ext(129)},
    {C('-'),      '-',      '_',      31,       Ext(130)},
    {C('='),      '=',      '+',      kNo,      Ext(131)},
    {C('['),      '[',      '{',      27,       Ext(26)},
    {C(']'),      ']',      '}',      29,       Ext(27)},
    {C(';'),      ';',      ':',      kNo,      Ext(39)},
    {C('\''),     '\'',     '"',      kNo,      Ext(40)},
    {C('`'),      '`',      '~',      kNo,      Ext(41)},
    {C('\\'),     '\\',     '|',      28,       Ext(43)},
    {C(','),      ',',      '<',      kNo,      Ext(51)},
    {C('.'),      '.',      '>',      kNo,      Ext(52)},
    {C('/'),      '/',      '?',      kNo,      Ext(53)},
    {C(' '),      ' ',      ' ',      ' ',      ' '},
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

// Every key's row, looked up by the key at once (a paste goes through here
// character by character): the character keys by their character, the
// named keys after them.
constexpr std::size_t kCharacterKeys = 128;
// The last term counts kCentre's own slot. The size holds only while kUp and kCentre are the first
// and last named keys in the enumeration; a key added outside that range gets no slot.
constexpr std::size_t kKeySlots =
    kCharacterKeys + static_cast<std::size_t>(kCentre) - static_cast<std::size_t>(kUp) + 1;

// Character keys use their own value as the slot, and the named keys are moved down to follow them
// directly: kUp lands on 128, the key after it on 129. Any value between or beyond the two ranges
// has no slot.
constexpr std::optional<std::size_t> SlotOf(PcKey key) {
  const auto value = static_cast<std::size_t>(key);
  if (value < kCharacterKeys) return value;
  if (key >= kUp && key <= kCentre) return kCharacterKeys + value - static_cast<std::size_t>(kUp);
  return std::nullopt;
}

// Built at compile time, so a table row whose key has no slot stops the build instead of writing
// out of bounds. Slots without a row stay null, and if a key had two rows the later one would win.
constexpr std::array<const DosKey*, kKeySlots> kRowOfKey = [] {
  std::array<const DosKey*, kKeySlots> rows{};
  for (const DosKey& row : kDosKeys) rows[*SlotOf(row.key)] = &row;
  return rows;
}();

// Null means that the key has no row, whether it lies outside the slots or its slot was never
// filled. Callers must check before reading the row.
const DosKey* FindDosKey(PcKey key) {
  const std::optional<std::size_t> slot = SlotOf(key);
  return slot ? kRowOfKey[*slot] : nullptr;
}

// The key each ASCII character is typed with. The character keys come first
// in the table, each character under the modifier that types it.
constexpr std::array<std::optional<KeyPress>, kCharacterKeys> kKeyOfAscii = [] {
  std::array<std::optional<KeyPress>, kCharacterKeys> keys{};
  for (const DosKey& row : kDosKeys) {
    // Relies on the character rows standing before the named ones: a character row placed after
    // the first named key would never be reached here.
    if (row.key >= kUp) break;
    // Alt is left out, so no character is ever traced back to an Alt combination.
    for (const auto& [code, modifiers] :
         {std::pair{row.plain, 0}, {row.shift, kShiftHeld}, {row.ctrl, kCtrlHeld}}) {
      // The range check drops kNo as well as the extended codes, and the first press found for a
      // code stays. The row of 'a' fills 'a' plain, 'A' with Shift and 1 with Ctrl; the space row
      // gives ' ' three times and keeps the plain press.
      if (code >= 0 && code < static_cast<int>(kCharacterKeys) && !keys[static_cast<std::size_t>(code)]) {
        keys[static_cast<std::size_t>(code)] = KeyPress{row.key, modifiers};
      }
    }
  }
  // The loop leaves 0 empty, because Ctrl+2 stands in the table as Ext(3) and fails the range
  // check.
  keys[0] = KeyPress{C('2'), kCtrlHeld};  // Ctrl+@ and Ctrl+Space send it too
  // These assignments must follow the loop, which has already given 8 to Ctrl+H, 9 to Ctrl+I, 13
  // to Ctrl+M and 27 to Ctrl+[. The named keys replace them, while 10 stays Ctrl+J.
  keys['\b'] = KeyPress{kBackspace};
  // Plain Backspace, so passing this press to DosKeystroke yields 8, not 127.
  keys[0x7F] = KeyPress{kBackspace};
  keys['\t'] = KeyPress{kTab};
  keys['\r'] = KeyPress{kEnter};
  keys[0x1B] = KeyPress{kEscape};
  return keys;
}();

// The keypad's keys and the grey keys they are marked with.
struct KeypadTwin {
  PcKey keypad_key;
  PcKey grey_key;
};
// Each key stands here once, which makes the lookup unambiguous in both directions. The pairs
// agree with the table: a keypad key's Shift code is its twin's plain code, as with Ext(82) for
// kPad0 and kIns.
constexpr KeypadTwin kKeypadTwins[] = {
    {kPad0, kIns},   {kPad1, kEnd},  {kPad2, kDown}, {kPad3, kPgDn}, {kPad4, kLeft},     {kPad5, kCentre},
    {kPad6, kRight}, {kPad7, kHome}, {kPad8, kUp},   {kPad9, kPgUp}, {kPadDot, kDelete},
};

}  // namespace

// Keypad keys without a twin, such as kPadSlash or kPadEnter, give nullopt, as does any key that
// is not on the keypad.
std::optional<PcKey> GreyKeyOfKeypadKey(PcKey keypad_key) {
  for (const KeypadTwin& twin : kKeypadTwins) {
    if (twin.keypad_key == keypad_key) return twin.grey_key;
  }
  return std::nullopt;
}

std::optional<PcKey> KeypadKeyOfGreyKey(PcKey grey_key) {
  for (const KeypadTwin& twin : kKeypadTwins) {
    if (twin.grey_key == grey_key) return twin.keypad_key;
  }
  return std::nullopt;
}

// Only one modifier counts, Alt before Ctrl before Shift: Ctrl+Alt+A reads the Alt column, 286,
// and comes out as 0 with scan code 30.
std::optional<Keystroke> DosKeystroke(KeyPress press) {
  const DosKey* row = FindDosKey(press.key);
  if (row == nullptr) return std::nullopt;
  int code = row->plain;
  if (press.modifiers & kAltHeld) {
    code = row->alt;
  } else if (press.modifiers & kCtrlHeld) {
    code = row->ctrl;
  } else if (press.modifiers & kShiftHeld) {
    code = row->shift;
  }
  // Must come before the cast below, which would turn -1 into a KeyCode.
  if (code == kNo) return std::nullopt;
  if (code >= kExtended) return Keystroke{kKeyExtended, static_cast<KeyCode>(code - kExtended)};
  return Keystroke{static_cast<KeyCode>(code)};
}

std::optional<KeyPress> KeyOfAscii(std::uint8_t character) {
  return character < kCharacterKeys ? kKeyOfAscii[character] : std::nullopt;
}

std::optional<Keystroke> TypedKeystroke(char32_t character) {
  // Line feed is taken here as Enter, code 13; through KeyOfAscii it would become Ctrl+J, code 10.
  if (character == U'\r' || character == U'\n') return DosKeystroke({kEnter});
  if (character == U'\t') return DosKeystroke({kTab});
  if (character >= 0x20 && character < 0x7F) {
    const auto press = KeyOfAscii(static_cast<std::uint8_t>(character));
    return press ? DosKeystroke(*press) : std::nullopt;
  }
  const auto code = Cp437FromUnicode(character);
  // Control characters and 0x7F also get this far. Requiring 0x80 or more keeps out low codes,
  // among them a 0 that would read as the start of an extended key.
  if (code && *code >= 0x80) return Keystroke{*code};
  return std::nullopt;
}

// The scan code is written only after kKeyExtended, the one case in which Keystrokes reads a
// second code.
void AppendCodes(Keystroke keystroke, std::vector<KeyCode>& codes) {
  codes.push_back(keystroke.code);
  if (keystroke.code == kKeyExtended) codes.push_back(keystroke.scan);
}

std::vector<Keystroke> Keystrokes(const std::vector<KeyCode>& codes) {
  std::vector<Keystroke> keystrokes;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    Keystroke key{codes[i]};
    // Taking the scan code here keeps it from being read as a character: 0, 72, 97 gives Up and
    // 'a', not 'H'. A 0 at the very end has no partner and is kept with the scan code left at its
    // default.
    if (key.code == kKeyExtended && i + 1 < codes.size()) key.scan = codes[++i];
    keystrokes.push_back(key);
  }
  return keystrokes;
}

}  // namespace tulvar
