// The page's keys as keys of the PC keyboard: KeyboardEvent.code names the
// physical key, and the keys that are not characters (the arrows, the
// function keys, Enter, Esc, the keypad ...) go through the PC keyboard's
// table with the modifiers held. The character keys are left to type what
// the visitor's layout puts on them: those characters reach the program as
// typed text (TypedKeystroke), as AltGr characters and pastes do.
#pragma once

#include <optional>
#include <string>

#include "keyboard/pc_keyboard.h"
#include "web/page_link.h"

namespace tulvar {

// The PC key a page key is, or nothing for a code the table does not name.
// A keypad key is its Num Lock on key when `key.key` is the character it
// types ("8"), else the grey key it is marked with ("ArrowUp": kUp; the
// keypad's 5: kCentre).
std::optional<PcKey> PcKeyOfPageKey(const PageKey& key);

// What the PC gives for the page key with its modifiers, or nothing.
std::optional<Keystroke> KeystrokeOfPageKey(const PageKey& key);

// Every code the table names, separated by spaces: the keys the page hands
// the program instead of typing them.
std::string PageKeyCodes();

}  // namespace tulvar
