// The twenty specimens the program claims to know, in catalogue order:
// specimen number n (1-20) is entry n - 1 of every table. A find report's
// draw d (0-19) names specimen d + 1.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/cp437.h"
#include "core/language.h"

namespace tulvar {

// Sizes the name, row and description tables alike, in each language. Raising it without adding
// data still compiles the tables, because the missing entries become empty strings, but the checks
// in specimens.cpp then fail: an empty name is not a name, and an empty description line is under
// 15 characters. An entry too many is rejected by the array itself.
inline constexpr int kSpecimenCount = 20;

// Position is the only link between a name, its counterpart in the other language and its
// description: AUTOBUS and BUS are both at index 5, so both are specimen 6. Reordering one list
// alone would pair a name with the wrong text, and the compiler would mostly not notice;
// specimens.cpp pins just the first and last Polish rows, BMW and KOWALSKIEGO. It also holds each
// name to 1-17 printable ASCII characters without a space at either end, a much tighter limit than
// the list row needs. Polish is language index 0 and English index 1, an order the builders below
// rely on.
inline constexpr PerLanguage<std::array<std::string_view, kSpecimenCount>> SpecimenNames = {{
    {
        // Polish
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
    },
    {
        // English
        "BMW",       "JANKEE DODLE v4.4", "FERRARI",     "ROMET",     "DIR 2",      "BUS",        "PLANE",
        "SUBMARINE", "HORNY BASTARD",     "TOILET SEAT", "PREMATURE", "SLEEPYHEAD", "BLIND",      "CORK",
        "LAME",      "NO TAIL",           "WITH TEETH",  "STERILE",   "PISSED OFF", "MR SMITH'S",
    },
}};

// A list row on the catalogue screen: the name filled out with spaces to 40
// characters, then the bar that closes the list in column 41.
inline constexpr std::size_t kCatalogueRowWidth = 41;

namespace specimens_detail {

using CatalogueRowBytes = std::array<char, kCatalogueRowWidth>;

// Lays out one language's list rows as raw characters: blank the row, copy the name over its
// start, then close it with the bar. The result is returned by value and has to be kept in a named
// object of static lifetime, because ViewCatalogueRows hands out views that point into it rather
// than copies.
constexpr std::array<CatalogueRowBytes, kSpecimenCount> BuildCatalogueRows(
    const std::array<std::string_view, kSpecimenCount>& names) {
  // Starts as zeros, none of which survive: each row is filled with spaces before anything else is
  // written to it.
  std::array<CatalogueRowBytes, kSpecimenCount> rows{};
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const std::string_view name = names[n];
    // The test is >= because the last cell belongs to the bar: a name of 40 characters fills
    // indexes 0-39 and still fits, while one of 41 would lose its final character under the bar.
    // The rows are built while initialising a constexpr object, so reaching this throw is not a
    // run-time exception but a compile error. It also keeps the copy loop below within the row.
    if (name.size() >= kCatalogueRowWidth) throw "a specimen name does not fit its list row";
    // Has to come before the other two writes, since it covers the whole row and would wipe them
    // out. The spaces left behind the name are the padding: "BMW" takes indexes 0-2, and indexes
    // 3-39 stay blank, which makes 37 spaces.
    rows[n].fill(' ');
    // Copies by the view's length, not up to a terminating zero, and writes no zero of its own. An
    // empty name would simply leave the row blank up to the bar.
    for (std::size_t i = 0; i < name.size(); ++i) rows[n][i] = name[i];
    // Index 40, replacing the last of the spaces. The bar is stored as a single byte so that a row
    // is 41 characters and 41 screen columns at once; a multi-byte encoding of the bar would break
    // the width. The check in specimens.cpp reads it back through GlyphOf instead of comparing the
    // char directly.
    rows[n].back() = static_cast<char>(kBoxVertical);
  }
  return rows;
}

// Owns the characters behind CatalogueRows. It must be a named object at namespace scope: its
// static lifetime keeps the views valid for the whole run, and a constexpr view may only point at
// static storage. Being inline, it is one object shared by all the sources that include this
// header. The languages are listed by index, so another language needs its own entry both here and
// in CatalogueRows.
inline constexpr PerLanguage<std::array<CatalogueRowBytes, kSpecimenCount>> kCatalogueRowBytes = {
    BuildCatalogueRows(SpecimenNames[0]), BuildCatalogueRows(SpecimenNames[1])};

// Wraps each stored row in a string_view, so that CatalogueRows has the same element type as
// SpecimenNames and callers need not know about the byte arrays. The parameter has to stay a
// reference: taken by value, it would be destroyed on return and leave all twenty views dangling.
// For the same reason the argument must outlive the result, as kCatalogueRowBytes does; passing
// the result of BuildCatalogueRows directly would not work.
constexpr std::array<std::string_view, kSpecimenCount> ViewCatalogueRows(
    const std::array<CatalogueRowBytes, kSpecimenCount>& bytes) {
  // Begins as empty views, each of which the loop replaces.
  std::array<std::string_view, kSpecimenCount> views{};
  for (std::size_t n = 0; n < views.size(); ++n) {
    // The length is passed explicitly because a row has no terminating zero. Built from the
    // pointer alone, the view would look for one past index 40 and run on into the next row. Every
    // view is therefore 41 characters long, padding and bar included, whatever the length of the
    // name.
    views[n] = std::string_view(bytes[n].data(), bytes[n].size());
  }
  // Copies the views only, so the characters remain where they were and the returned array still
  // refers to the caller's `bytes`.
  return views;
}

}  // namespace specimens_detail

