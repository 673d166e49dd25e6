// One chance in ten per scan step: a report of a found specimen in a LightRed
// box with a ░ shadow over the middle of the scan screen, its random brand,
// size, age and aggressiveness Black on LightGray, and a question answered
// with yes or no: T or N in Polish, Y or N in English. Esc at the question
// ends the program.
#pragma once

#include <array>
#include <string_view>

#include "core/console.h"
#include "core/language.h"

namespace tulvar {

// The unit draw (0-9) picks the size's unit, written after one space. The
// units are the same in every language.
inline constexpr std::array<std::string_view, 10> kSizeUnitsEverywhere = {
    "Mb",     // 0
    "Kb",     // 1
    "bytes",  // 2
    "cm",     // 3
    "pF",     // 4
    "km",     // 5
    "mm",     // 6
    "dm",     // 7
    "h",      // 8
    "m",      // 9
};
inline constexpr PerLanguage<std::array<std::string_view, 10>> SizeUnits = {kSizeUnitsEverywhere,
                                                                            kSizeUnitsEverywhere};

// The phrase draw (0-4) picks the phrase written right after the age.
inline constexpr PerLanguage<std::array<std::string_view, 5>> AgeUnits = {{
    {
        // Polish
        " dni po wytrysku",     // 0
        " godzin po wytrysku",  // 1
        " minut po wytrysku",   // 2
        " sekund po wytrysku",  // 3
        " lat po wytrysku",     // 4
    },
    {
        // English
        " days after climax",
        " hrs after climax",
        " mins after climax",
        " secs after climax",
        " yrs after climax",
    },
}};

// Rolls for a find. On a miss returns at once, having drawn one number and
// changed nothing. On a hit draws the box over rows 10-19, columns 18-66,
// waits for the question's two letters in either case (T, N, t, n in Polish;
// Y, N, y, n in English; each stored in LastKey, like every key it reads), wipes
// the box to Black on Black and returns with Black on Black in force and the
// output position at column 67, row 19. Esc at the question ends the program
// with its farewell.
void MaybeReportFind(Console& console, KeyCode& LastKey, Language language);

}  // namespace tulvar
