// The twenty specimens the program claims to know, in catalogue order:
// specimen number n (1-20) is entry n - 1 of every table. A find report's
// draw d (0-19) names specimen d + 1.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/cp437.h"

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

// A list row on the catalogue screen: the name filled out with spaces to 40
// characters, then the bar that closes the list in column 41.
inline constexpr std::size_t kCatalogueRowWidth = 41;

namespace specimens_detail {

using CatalogueRowBytes = std::array<char, kCatalogueRowWidth>;

constexpr std::array<CatalogueRowBytes, kSpecimenCount> BuildCatalogueRows() {
  std::array<CatalogueRowBytes, kSpecimenCount> rows{};
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const std::string_view name = SpecimenNames[n];
    if (name.size() >= kCatalogueRowWidth) throw "a specimen name does not fit its list row";
    rows[n].fill(' ');
    for (std::size_t i = 0; i < name.size(); ++i) rows[n][i] = name[i];
    rows[n].back() = static_cast<char>(kBoxVertical);
  }
  return rows;
}

inline constexpr std::array<CatalogueRowBytes, kSpecimenCount> kCatalogueRowBytes = BuildCatalogueRows();

constexpr std::array<std::string_view, kSpecimenCount> ViewCatalogueRows() {
  std::array<std::string_view, kSpecimenCount> views{};
  for (std::size_t n = 0; n < views.size(); ++n) {
    views[n] = std::string_view(kCatalogueRowBytes[n].data(), kCatalogueRowBytes[n].size());
  }
  return views;
}

}  // namespace specimens_detail

// Built from SpecimenNames when the program is compiled, so the list can
// never disagree with the names: "BMW", 37 spaces, │.
inline constexpr std::array<std::string_view, kSpecimenCount> CatalogueRows =
    specimens_detail::ViewCatalogueRows();

// Five lines per specimen, each starting with one space and 15 to 34
// characters long, so that written at column 45 under the name a line ends
// at the latest on column 78, the pane's last. The line breaks are the
// data's own; nothing is wrapped at run time.
inline constexpr std::size_t kDescriptionLines = 5;
using SpecimenDescription = std::array<std::string_view, kDescriptionLines>;