// Built from SpecimenNames when the program is compiled, so the list can
// never disagree with the names: "BMW", 37 spaces, │.
inline constexpr PerLanguage<std::array<std::string_view, kSpecimenCount>> CatalogueRows = {
    specimens_detail::ViewCatalogueRows(specimens_detail::kCatalogueRowBytes[0]),
    specimens_detail::ViewCatalogueRows(specimens_detail::kCatalogueRowBytes[1])};

// Five lines per specimen, each starting with one space and 15 to 34
// characters long, so that written at column 45 under the name a line ends
// at the latest on column 78, the pane's last. The line breaks are the
// data's own; nothing is wrapped at run time.
inline constexpr std::size_t kDescriptionLines = 5;
using SpecimenDescription = std::array<std::string_view, kDescriptionLines>;

inline constexpr PerLanguage<std::array<SpecimenDescription, kSpecimenCount>> SpecimenDescriptions = {{
    {{
        // Polish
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
    }},
    {{
        // English
        // 1 BMW
        {{
            " A sperm from a rich family. It",
            " drove into the computer through",
            " the printer port without",
            " signalling. Overtakes other sperm",
            " on disk. Dangerous on bends.",
        }},
        // 2 JANKEE DODLE v4.4
        {{
            " This is the sperm of some",
            " yankee. It went astray while",
            " impregnating a disk",
            " drive in the war in",
            " Vietnam. Not very aggressive.",
        }},
        // 3 FERRARI
        {{
            " It comes from Formula 1 racing,",
            " where it broke into the",
            " computer of one of the",
            " TV presenters.",
            " It is fond of racing games.",
        }},
        // 4 ROMET
        {{
            " An old sperm on two",
            " wheels. It rode in on a floppy",
            " from a friend and pedals round",
            " the disk's sectors. Often drops",
            " its chain. Not very harmful.",
        }},
        // 5 DIR 2
        {{
            " After fertilising some",
            " female's egg cell, this sperm",
            " wipes out all the RAM and ROM",
            " of the fertilised computer.",
            " A VERY dangerous sperm!",
        }},
        // 6 BUS
        {{
            " A collective sperm. It carries",
            " dozens of smaller sperm",
            " inside, and they get off at",
            " every stop in memory.",
            " Always late. Dangerous!",
        }},
        // 7 PLANE
        {{
            " A flying sperm. It flew in",
            " from abroad in a parcel of",
            " floppies. Takes off from drive",
            " C: and lands on drive A:.",
            " Sometimes hijacked. Beware!",
        }},
        // 8 SUBMARINE
        {{
            " A water sperm. It cannot live",
            " without water, so it lives in",
            " computers with a little fan,",
            " where it is cooler.",
            " Likes grown-up women.",
        }},
        // 9 HORNY BASTARD
        {{
            " The horniest sperm in the",
            " world. It crawled into the",
            " computer via the mouse socket",
            " and knocks up anything with a",
            " port. Exceptionally dangerous!!!",
        }},
        // 10 TOILET SEAT
        {{
            " A sperm flushed down the toilet",
            " into the sewers, from where it",
            " swam straight into the drive.",
            " Stinks out the whole directory.",
            " Dangerous to noses only.",
        }},
        // 11 PREMATURE
        {{
            " A sperm that shot out too",
            " soon and landed on a floppy",
            " instead of hitting the target.",
            " Starts up before the computer",
            " does. Lacks staying power.",
        }},
        // 12 SLEEPYHEAD
        {{
            " A lazy sperm. It slept through",
            " the fertilisation and only woke",
            " up in the computer's memory.",
            " Usually snores in the keyboard",
            " buffer. Harmless.",
        }},
        // 13 BLIND
        {{
            " A sperm with no eyes. It was",
            " looking for an egg cell and",
            " groped its way into the hard",
            " disk. Bumps into files and mixes",
            " up directories. Fairly harmless.",
        }},
        // 14 CORK
        {{
            " A plugging sperm. It sits in",
            " the data bus and lets no bytes",
            " through at all. The computer",
            " then slows down to zero.",
            " Remove with a corkscrew!",
        }},
        // 15 LAME
        {{
            " A sperm with one short leg.",
            " It hobbled into the computer",
            " along the printer cable.",
            " It moves at one bit an",
            " hour. Harmless.",
        }},
        // 16 NO TAIL
        {{
            " A sperm whose tail somebody",
            " tore off. It cannot swim, so",
            " it rolled into the computer",
            " along the power cable. Goes",
            " round in circles. Quite harmless.",
        }},
        // 17 WITH TEETH
        {{
            " A predatory sperm. It was born",
            " with a full set of teeth and",
            " chewed its way through the case.",
            " Bites files and eats sectors.",
            " Very dangerous! It bites!",
        }},
        // 18 STERILE
        {{
            " An infertile sperm. It got into",
            " the computer out of boredom, as",
            " it could not do anything else.",
            " Tries to fertilise the CPU,",
            " but to no avail. Harmless.",
        }},
        // 19 PISSED OFF
        {{
            " A permanently pissed-off sperm.",
            " It went berserk when it missed",
            " the egg cell, and got into the",
            " computer out of spite. Kicks",
            " files and swears. Dangerous!",
        }},
        // 20 MR SMITH'S
        {{
            " The sperm of Mr Smith from",
            " next door. It got away from him",
            " while he played computer games.",
            " Leaves stains on the keyboard.",
            " Shy, but dangerous.",
        }},
    }},
}};

}  // namespace tulvar
