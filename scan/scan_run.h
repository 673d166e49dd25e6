// The mock memory scan: a progress bar across row 22, one cell per step, a
// random location and file name on row 21, a find report's chance each step,
// and Esc between steps to end the program with a farewell.
#pragma once

#include <array>
#include <string_view>

#include "core/console.h"
#include "core/cp437.h"
#include "core/language.h"

namespace tulvar {

// The location draw (0-29) picks a row; every row ends with a backslash.
inline constexpr PerLanguage<std::array<std::string_view, 30>> LocationTable = {{
    {
        // Polish
        R"(RAM:\PIPA\)",             // 0
        R"(RAM:\GARDLO\)",           // 1
        R"(ROM:\UCHO\)",             // 2
        R"(ROM:\DUPA\)",             // 3
        R"(RAM:\NOGA\)",             // 4
        R"(CACHE:\REKA\)",           // 5
        R"(RAM:\PAZNOKIEC\)",        // 6
        R"(CACHE:\OKO\)",            // 7
        R"(RAM:\NOS\)",              // 8
        R"(BIOS:\WLOSY\)",           // 9
        R"(RAM:\EKRAN\)",            // 10
        R"(RAM:\KLAWIATURA\)",       // 11
        R"(ROM:\JOYSTICK\)",         // 12
        R"(ROM:\KLAWISZ\)",          // 13
        R"(RAM:\PODKLADKA\)",        // 14
        R"(CACHE:\MYSZ\)",           // 15
        R"(RAM:\KLOZET\)",           // 16
        R"(CACHE:\PLYTA"z"GOWNA\)",  // 17: the quotes are part of the text
        R"(RAM:\PALEC\)",            // 18
        R"(BIOS:\ZASILACZ\)",        // 19
        R"(EMS:\SPODNIE\)",          // 20
        R"(EMS:\SLOIK\)",            // 21
        R"(XMS:\KROK\)",             // 22
        R"(XMS:\KRTAN\)",            // 23
        R"(RAM:\NOGAWKA\)",          // 24
        R"(CACHE:\KON\)",            // 25
        R"(RAM:\KALORYFER\)",        // 26
        R"(CACHE:\SZAFA\)",          // 27
        R"(RAM:\DOM\)",              // 28
        R"(BIOS:\POLICJANT\)",       // 29
    },
    {
        // English
        R"(RAM:\PUSSY\)",
        R"(RAM:\THROAT\)",
        R"(ROM:\EAR\)",
        R"(ROM:\ASS\)",
        R"(RAM:\LEG\)",
        R"(CACHE:\HAND\)",
        R"(RAM:\FINGERNAIL\)",
        R"(CACHE:\EYE\)",
        R"(RAM:\NOSE\)",
        R"(BIOS:\HAIR\)",
        R"(RAM:\SCREEN\)",
        R"(RAM:\KEYBOARD\)",
        R"(ROM:\JOYSTICK\)",
        R"(ROM:\KEY\)",
        R"(RAM:\MOUSEPAD\)",
        R"(CACHE:\MOUSE\)",
        R"(RAM:\TOILET\)",
        R"(CACHE:\HARD"ON"DRIVE\)",  // 17: the quotes are part of the text
        R"(RAM:\FINGER\)",
        R"(BIOS:\POWERSUPPLY\)",
        R"(EMS:\PANTS\)",
        R"(EMS:\JAR\)",
        R"(XMS:\CROTCH\)",
        R"(XMS:\LARYNX\)",
        R"(RAM:\PANTLEG\)",
        R"(CACHE:\HORSE\)",
        R"(RAM:\RADIATOR\)",
        R"(CACHE:\WARDROBE\)",
        R"(RAM:\HOUSE\)",
        R"(BIOS:\POLICEMAN\)",
    },
}};

// The file-name draw (0-19) picks a row; it follows the location directly.
inline constexpr PerLanguage<std::array<std::string_view, 20>> FileNameTable = {{
    {
        // Polish
        "kondom.exe",          // 0
        "antyanty.com",        // 1
        "majtki.txt",          // 2
        "sex.zbr",             // 3
        "anka.dat",            // 4
        "sexy.bin",            // 5
        "laska.bgi",           // 6
        "plemnik░.sys"_cp437,  // 7
        "wytrysk░.sys"_cp437,  // 8
        "command.sex",         // 9
        "start░.sex"_cp437,    // 10
        "fack.you",            // 11
        "dupy.daj",            // 12
        "jestes.kor",          // 13
        "ciaza.txt",           // 14
        "bobas.txt",           // 15
        "amiga.huj",           // 16
        "mistrz.gks",          // 17
        "ty.tez",              // 18
        "pomaranczowy.sok",    // 19
    },
    {
        // English
        "condom.exe",         "antianti.com", "panties.txt",      "sex.zbr",
        "annie.dat",          "sexy.bin",     "chick.bgi",        "tadpole░.sys"_cp437,
        "cumshot░.sys"_cp437, "command.sex",  "start░.sex"_cp437, "fack.you",
        "gimme.ass",          "youare.bit",   "fetus.txt",        "kiddo.txt",
        "amiga.sux",          "champion.fc",  "up.urs",           "orange.juice",
    },
}};

// Clears the screen and draws the scan screen's static parts. Leaves White
// on Black.
void ShowScanFrame(Console& console, Language language);
// Runs the 77 steps; returns only when the bar is full and no Esc was read.
// Leaves LightGreen on Black, or Black on Black when the last step showed a
// find report, with the output position at column 1, row 1.
void RunScan(Console& console, KeyCode& LastKey, Language language);
// One step's line on row 21 from column 2, in the colours in force: blanks
// columns 2-59, then writes the location and the file name right after it.
// The random draws go the other way: the file name's first, then the
// location's.
void ShowScanStep(Console& console, Language language);

}  // namespace tulvar
