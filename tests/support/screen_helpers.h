// Reading the tests' console's screen in tests: cell runs checked glyph by
// glyph with their colours, and running the program flow to its end or to
// the key wait where the script runs out (the rows as text, the farewells:
// screen_text.h).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/screen_buffer.h"
#include "tests/support/screen_text.h"
#include "tests/support/test_console.h"

namespace tulvar::testing {

// The run of cells from (column, row) shows `utf8` in `foreground` on
// `background`. The first mismatch is named in the failure.
::testing::AssertionResult CellsAre(const ScreenBuffer& screen, int column, int row, std::string_view utf8,
                                    int foreground, int background);

// Cells first..last of a row are spaces on `background` (any foreground).
::testing::AssertionResult BlankCells(const ScreenBuffer& screen, int row, int first, int last,
                                      int background = kBlack);

// On the main menu, item `item` (1-4) is the one highlighted: Black on
// LightGray with ║ at its right end, the others not.
::testing::AssertionResult MenuItemHighlighted(const ScreenBuffer& screen, int item);

// Runs `flow` and expects it to end the program; returns the exit code.
// Fails the test if the script runs out of keys first.
int RunToExit(const std::function<void()>& flow);

// Runs `flow` until it waits for a key the script does not have. Fails the
// test if the flow returns or ends the program instead.
void RunToKeyWait(const std::function<void()>& flow);

}  // namespace tulvar::testing
