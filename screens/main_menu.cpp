#include "screens/main_menu.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "core/cp437.h"
#include "core/list_selection.h"
#include "furniture/furniture.h"
#include "screens/authors_info.h"

namespace tulvar {
namespace {

constexpr PerLanguage<std::string_view> MenuTitle = {
    "           MENU PROGRAMU            ",  // Polish
    "            PROGRAM MENU            ",  // English
};

struct MenuItem {
  std::string_view plain;        // ends in │
  std::string_view highlighted;  // the same label, ending in ║
};

constexpr int kItemCount = 4;

constexpr PerLanguage<std::array<MenuItem, kItemCount>> MenuItems = {{
    {{
        // Polish
        {" Poszukiwania plemnikow w pamieci  │"_cp437,  // 1: the scan
         " Poszukiwania plemnikow w pamieci  ║"_cp437},
        {" Konfiguracja poszukiwan           │"_cp437,  // 2
         " Konfiguracja poszukiwan           ║"_cp437},
        {" Opcje specjalne (tylko od lat 18) │"_cp437,  // 3
         " Opcje specjalne (tylko od lat 18) ║"_cp437},
        {" Opisy niektorych plemnikow        │"_cp437,  // 4
         " Opisy niektorych plemnikow        ║"_cp437},
    }},
    {{
        // English
        {" Search memory for sperm           │"_cp437, " Search memory for sperm           ║"_cp437},
        {" Search configuration              │"_cp437, " Search configuration              ║"_cp437},
        {" Special options (over 18s only)   │"_cp437, " Special options (over 18s only)   ║"_cp437},
        {" Descriptions of some sperm        │"_cp437, " Descriptions of some sperm        ║"_cp437},
    }},
}};

// The title on row 9 and item k on row 9 + k, all from column 21, so the
// box's right edge is column 56.
constexpr int kBoxColumn = 21;
constexpr int kTitleRow = 9;

// Row 1 after Esc: the two texts run together, the advert from column 21.
struct Farewell {
  std::string_view words;
  std::string_view advert;
};
constexpr PerLanguage<Farewell> kFarewells = {{
    {"Uzywaj prezerwazyw!!", "Kup prezerwatywy firmy \"UNIMI\"!!!"},
    {"Always use condoms!!", "Buy condoms made by \"UNIMI\" Ltd!!"},
}};

constexpr bool ItemsAreWellFormed(const std::array<MenuItem, kItemCount>& items) {
  for (const MenuItem& item : items) {
    if (item.plain.size() != 36 || item.highlighted.size() != 36) return false;
    if (item.plain.substr(0, 35) != item.highlighted.substr(0, 35)) return false;
    if (item.plain[0] != ' ' || item.plain[34] != ' ') return false;
    if (GlyphOf(item.plain.back()) != kBoxVertical) return false;
    if (GlyphOf(item.highlighted.back()) != kBoxDoubleVertical) return false;
  }
  return true;
}
static_assert(EveryLanguage(MenuTitle, [](std::string_view title) { return title.size() == 36; }));
static_assert(EveryLanguage(MenuItems, ItemsAreWellFormed));
static_assert(EveryLanguage(kFarewells, [](const Farewell& farewell) {
  return farewell.words.size() == 20 && farewell.advert.size() == 33;
}));

// The frame, cleared in the colours the previous screen left, and the title.
void DrawFullMenu(Console& console, Language language) {
  DrawMenuFrame(console, language);
  console.SetBackground(kWhite);
  console.SetForeground(kDarkGray);
  console.MoveCursor(kBoxColumn, kTitleRow);
  console.PutText(InLanguage(MenuTitle, language));
}

// All four items White on Black, then the selected one rewritten in place,
// Black on LightGray. Leaves White on Black.
void DrawItemRows(Console& console, Language language, int selected) {
  const std::array<MenuItem, kItemCount>& items = InLanguage(MenuItems, language);
  console.SetBackground(kBlack);
  console.SetForeground(kWhite);
  for (int k = 1; k <= kItemCount; ++k) {
    console.MoveCursor(kBoxColumn, kTitleRow + k);
    console.PutText(items[static_cast<std::size_t>(k - 1)].plain);
  }
  console.MoveCursor(kBoxColumn, kTitleRow + selected);
  console.SetBackground(kWhite);
  console.SetForeground(kBlack);
  console.PutText(items[static_cast<std::size_t>(selected - 1)].highlighted);
  console.SetBackground(kBlack);
  console.SetForeground(kWhite);
}

// Reads until Enter, Esc, F10, Up or Down, comparing single bytes: the
// leading 0 of an extended key is passed over, and "D", "H", "P" count as
// F10, Up and Down.
void WaitForMenuKey(Console& console, KeyCode& LastKey) {
  for (;;) {
    console.MoveCursor(1, 1);
    LastKey = console.ReadKeyCode();
    switch (LastKey) {
      case kKeyEnter:
      case kKeyEsc:
      case kScanF10:
      case kScanUp:
      case kScanDown:
        return;
      default:
        break;
    }
  }
}

}  // namespace

MenuChoice SelectMenuItem(Console& console, KeyCode& LastKey, Language language) {
  DrawFullMenu(console, language);
  ListSelection selection(kItemCount);  // every full redraw starts on item 1
  for (;;) {
    DrawItemRows(console, language, selection.item());
    WaitForMenuKey(console, LastKey);
    if (LastKey == kKeyEsc) {
      const Farewell& farewell = InLanguage(kFarewells, language);
      SayFarewell(console, kLightGray, FarewellColour::kAfterClear, {farewell.words, farewell.advert}, true);
    }
    if (LastKey == kScanUp) selection.Up();
    if (LastKey == kScanDown) selection.Down();
    // The authors' page paints the frame back and leaves in `LastKey` the
    // key that closed it; Enter there acts on the selected item.
    if (LastKey == kScanF10) ShowAuthorsInfo(console, LastKey, language);
    if (LastKey == kKeyEnter) return static_cast<MenuChoice>(selection.item());
  }
}

}  // namespace tulvar
