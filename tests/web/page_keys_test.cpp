// The page's keys as the program reads them: KeyboardEvent.code, the key
// value and the modifiers a browser reports, against the DOS codes written
// out here from the PC's own scan codes.
#include "web/page_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace tulvar {
namespace {

constexpr Keystroke Ext(KeyCode scan) { return {kKeyExtended, scan}; }
constexpr Keystroke Char(KeyCode code) { return {code}; }

struct PageKeyCase {
  PageKey key;
  std::optional<Keystroke> gives;
};

const PageKeyCase kPageKeyCases[] = {
    // The grey keys and the function keys, plain and modified.
    {{"ArrowUp", "ArrowUp"}, Ext(72)},
    {{"ArrowDown", "ArrowDown", kShiftHeld}, Ext(80)},
    {{"ArrowUp", "ArrowUp", kAltHeld}, Ext(152)},
    {{"ArrowUp", "ArrowUp", kCtrlHeld}, Ext(141)},
    {{"ArrowLeft", "ArrowLeft"}, Ext(75)},
    {{"ArrowRight", "ArrowRight"}, Ext(77)},
    {{"Home", "Home"}, Ext(71)},
    {{"End", "End"}, Ext(79)},
    {{"PageUp", "PageUp", kAltHeld}, Ext(153)},
    {{"PageDown", "PageDown"}, Ext(81)},
    {{"Insert", "Insert"}, Ext(82)},
    {{"Delete", "Delete"}, Ext(83)},
    {{"F1", "F1"}, Ext(59)},
    {{"F10", "F10"}, Ext(68)},
    {{"F10", "F10", kShiftHeld}, Ext(93)},
    {{"F10", "F10", kCtrlHeld}, Ext(103)},
    {{"F10", "F10", kAltHeld}, Ext(113)},
    {{"F11", "F11"}, Ext(133)},
    {{"F12", "F12"}, Ext(134)},
    // Enter, Tab, Backspace, Esc.
    {{"Enter", "Enter"}, Char(13)},
    {{"Enter", "Enter", kShiftHeld}, Char(13)},
    {{"Enter", "Enter", kCtrlHeld}, Char(10)},
    {{"Enter", "Enter", kAltHeld}, Ext(28)},
    {{"Tab", "Tab"}, Char(9)},
    {{"Tab", "Tab", kShiftHeld}, Ext(15)},
    {{"Backspace", "Backspace"}, Char(8)},
    {{"Backspace", "Backspace", kCtrlHeld}, Char(127)},
    {{"Escape", "Escape"}, Char(27)},
    // The keypad: with Num Lock on its digits (the key value says which),
    // with it off (or Shift held, which browsers report as the grey key) the
    // keys marked on it.
    {{"Numpad8", "8"}, Char('8')},
    {{"Numpad8", "ArrowUp"}, Ext(72)},
    {{"Numpad8", "ArrowUp", kShiftHeld}, Ext(72)},
    {{"Numpad8", "8", kShiftHeld}, Ext(72)},
    {{"Numpad0", "Insert"}, Ext(82)},
    {{"Numpad3", "PageDown"}, Ext(81)},
    {{"Numpad5", "5"}, Char('5')},
    {{"Numpad5", "Clear"}, std::nullopt},
    {{"Numpad5", "Clear", kCtrlHeld}, Ext(143)},
    {{"NumpadDecimal", "."}, Char('.')},
    {{"NumpadDecimal", ","}, Char('.')},
    {{"NumpadDecimal", "Delete"}, Ext(83)},
    {{"NumpadEnter", "Enter"}, Char(13)},
    {{"NumpadEnter", "Enter", kAltHeld}, Ext(166)},
    {{"NumpadAdd", "+"}, Char('+')},
    {{"NumpadSubtract", "-", kAltHeld}, Ext(74)},
    {{"NumpadMultiply", "*"}, Char('*')},
    {{"NumpadDivide", "/"}, Char('/')},
    // Character keys type their layout's characters, as text; keys the PC
    // has no code for give nothing.
    {{"KeyA", "a"}, std::nullopt},
    {{"Space", " "}, std::nullopt},
    {{"F13", "F13"}, std::nullopt},
    {{"AudioVolumeUp", "AudioVolumeUp"}, std::nullopt},
    {{"", "Unidentified"}, std::nullopt},
};

TEST(PageKeys, KeysGiveTheirDosCodes) {
  for (const PageKeyCase& c : kPageKeyCases) {
    EXPECT_EQ(KeystrokeOfPageKey(c.key), c.gives)
        << "code \"" << c.key.code << "\", key \"" << c.key.key << "\", modifiers " << c.key.modifiers;
  }
}

// The page hands the program exactly the keys the table names.
TEST(PageKeys, TheCodesThePageHandsOnAreTheTablesCodes) {
  std::set<std::string> listed;
  std::istringstream codes(PageKeyCodes());
  for (std::string code; codes >> code;) listed.insert(code);
  for (const PageKeyCase& c : kPageKeyCases) {
    const bool named = PcKeyOfPageKey(c.key).has_value();
    EXPECT_EQ(listed.contains(c.key.code), named) << "code \"" << c.key.code << "\"";
  }
}

}  // namespace
}  // namespace tulvar