inline constexpr std::array<SpecimenDescription, kSpecimenCount> SpecimenDescriptions = {{
    // 1 BMW
    {{
        " Plemnik z bogatej rodziny.",
        " Wjechal do komputera przez",
        " port drukarki bez kierunkowskazu.",
        " Wyprzedza inne plemniki na",
        " dysku. Grozny na zakretach.",
    }},
    // 2 JANKEE DODLE v4.4
    {{
        " Jest to plemnik jakiegos",
        " jankesa. Zawieruszyl sie",
        " podczas zapladniania",
        " stacji dyskow na wojnie w",
        " Vietnamie. Malo agresywny.",
    }},
    // 3 FERRARI
    {{
        " Plemnik pochodzi z wyscigow",
        " formuly 1, gdzie wdarl sie",
        " do komputera jednego z",
        " prezenterow telewizyjnych.",
        " Lubi on gry samochodowe.",
    }},
    // 4 ROMET
    {{
        " Stary plemnik na dwoch",
        " kolkach. Przyjechal z dyskietka",
        " od kolegi i pedaluje po",
        " sektorach dysku. Czesto gubi",
        " lancuch. Malo szkodliwy.",
    }},
    // 5 DIR 2
    {{
        " Plemnik po zaplodnieniu",
        " jakiejs komorki jajowej samicy",
        " zmazuje cala pamiec RAM i ROM",
        " zaplodnionego komputera.",
        " Plemnik BARDZO niebezpieczny!",
    }},
    // 6 AUTOBUS
    {{
        " Plemnik zbiorowy. Wozi w sobie",
        " kilkadziesiat mniejszych",
        " plemnikow, ktore wysiadaja na",
        " kazdym przystanku w pamieci.",
        " Zawsze spozniony. Grozny!",
    }},
    // 7 SAMOLOT
    {{
        " Plemnik latajacy. Przylecial",
        " z zagranicy w paczce z",
        " dyskietkami. Startuje z dysku",
        " C: i laduje na dysku A:.",
        " Czasem porwany. Uwaga!",
    }},
    // 8 LODZ PODWODNA
    {{
        " Plemnik wodny. Niemoze zyc",
        " bez wody, dlatego zyje w",
        " komputerach z wiatraczkiem",
        " gdzie jest chlodniej.",
        " Lubi kobiety dorosle.",
    }},
    // 9 NAPALONY SKURWIEL
    {{
        " Najbardziej napalony plemnik",
        " swiata. Wlazl do komputera",
        " przez gniazdo myszki i",
        " zapladnia wszystko co ma port.",
        " Wyjatkowo niebezpieczny!!!",
    }},
    // 10 SEDES
    {{
        " Plemnik splukany z kibla do",
        " kanalizacji, skad wyplynal",
        " prosto do stacji dyskow.",
        " Smierdzi na caly katalog.",
        " Grozny tylko dla nosa.",
    }},
    // 11 WCZESNIAK
    {{
        " Plemnik, ktory wyskoczyl za",
        " wczesnie i trafil na",
        " dyskietke zamiast do celu.",
        " Uruchamia sie przed startem",
        " komputera. Malo wytrzymaly.",
    }},
    // 12 SPIOCH
    {{
        " Plemnik leniwy. Przespal",
        " zaplodnienie i obudzil sie",
        " dopiero w pamieci komputera.",
        " Zwykle chrapie w buforze",
        " klawiatury. Niegrozny.",
    }},
    // 13 SLEPY
    {{
        " Plemnik bez oczu. Szukal",
        " komorki jajowej, a po omacku",
        " trafil do twardego dysku.",
        " Wpada na pliki i myli",
        " katalogi. Raczej niegrozny.",
    }},
    // 14 KOREK
    {{
        " Plemnik zatykajacy. Siedzi",
        " w szynie danych i nie",
        " przepuszcza zadnych bajtow.",
        " Komputer zwalnia wtedy do",
        " zera. Wyjac korkociagiem!",
    }},
    // 15 KULAWY
    {{
        " Plemnik z krotsza nozka.",
        " Dokustykal do komputera",
        " przez kabel od drukarki.",
        " Porusza sie po jednym bicie",
        " na godzine. Niegrozny.",
    }},
    // 16 BEZ OGONA
    {{
        " Plemnik, ktoremu ktos urwal",
        " ogon. Nie umie plywac, wiec",
        " wturlal sie do komputera po",
        " kablu zasilajacym. Kreci sie",
        " w kolko. Zupelnie niegrozny.",
    }},
    // 17 Z ZEBAMI
    {{
        " Plemnik drapiezny. Urodzil",
        " sie z pelnym uzebieniem i",
        " przegryzl sie przez obudowe.",
        " Gryzie pliki i zjada sektory.",
        " Bardzo niebezpieczny! Gryzie!",
    }},
    // 18 BEZPLODNY
    {{
        " Plemnik bezplodny. Dostal sie",
        " do komputera z nudow, bo i",
        " tak nic innego nie umial robic.",
        " Probuje zaplodnic procesor,",
        " ale bez skutku. Niegrozny.",
    }},
    // 19 WKURWIONY
    {{
        " Plemnik wiecznie wkurwiony.",
        " Wpadl w szal, gdy nie zdazyl",
        " do komorki jajowej, i wlazl",
        " do komputera na zlosc. Kopie",
        " pliki i klnie. Grozny!",
    }},
    // 20 KOWALSKIEGO
    {{
        " Plemnik pana Kowalskiego z",
        " sasiedztwa. Uciekl mu podczas",
        " grania w gry na komputerze.",
        " Zostawia plamy na klawiaturze.",
        " Wstydliwy, ale grozny.",
    }},
}};

}  // namespace tulvar
