// Whether a terminal emulator shows what the cell model holds, judged cell
// by cell as a user would: by the cell model's own rule for cells that look
// the same.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "core/screen_buffer.h"
#include "tests/support/expected_screen.h"
#include "tests/support/vterm_screen.h"

namespace tulvar::testing {

// The emulator's cell looks like `cell`: the same background, and either
// both blank (a space and the no-break space alike) or the same glyph in the
// same foreground.
bool ShowsCell(const e2e::TermCell& shown, const Cell& cell);

// The main menu's highlighted item as the emulator shows it, by the rule
// of menu_highlight.h.
int HighlightedMenuItem(const e2e::VtermScreen& screen);

// How a terminal's cell is to be read, where the program's console shows
// colours its own way (Wine's shows its plain LightGray on Black in the
// terminal's default colours); none: as it is.
using ReadCell = std::function<e2e::TermCell(e2e::TermCell)>;

// Every cell `expected` looks at, in the top-left of `term`; the first that
// differs is named. A colour of ExpectedScreen::kTerminalDefault is the
// terminal's own default.
::testing::AssertionResult ShowsScreen(const e2e::VtermScreen& term, const ExpectedScreen& expected,
                                       const ReadCell& read = {});
// Every cell of `screen`.
::testing::AssertionResult ShowsScreen(const e2e::VtermScreen& term, const ScreenBuffer& screen,
                                       const ReadCell& read = {});

}  // namespace tulvar::testing
