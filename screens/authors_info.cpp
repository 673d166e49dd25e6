#include "screens/authors_info.h"

#include <string_view>

#include "furniture/furniture.h"

namespace tulvar {
namespace {

struct NoteRow {
  int row;
  int column;
  ColorCode colour;
  std::string_view text;
};

// Headings LightGreen at column 2, paragraph lines Green at column 3; rows
// 3, 22, 23 and 25 stay blank.
constexpr NoteRow AuthorsNotes[] = {
    {2, 29, kYellow, "UWAGA! PRZECZYTAC UFARZNIE:"},
    {4, 2, kLightGreen, "po pierwsze:"},
    {5, 3, kGreen, "jezeli program zje ci kota, zaplodni babcie, spali dom, wypije wodke z barku"},
    {6, 3, kGreen, "czy popsuje komputer to autorzy nie ponosza za to zadnej odpowiedzialnosci."},
    {7, 2, kLightGreen, "po drugie:"},
    {8, 3, kGreen, "plemniki komputerowe sa juz faktem a nie tylko mistyfikacja. w erze klonowania"},
    {9, 3, kGreen, "stalo sie to juz rutyna a jako, ze my stoimy na strazy ludzkosci to musielismy"},
    {10, 3, kGreen, "podjac dzialania i napisac program antykoncepcyjny. no i chyba sie udalo."},
    {11, 2, kLightGreen, "po trzecie:"},
    {12, 3, kGreen, "wszelkie nazwy,imiona czy inne takie sa calkowicie wymyslone w naszych chorych"},
    {13, 3, kGreen, "usmyslach. wszelkie podobienstfa jak najbardziej prawdziwe, tfu ... falszywe:)"},
    {14, 2, kLightGreen, "po czwarte:"},
    {15, 3, kGreen, "polish scene rulz 4 eva!"},
    {16, 2, kLightGreen, "po piate:"},
    {17, 3, kGreen, "zrobilo to bractwo gumowej rekawicy."},
    {18, 3, kGreen, "pomysl zrodzil sie w 1994 roku w chorej glowie kolesia o ksywie kapturek, a"},
    {19, 3, kGreen, "program skompilowano w 1995 roku. testowal go (i przezyl!) nasz kumpel mysza."},
    {20, 2, kLightGreen, "po szoste:"},
    {21, 3, kGreen, "to wszystko! have good fun and made force be with u :))"},
};

constexpr std::string_view NoteOnRow(int row) {
  for (const NoteRow& note : AuthorsNotes) {
    if (note.row == row) return note.text;
  }
  return {};
}

constexpr bool HasCapitals(std::string_view text) {
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') return true;
  }
  return false;
}

// No row reaches past column 80, so none wraps onto the next note.
constexpr bool NotesFitTheirRows() {
  for (const NoteRow& note : AuthorsNotes) {
    if (note.column + static_cast<int>(note.text.size()) - 1 > 80) return false;
  }
  return true;
}

static_assert(NotesFitTheirRows());
static_assert(NoteOnRow(2).size() == 27);
static_assert(NoteOnRow(5).size() == 76 && !HasCapitals(NoteOnRow(5)));
static_assert(NoteOnRow(6).size() == 75);
static_assert(NoteOnRow(8).size() == 78 && NoteOnRow(9).size() == 78 && NoteOnRow(10).size() == 73);
static_assert(NoteOnRow(12).size() == 78 && NoteOnRow(13).size() == 78);
static_assert(NoteOnRow(15).size() == 24);
static_assert(NoteOnRow(17).size() == 36 && NoteOnRow(18).size() == 75 && NoteOnRow(19).size() == 77);
static_assert(NoteOnRow(21).size() == 55);

}  // namespace

void ShowAuthorsInfo(Console& console, KeyCode& LastKey) {
  console.ClearScreen();
  DrawTitleBar(console, TitleVariant::kMain);
  DrawRightsLine(console);
  for (const NoteRow& note : AuthorsNotes) {
    console.SetForeground(note.colour);
    console.MoveCursor(note.column, note.row);
    console.PutText(note.text);
    console.NewLine();
  }
  // The menu acts on this key as soon as the frame is back.
  LastKey = console.ReadKeyCode();

  DrawMenuFrame(console);
}

}  // namespace tulvar
