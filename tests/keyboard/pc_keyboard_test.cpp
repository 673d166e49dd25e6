// The PC keyboard's codes, written out here from the PC's own scan codes
// rather than read from the table under test.
#include "keyboard/pc_keyboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tulvar {
namespace {

using enum PcKey;

// An extended key is a pair, the 0 lead code and then the scan code; any other key is a single
// code.
constexpr Keystroke Ext(KeyCode scan) { return {kKeyExtended, scan}; }
constexpr Keystroke Char(KeyCode code) { return {code}; }
constexpr Modifiers kShiftCtrl = kShiftHeld | kCtrlHeld;
constexpr Modifiers kCtrlAlt = kCtrlHeld | kAltHeld;

// An empty `gives` means the press types nothing at all, which differs from typing code 0.
struct PressCase {
  KeyPress press;
  std::optional<Keystroke> gives;
};

// Ctrl with a letter gives its place in the alphabet (a is 1), while Alt gives the scan code of
// the key's position (q is 16, a is 30). F1 to F10 run in blocks of ten: plain 59-68, Shift 84-93,
// Ctrl 94-103, Alt 104-113. F11 and F12 lie outside those blocks. A press written without
// modifiers has none held.
const PressCase kPressCases[] = {
    // Character keys.
    {{CharacterKey('a')}, Char('a')},
    {{CharacterKey('a'), kShiftHeld}, Char('A')},
    {{CharacterKey('a'), kCtrlHeld}, Char(1)},
    {{CharacterKey('a'), kAltHeld}, Ext(30)},
    {{CharacterKey('q'), kAltHeld}, Ext(16)},
    {{CharacterKey('k'), kAltHeld}, Ext(37)},
    {{CharacterKey('z'), kAltHeld}, Ext(44)},
    {{CharacterKey('1'), kShiftHeld}, Char('!')},
    {{CharacterKey('1'), kCtrlHeld}, std::nullopt},
    {{CharacterKey('2'), kCtrlHeld}, Ext(3)},
    {{CharacterKey('1'), kAltHeld}, Ext(120)},
    {{CharacterKey('['), kCtrlHeld}, Char(27)},
    // Alt beats Ctrl, and Ctrl beats Shift.
    {{CharacterKey('a'), kShiftCtrl}, Char(1)},
    {{CharacterKey('a'), kCtrlAlt}, Ext(30)},
    {{kUp, kCtrlAlt}, Ext(152)},
    // The grey keys, with Shift as without.
    {{kUp}, Ext(72)},
    {{kDown, kShiftHeld}, Ext(80)},
    {{kLeft}, Ext(75)},
    {{kRight}, Ext(77)},
    {{kHome}, Ext(71)},
    {{kEnd}, Ext(79)},
    {{kPgUp}, Ext(73)},
    {{kPgDn}, Ext(81)},
    {{kIns}, Ext(82)},
    {{kDelete}, Ext(83)},
    {{kUp, kCtrlHeld}, Ext(141)},
    {{kUp, kAltHeld}, Ext(152)},
    {{kDown, kAltHeld}, Ext(160)},
    // Function keys.
    {{kF1}, Ext(59)},
    {{kF10}, Ext(68)},
    {{kF11}, Ext(133)},
    {{kF12}, Ext(134)},
    {{kF1, kShiftHeld}, Ext(84)},
    {{kF10, kShiftHeld}, Ext(93)},
    {{kF1, kCtrlHeld}, Ext(94)},
    {{kF10, kCtrlHeld}, Ext(103)},
    {{kF1, kAltHeld}, Ext(104)},
    {{kF10, kAltHeld}, Ext(113)},
    {{kF12, kAltHeld}, Ext(140)},
    // Enter, Tab, Backspace, Esc.
    {{kEnter}, Char(13)},
    {{kEnter, kCtrlHeld}, Char(10)},
    {{kEnter, kAltHeld}, Ext(28)},
    {{kTab}, Char(9)},
    {{kTab, kShiftHeld}, Ext(15)},
    {{kBackspace}, Char(8)},
    {{kBackspace, kCtrlHeld}, Char(127)},
    {{kEscape}, Char(27)},
    {{kEscape, kAltHeld}, Ext(1)},
    // The keypad: digits with Num Lock on, the keys under them with Shift.
    {{kPad8}, Char('8')},
    {{kPad8, kShiftHeld}, Ext(72)},
    {{kPad8, kAltHeld}, std::nullopt},
    {{kCentre}, std::nullopt},
    {{kCentre, kCtrlHeld}, Ext(143)},
    {{kPadEnter}, Char(13)},
    {{kPadEnter, kAltHeld}, Ext(166)},
    {{kPadStar, kAltHeld}, Ext(55)},
    {{kPadSlash, kCtrlHeld}, Ext(149)},
};

TEST(PcKeyboard, KeysWithModifiersGiveTheDosCodes) {
  for (const PressCase& c : kPressCases) {
    // The message casts the key to int because a scoped enum has no stream output of its own.
    EXPECT_EQ(DosKeystroke(c.press), c.gives)
        << "key " << static_cast<int>(c.press.key) << " modifiers " << c.press.modifiers;
  }
}

// A round trip: KeyOfAscii finds the key and modifiers for a character, and DosKeystroke must turn
// that press back into the same code. It ties the two directions together without naming the key
// used.
TEST(PcKeyboard, EveryAsciiCharacterTypesItselfThroughItsKey) {
  for (int character = 0x20; character < 0x7F; ++character) {
    const auto press = KeyOfAscii(static_cast<std::uint8_t>(character));
    ASSERT_TRUE(press) << character;
    EXPECT_EQ(DosKeystroke(*press), Char(static_cast<KeyCode>(character))) << character;
  }
  // Codes 1-26 are those of Ctrl with a letter, but some also have a key of their own, such as 9
  // for Tab and 13 for Enter. Either route must return the same code.
  for (int control = 1; control <= 26; ++control) {
    const auto press = KeyOfAscii(static_cast<std::uint8_t>(control));
    ASSERT_TRUE(press) << control;
    EXPECT_EQ(DosKeystroke(*press), Char(static_cast<KeyCode>(control))) << control;
  }
}

TEST(PcKeyboard, ControlCharactersComeFromTheirKeys) {
  EXPECT_EQ(KeyOfAscii('\r')->key, kEnter);
  EXPECT_EQ(KeyOfAscii('\t')->key, kTab);
  EXPECT_EQ(KeyOfAscii(0x7F)->key, kBackspace);
  EXPECT_EQ(KeyOfAscii(0x1B)->key, kEscape);
  // Code 0 cannot stand alone, since a 0 announces a scan code, so it comes back as the extended
  // pair 0, 3.
  EXPECT_EQ(DosKeystroke(*KeyOfAscii(0)), Ext(3));  // Ctrl+2
  EXPECT_EQ(KeyOfAscii('A')->modifiers, kShiftHeld);
}

// Starts from a Unicode character instead of a key press, and looks for its code in the PC's code
// page.
TEST(PcKeyboard, TypedCharactersHaveTheirCodePageCodes) {
  struct TypedCase {
    char32_t character;
    std::optional<Keystroke> gives;
  };
  // A line feed counts as Enter and gives 13, like a carriage return. Esc and Ctrl+C give nothing
  // as typed characters. The left arrow is refused too, although code page 437 draws it for code
  // 27, which would be read as Esc. The last two characters are not in the code page at all.
  const TypedCase cases[] = {
      {U'Φ', Char(232)},       {U'é', Char(130)},       {U'░', Char(176)},    {U'a', Char('a')},
      {U'\r', Char(13)},       {U'\n', Char(13)},       {U'\t', Char(9)},     {U'←', std::nullopt},
      {U'\x1b', std::nullopt}, {U'\x03', std::nullopt}, {U'€', std::nullopt}, {U'😀', std::nullopt},
  };
  for (const TypedCase& c : cases) {
    EXPECT_EQ(TypedKeystroke(c.character), c.gives) << static_cast<std::uint32_t>(c.character);
  }
}

TEST(Keystrokes, PairAnExtendedKeysZeroWithTheScanCodeAfterIt) {
  // Six codes make four keystrokes. The final 'a' follows a 0, so it is a scan code there and not
  // the letter.
  const std::vector<Keystroke> keys = Keystrokes({'a', kKeyExtended, kScanUp, kKeyEnter, kKeyExtended, 'a'});
  const std::vector<Keystroke> expected = {Char('a'), Ext(kScanUp), Char(kKeyEnter), Ext('a')};
  EXPECT_EQ(keys, expected);  // whatever follows a 0 is its scan code
  std::vector<KeyCode> codes;
  // Writing the keystrokes back as codes must restore the original sequence, each 0 included.
  for (const Keystroke key : keys) AppendCodes(key, codes);
  EXPECT_EQ(codes, (std::vector<KeyCode>{'a', kKeyExtended, kScanUp, kKeyEnter, kKeyExtended, 'a'}));
}

}  // namespace
}  // namespace tulvar
