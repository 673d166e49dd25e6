// The editions side by side: one table of key scripts that every front end
// types at its edition of the program, whose checkpoints it compares cell
// by cell, colours included, with the tests' console running the same
// script (key_script.h). The terminal and the Windows edition under Wine
// walk them in the pty harness (tests/e2e/*_parity_test.cpp); the browser's
// test reads them, with their screens, from what tulvar_parity_screens
// writes (parity_screens.cpp).
//
// Each script starts the program anew; its first step types nothing, and
// its checkpoint is the menu after the intro. Keys are named as PC keys
// (KeystrokeOf): "Down", "Enter", "F10", "Esc", letters, "Φ" for code 232.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/key_script.h"

namespace tulvar::testing {

struct ParityScript {
  std::string_view name;
  std::vector<ScriptStep> steps;
};

// Menu moves (arrows, the letters that act as them, a letter that does
// not), every side screen and the way back from it, the authors' page, a
// catalogue walk with the description pane, and a whole scan to its
// completion box and code 232 there.
const std::vector<ParityScript>& ParityScripts();

// The script's name as a test's: its letters and digits ("menu moves" is
// "menumoves").
std::string TestName(const ParityScript& script);

}  // namespace tulvar::testing
