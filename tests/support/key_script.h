// Key scripts: keys named as a user presses them on a PC keyboard, typed
// at the program in steps, and the screen the program waits with after
// each step (a checkpoint), as the tests' console shows it. The end-to-end
// tests type the same keys at the built program and wait until its screen
// shows the same cells; the parity tool (tests/parity) writes the
// checkpoints out for the browser's test. No GoogleTest in it.
//
//   const std::vector<ScriptStep> steps = {{}, {{"Down"}}, {{"F10"}}};
//   const std::vector<Checkpoint> seen = RunScript(steps);
//   // seen[0]: the menu after the intro; seen[1]: item 2 highlighted; seen[2]:
//   // the authors' page.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/language.h"
#include "core/random.h"
#include "core/screen_buffer.h"
#include "keyboard/pc_keyboard.h"
#include "tests/support/expected_screen.h"

namespace tulvar::testing {

// What the keys a script names give the program: a key by its name ("Up",
// "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del",
// "Enter", "Esc", "Tab", "Backspace", "Space", "F1" to "F12"), or one character as
// UTF-8, typed as text ("x", "T", " ", "Φ" for code 232). Nothing for a name
// that is neither.
std::optional<Keystroke> KeystrokeOf(std::string_view key);
// The bytes xterm sends for the key (in its normal cursor mode): "\x1b[B"
// for Down, "\x1b[21~" for F10, a character as its UTF-8. Empty for a name
// KeystrokeOf does not know.
std::string XtermBytesOf(std::string_view key);

struct ScriptStep {
  // Typed, one after the other, once the checkpoint before has shown. An
  // Esc comes last: a terminal's decoder reads Esc and a key at once as
  // Alt and the key.
  std::vector<std::string> keys;
  // On the way to the checkpoint, each find report whose question waits is
  // answered with "n".
  bool answering_find_reports = false;
};

inline constexpr std::string_view kFindReportAnswer = "n";

// Where a scan draws what its seed decides: a find report's values (rows
// 12-15 from column 43), the step line (row 21, the 58 columns each step
// blanks), the progress track (row 22), and a find report's box with its
// shadow (rows 10-19, columns 18-66).
inline constexpr ScreenArea kFindReportValues{12, 15, 43, 63};
inline constexpr ScreenArea kStepLine{21, 21, 2, 59};
inline constexpr ScreenArea kProgressTrack{22, 22, 2, 78};
inline constexpr ScreenArea kFindReportBox{10, 19, 18, 66};

struct Checkpoint {
  // The screen the program waits with for a key once the step's keys are
  // read, or the one it ended with.
  ScreenBuffer screen;
  // The program ended: how (0, or 255 after a user break).
  std::optional<int> exit_code;
  // The cells the scan's seed decides (row by row), which another time of
  // day could show otherwise: the whole of each of the areas above that the
  // seed was seen to change on some other time of day, the smallest that
  // holds the cell (another seed may write more of it), and any other cell
  // seen to change.
  std::array<bool, ScreenBuffer::kColumns * ScreenBuffer::kRows> seed_dependent{};

  bool SeedDependent(int column, int row) const {
    return seed_dependent[static_cast<std::size_t>((row - 1) * ScreenBuffer::kColumns + column - 1)];
  }
  // What a terminal must show: every cell but the seed-dependent ones.
  ExpectedScreen Expected() const;
};

// The tests' console's time of day for a script: the scan's seed is taken
// from it. An edition whose clock is held at it shows the same scan.
inline constexpr TimeOfDay kScriptTimeOfDay{12, 0, 0, 0};

// Runs the program on the tests' console at `time_of_day`, typing each
// step's keys once the program waits for a key with none typed, and returns
// one checkpoint per step: the screen at the next such wait, or the last
// screen when the program ended. The first step's keys come at the start
// (none: its checkpoint is the menu after the intro). Which cells depend on
// the seed is found by running the script again at other times of day.
// Fewer checkpoints than steps when the program ended early.
std::vector<Checkpoint> RunScript(const std::vector<ScriptStep>& steps,
                                  TimeOfDay time_of_day = kScriptTimeOfDay,
                                  Language language = Language::kPolish);

}  // namespace tulvar::testing
