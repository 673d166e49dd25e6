#include "catalogue/catalogue_browser.h"

namespace tulvar {

// Not built yet.
void BrowseCatalogue(Console& console, KeyCode& last_key) {
  (void)console;
  (void)last_key;
}
void ShowSpecimen(Console& console, KeyCode& last_key, std::uint8_t number) {
  (void)console;
  (void)last_key;
  (void)number;
}

}  // namespace tulvar
