/*
 * Draws a full page of coloured notes, waits for one key and puts the menu frame back. Positions
 * and colours live in one table and the texts in one list per language; the two are matched by
 * index, so reordering one means reordering the other. Compile-time checks hold the texts to the
 * layout, which lets the drawing loop write them without measuring or clipping. The key goes to
 * the caller through LastKey and is not interpreted here.
 */
#include "screens/authors_info.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "furniture/furniture.h"

namespace tulvar {
namespace {

// Where each note stands, in drawing order: the heading Yellow at column 29
// of row 2, the ordinal headings LightGreen at column 2, the paragraph
// lines Green at column 3. Rows 3, 22, 23 and 25 stay blank.
struct NotePlace {
  // Rows and columns count from 1. The row comes first here, while MoveCursor takes the column
  // first.
  int row;
  int column;
  ColorCode colour;
};
// Sizes the place table and each language's list. Too many entries fail to compile, but too few
// are filled up with zeros or empty texts, so a new note needs this count, a place and a text in
// every language changed together.
constexpr int kNoteCount = 19;
constexpr NotePlace kNotePlaces[kNoteCount] = {
    {2, 29, kYellow}, {4, 2, kLightGreen},  {5, 3, kGreen},       {6, 3, kGreen},       {7, 2, kLightGreen},
    {8, 3, kGreen},   {9, 3, kGreen},       {10, 3, kGreen},      {11, 2, kLightGreen}, {12, 3, kGreen},
    {13, 3, kGreen},  {14, 2, kLightGreen}, {15, 3, kGreen},      {16, 2, kLightGreen}, {17, 3, kGreen},
    {18, 3, kGreen},  {19, 3, kGreen},      {20, 2, kLightGreen}, {21, 3, kGreen},
};

// The notes, one per place above.
constexpr PerLanguage<std::array<std::string_view, kNoteCount>> AuthorsNotes = {{
    {
        // Polish
        "UWAGA! PRZECZYTAC UFARZNIE:",                                                     // 2
        "po pierwsze:",                                                                    // 4
        "jezeli program zje ci kota, zaplodni babcie, spali dom, wypije wodke z barku",    // 5
        "czy popsuje komputer to autorzy nie ponosza za to zadnej odpowiedzialnosci.",     // 6
        "po drugie:",                                                                      // 7
        "plemniki komputerowe sa juz faktem a nie tylko mistyfikacja. w erze klonowania",  // 8
        "stalo sie to juz rutyna a jako, ze my stoimy na strazy ludzkosci to musielismy",  // 9
        "podjac dzialania i napisac program antykoncepcyjny. no i chyba sie udalo.",       // 10
        "po trzecie:",                                                                     // 11
        "wszelkie nazwy,imiona czy inne takie sa calkowicie wymyslone w naszych chorych",  // 12
        "usmyslach. wszelkie podobienstfa jak najbardziej prawdziwe, tfu ... falszywe:)",  // 13
        "po czwarte:",                                                                     // 14
        "polish scene rulz 4 eva!",                                                        // 15
        "po piate:",                                                                       // 16
        "zrobilo to bractwo gumowej rekawicy.",                                            // 17
        "pomysl zrodzil sie w 1994 roku w chorej glowie kolesia o ksywie kapturek, a",     // 18
        "program skompilowano w 1995 roku. testowal go (i przezyl!) nasz kumpel mysza.",   // 19
        "po szoste:",                                                                      // 20
        "to wszystko! have good fun and made force be with u :))",                         // 21
    },
    {
        // English
        "WARNING! READ IT KAREFULLY:",
        "firstly:",
        "if this program eats your cat, knocks up your granny, burns down your house,",
        "drinks your vodka or breaks your computer, the authors accept no liability.",
        "secondly:",
        "computer sperm is a fact now and not just some hoax. in this age of cloning it",
        "has become routine, and since we stand on guard over mankind, we simply had to",
        "take action and write a contraceptive program. and i guess it worked out.",
        "thirdly:",
        "all names, first names or other such things are completely made up in our sick",
        "mindz. any resemblanse is absolutely true, oops ... i mean absolutely false :)",
        "fourthly:",
        "polish scene rulz 4 eva!",
        "fifthly:",
        "the rubber glove brotherhood did it.",
        "the idea was born in 1994 in the sick head of a bloke nicknamed hoodie, and",
        "the program was compiled in 1995. our pal mousey tested it (and he survived!)",
        "sixthly:",
        "that's all!! have good fun and made force be with u :))",
    },
}};

// Looks for the plain letters A to Z only; digits, punctuation and an empty text count as having
// no capitals.
constexpr bool HasCapitals(std::string_view text) {
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') return true;
  }
  return false;
}

// In every language no note reaches past column 80, so none wraps onto the
// next; the heading and the paragraph lines are as long as the Polish ones
// (the heading ends in column 55, rows 8, 9, 12 and 13 in column 80); the
// ordinal headings are lower case and end in a colon, as is the
// disclaimer's first line.
constexpr bool NotesFitTheirRows(const std::array<std::string_view, kNoteCount>& notes) {
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const NotePlace& place = kNotePlaces[i];
    // The first character stands in the column itself, hence the minus one: 78 characters from
    // column 3 end at 3 + 78 - 1 = 80 and pass, while 79 would end at 81 and fail.
    if (place.column + static_cast<int>(notes[i].size()) - 1 > 80) return false;
    // The colour doubles as the mark of an ordinal heading, so recolouring a place to or from
    // LightGreen changes which of the two rules below applies to its note.
    const bool ordinal = place.colour == kLightGreen;
    if (ordinal && (HasCapitals(notes[i]) || !notes[i].ends_with(':'))) return false;
    // Ordinals may differ in length, as "po pierwsze:" (12) and "firstly:" (8) do. For the Polish
    // list this compares each text with itself and cannot fail, so its own lengths are held only
    // by the assertions below.
    if (!ordinal && notes[i].size() != AuthorsNotes[0][i].size()) return false;
  }
  // Index 2 is the note on row 5. It is Green, so the loop has not looked at its capitals.
  return !HasCapitals(notes[2]);
}
static_assert(EveryLanguage(AuthorsNotes, NotesFitTheirRows));
// With the length comparison above, these numbers fix the width of the heading and the paragraph
// lines in every language. Changing the length of a Polish text means changing its number here and
// the matching text in the other language too. Index 2, for example, ends in column 3 + 76 - 1 =
// 78.
static_assert(AuthorsNotes[0][0].size() == 27 && AuthorsNotes[0][2].size() == 76 &&
              AuthorsNotes[0][3].size() == 75);
