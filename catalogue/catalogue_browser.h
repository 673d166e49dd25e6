// The list of the twenty specimens behind the menu's fourth item, with a
// highlight moved by Up and Down and a description pane opened with Enter.
// Returns on Esc, with `last_key` holding 27.
#pragma once

#include <cstdint>

#include "catalogue/specimens.h"
#include "core/console.h"

namespace tulvar {

// The highlighted specimen number, 1-20, wrapping round at both ends. Every
// visit to the catalogue starts at 1.
class CatalogueSelection {
 public:
  int number() const { return number_; }
  void MoveUp() { number_ = number_ == 1 ? kSpecimenCount : number_ - 1; }
  void MoveDown() { number_ = number_ == kSpecimenCount ? 1 : number_ + 1; }

 private:
  int number_ = 1;
};

void BrowseCatalogue(Console& console, KeyCode& last_key);
// Draws the pane of specimen `number` (1-20), reads one key into `last_key`
// and paints the pane area over. Leaves Red on Black.
void ShowSpecimen(Console& console, KeyCode& last_key, std::uint8_t number);

}  // namespace tulvar
