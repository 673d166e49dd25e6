// Reading the tests' console's screen in tests: rows as UTF-8 text, cell
// runs checked glyph by glyph with their colours, and running the program
// flow to its end or to the key wait where the script runs out.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/screen_buffer.h"
#include "tests/support/test_console.h"

namespace tulvar::testing {

// What row 1 shows after the Esc ways out: in the menu, between scan steps,
// at a find report's question.
inline constexpr std::string_view kMenuFarewell = "Uzywaj prezerwazyw!!Kup prezerwatywy firmy \"UNIMI\"!!!";
inline constexpr std::string_view kScanFarewell =
    "Poszukiwania przerwane!! Ktos mogl zajsc w ciaze!!!! Beda dzieci-jak sie swieci!";
inline constexpr std::string_view kReportFarewell = " Program plemnikobojczy zakonczyl prace...";
// The same in English.
inline constexpr std::string_view kEnglishMenuFarewell =
    "Always use condoms!!Buy condoms made by \"UNIMI\" Ltd!!";
inline constexpr std::string_view kEnglishScanFarewell =
    "Search interrupted!! Somebody could get pregnant!!!! Kids, sure as eggs is eggs!";
inline constexpr std::string_view kEnglishReportFarewell = " The spermicidal program's work is done...";

// `utf8` written `times` over, for an expected run of one glyph ("─" 80
// times for a rule).
std::string Repeat(std::string_view utf8, int times);

// Columns first..last of a row as UTF-8, each cell's glyph as the screen
// shows it.
std::string RowText(const ScreenBuffer& screen, int row, int first = 1, int last = ScreenBuffer::kColumns);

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

// A find report waits for its answer: its question, in either language,
// shows on row 17.
bool FindReportWaits(const ScreenBuffer& screen);

// Runs `flow` and expects it to end the program; returns the exit code.
// Fails the test if the script runs out of keys first.
int RunToExit(const std::function<void()>& flow);

// Runs `flow` until it waits for a key the script does not have. Fails the
// test if the flow returns or ends the program instead.
void RunToKeyWait(const std::function<void()>& flow);

}  // namespace tulvar::testing
