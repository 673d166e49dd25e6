/*
 * Runs the chosen screen to its end and asks again, passing the caller's LastKey to each screen by
 * reference.
 */
#include "flow/menu_dispatch.h"

#include "catalogue/catalogue_browser.h"
#include "screens/configuration.h"
#include "screens/main_menu.h"
#include "screens/special_options.h"

namespace tulvar {

void RunMainMenu(Console& console, KeyCode& LastKey, Language language) {
  for (;;) {
    switch (SelectMenuItem(console, LastKey, language)) {
      case MenuChoice::kScan:
        // Leaves the loop as well as the switch; each break below leaves only the switch, so the
        // menu comes back.
        return;
      case MenuChoice::kConfiguration:
        ShowConfiguration(console, LastKey, language);
        break;
      case MenuChoice::kSpecialOptions:
        ShowSpecialOptions(console, LastKey, language);
        break;
      case MenuChoice::kCatalogue:
        BrowseCatalogue(console, LastKey, language);
        break;
    }
  }
}

}  // namespace tulvar
