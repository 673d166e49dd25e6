#include "web/page_keys.h"

#include <string_view>

namespace tulvar {
namespace {

using enum PcKey;

struct PageKeyName {
  std::string_view code;
  PcKey key;
  // On the keypad, the key it is with Num Lock off; the key itself elsewhere.
  PcKey grey_key;
};

// KeyboardEvent.code of every key the page hands the program.
// clang-format off
constexpr PageKeyName kPageKeys[] = {
    {"ArrowUp",        kUp,        kUp},
    {"ArrowDown",      kDown,      kDown},
    {"ArrowLeft",      kLeft,      kLeft},
    {"ArrowRight",     kRight,     kRight},
    {"Home",           kHome,      kHome},
    {"End",            kEnd,       kEnd},
    {"PageUp",         kPgUp,      kPgUp},
    {"PageDown",       kPgDn,      kPgDn},
    {"Insert",         kIns,       kIns},
    {"Delete",         kDelete,    kDelete},
    {"F1",             kF1,        kF1},
    {"F2",             kF2,        kF2},
    {"F3",             kF3,        kF3},
    {"F4",             kF4,        kF4},
    {"F5",             kF5,        kF5},
    {"F6",             kF6,        kF6},
    {"F7",             kF7,        kF7},
    {"F8",             kF8,        kF8},
    {"F9",             kF9,        kF9},
    {"F10",            kF10,       kF10},
    {"F11",            kF11,       kF11},
    {"F12",            kF12,       kF12},
    {"Tab",            kTab,       kTab},
    {"Enter",          kEnter,     kEnter},
    {"Backspace",      kBackspace, kBackspace},
    {"Escape",         kEscape,    kEscape},
    {"Numpad0",        kPad0,      kIns},
    {"Numpad1",        kPad1,      kEnd},
    {"Numpad2",        kPad2,      kDown},
    {"Numpad3",        kPad3,      kPgDn},
    {"Numpad4",        kPad4,      kLeft},
    {"Numpad5",        kPad5,      kCentre},
    {"Numpad6",        kPad6,      kRight},
    {"Numpad7",        kPad7,      kHome},
    {"Numpad8",        kPad8,      kUp},
    {"Numpad9",        kPad9,      kPgUp},
    {"NumpadDecimal",  kPadDot,    kDelete},
    {"NumpadComma",    kPadComma,  kPadComma},
    {"NumpadDivide",   kPadSlash,  kPadSlash},
    {"NumpadMultiply", kPadStar,   kPadStar},
    {"NumpadSubtract", kPadMinus,  kPadMinus},
    {"NumpadAdd",      kPadPlus,   kPadPlus},
    {"NumpadEnter",    kPadEnter,  kPadEnter},
};
// clang-format on

// A key value of one character: the key typed it. Its other values are
// names ("ArrowUp", "Clear").
bool TypesACharacter(std::string_view key) {
  if (key.empty()) return false;
  const auto lead = static_cast<unsigned char>(key.front());
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return key.size() == length;
}

}  // namespace

std::optional<PcKey> PcKeyOfPageKey(const PageKey& key) {
  for (const PageKeyName& name : kPageKeys) {
    if (name.code != key.code) continue;
    return TypesACharacter(key.key) ? name.key : name.grey_key;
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
    if (!codes.empty()) codes += ' ';
    codes += name.code;
  }
  return codes;
}

}  // namespace tulvar
