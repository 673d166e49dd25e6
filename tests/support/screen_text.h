// The tests' console's screen read as text, with no GoogleTest in it, so
// the tools and the fuzzers read it the same way: rows as UTF-8, and the
// texts a few checks look for (the farewells, a find report's question).
#pragma once

#include <string>
#include <string_view>

#include "core/screen_buffer.h"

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

// A find report waits for its answer: its question, in either language,
// shows on row 17.
bool FindReportWaits(const ScreenBuffer& screen);

}  // namespace tulvar::testing
