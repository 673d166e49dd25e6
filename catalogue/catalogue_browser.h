// The catalogue behind the menu's fourth item: the banner, a heading on row
// 4 and the twenty specimens listed on rows 5-24, with a highlight moved by
// Up and Down, and on Enter the chosen one's description in a pane over
// columns 44-78, rows 10-17.
#pragma once

#include <cstdint>

#include "core/console.h"
#include "core/language.h"

namespace tulvar {

// Returns on Esc, with `LastKey` holding 27: White on Black after an Esc in
// the list, Red on Black after the Esc that closed a pane.
void BrowseCatalogue(Console& console, KeyCode& LastKey, Language language);
// Draws the pane of specimen `number` (1-20), reads one key into `LastKey`
// and paints the pane area over. Leaves Red on Black.
void ShowSpecimen(Console& console, KeyCode& LastKey, Language language, std::uint8_t number);

}  // namespace tulvar