static_assert(AuthorsNotes[0][5].size() == 78 && AuthorsNotes[0][6].size() == 78 &&
              AuthorsNotes[0][7].size() == 73);
static_assert(AuthorsNotes[0][9].size() == 78 && AuthorsNotes[0][10].size() == 78 &&
              AuthorsNotes[0][12].size() == 24);
static_assert(AuthorsNotes[0][14].size() == 36 && AuthorsNotes[0][15].size() == 75 &&
              AuthorsNotes[0][16].size() == 77);
static_assert(AuthorsNotes[0][18].size() == 55);

}  // namespace

void ShowAuthorsInfo(Console& console, KeyCode& LastKey, Language language) {
  console.ClearScreen();
  DrawTitleBar(console, language, TitleVariant::kMain);
  DrawRightsLine(console, language);
  const std::array<std::string_view, kNoteCount>& notes = InLanguage(AuthorsNotes, language);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const NotePlace& place = kNotePlaces[i];
    // Only the foreground changes from note to note; the background stays as the calls above left
    // it.
    console.SetForeground(place.colour);
    console.MoveCursor(place.column, place.row);
    console.PutText(notes[i]);
    // The position is set afresh for each note, so this matters only after the last one: it leaves
    // the position below row 21 during the wait for a key.
    console.NewLine();
  }
  // The menu acts on this key as soon as the frame is back.
  LastKey = console.ReadKeyCode();

  // Drawn only after the read, so the notes stay up until a key arrives. LastKey is not passed on,
  // so the key survives the redraw.
  DrawMenuFrame(console, language);
}

}  // namespace tulvar
