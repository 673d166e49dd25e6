// The twenty specimens the program claims to know, in catalogue order:
// specimen number n (1-20) is entry n - 1 of every table. A find report's
// draw d (0-19) names specimen d + 1.
#pragma once

#include <array>
#include <string_view>

namespace tulvar {

inline constexpr int kSpecimenCount = 20;

inline constexpr std::array<std::string_view, kSpecimenCount> SpecimenNames = {
    "BMW",                // 1
    "JANKEE DODLE v4.4",  // 2
    "FERRARI",            // 3
    "ROMET",              // 4
    "DIR 2",              // 5
    "AUTOBUS",            // 6
    "SAMOLOT",            // 7
    "LODZ PODWODNA",      // 8
    "NAPALONY SKURWIEL",  // 9
    "SEDES",              // 10
    "WCZESNIAK",          // 11
    "SPIOCH",             // 12
    "SLEPY",              // 13
    "KOREK",              // 14
    "KULAWY",             // 15
    "BEZ OGONA",          // 16
    "Z ZEBAMI",           // 17
    "BEZPLODNY",          // 18
    "WKURWIONY",          // 19
    "KOWALSKIEGO",        // 20
};

}  // namespace tulvar
