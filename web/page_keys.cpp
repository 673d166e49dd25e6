/*
 * Turns key events from the browser page into PC keys and then into DOS keystrokes. One table,
 * searched from the top by physical key code, drives both the lookup and the list of codes given
 * out as text, so a row added there changes both together. The keystroke step relies on the lookup
 * and adds the modifiers held.
 */
#include "web/page_keys.h"

#include <string_view>

namespace tulvar {
namespace {

using enum PcKey;

struct PageKeyName {
  std::string_view code;
  PcKey key;
};

// KeyboardEvent.code of every key the page hands the program.
// clang-format off
constexpr PageKeyName kPageKeys[] = {
    {"ArrowUp",        kUp},
    {"ArrowDown",      kDown},
    {"ArrowLeft",      kLeft},
    {"ArrowRight",     kRight},
    {"Home",           kHome},
    {"End",            kEnd},
    {"PageUp",         kPgUp},
    {"PageDown",       kPgDn},
    {"Insert",         kIns},
    {"Delete",         kDelete},
    {"F1",             kF1},
    {"F2",             kF2},
    {"F3",             kF3},
    {"F4",             kF4},
    {"F5",             kF5},
    {"F6",             kF6},
    {"F7",             kF7},
    {"F8",             kF8},
    {"F9",             kF9},
    {"F10",            kF10},
    {"F11",            kF11},
    {"F12",            kF12},
    {"Tab",            kTab},
    {"Enter",          kEnter},
    {"Backspace",      kBackspace},
    {"Escape",         kEscape},
    {"Numpad0",        kPad0},
    {"Numpad1",        kPad1},
    {"Numpad2",        kPad2},
    {"Numpad3",        kPad3},
    {"Numpad4",        kPad4},
    {"Numpad5",        kPad5},
    {"Numpad6",        kPad6},
    {"Numpad7",        kPad7},
    {"Numpad8",        kPad8},
    {"Numpad9",        kPad9},
    {"NumpadDecimal",  kPadDot},
    {"NumpadComma",    kPadComma},
    {"NumpadDivide",   kPadSlash},
    {"NumpadMultiply", kPadStar},
    {"NumpadSubtract", kPadMinus},
    {"NumpadAdd",      kPadPlus},
    {"NumpadEnter",    kPadEnter},
};
// clang-format on

// A key value of one character: the key typed it. Its other values are
// names ("ArrowUp", "Clear").
bool TypesACharacter(std::string_view key) {
  // front() needs a non-empty view; an empty value counts as a name, not a character.
  if (key.empty()) return false;
  // Where char is signed, a byte from 0x80 up would be negative and pass for ASCII below.
  const auto lead = static_cast<unsigned char>(key.front());
  // The UTF-8 lead byte tells the character's length: "é" starts with 0xC3, giving 2, its whole
  // size, while "ArrowUp" gives 1 against 7 bytes.
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return key.size() == length;
}

}  // namespace

std::optional<PcKey> PcKeyOfPageKey(const PageKey& key) {
  for (const PageKeyName& name : kPageKeys) {
    if (name.code != key.code) continue;
    // With Num Lock off a keypad key means the grey key it is marked with.
    if (TypesACharacter(key.key)) return name.key;
    // Keys with no grey counterpart keep the table's key.
    return GreyKeyOfKeypadKey(name.key).value_or(name.key);
  }
  return std::nullopt;
}

std::optional<Keystroke> KeystrokeOfPageKey(const PageKey& key) {
  const std::optional<PcKey> pc_key = PcKeyOfPageKey(key);
  if (!pc_key) return std::nullopt;
  return DosKeystroke({*pc_key, key.modifiers});
}

std::string PageKeyCodes() {
  std::string codes;
  for (const PageKeyName& name : kPageKeys) {
    // The space goes before every code but the first, so none leads or trails.
    if (!codes.empty()) codes += ' ';
    codes += name.code;
  }
  return codes;
}

}  // namespace tulvar
