// The list of the twenty specimens behind the menu's fourth item, with a
// highlight moved by Up and Down and a description pane opened with Enter.
// Returns on Esc, with `last_key` holding 27.
#pragma once

#include <cstdint>

#include "core/console.h"

namespace tulvar {

void BrowseCatalogue(Console& console, KeyCode& last_key);
// Draws the pane of specimen `number` (1-20), reads one key into `last_key`
// and paints the pane area over. Leaves Red on Black.
void ShowSpecimen(Console& console, KeyCode& last_key, std::uint8_t number);

}  // namespace tulvar
