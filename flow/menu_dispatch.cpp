#include "flow/menu_dispatch.h"

#include "catalogue/catalogue_browser.h"
#include "screens/configuration.h"
#include "screens/main_menu.h"
#include "screens/special_options.h"

namespace tulvar {

void RunMainMenu(Console& console, KeyCode& LastKey) {
  for (;;) {
    switch (SelectMenuItem(console, LastKey)) {
      case MenuChoice::kScan:
        return;
      case MenuChoice::kConfiguration:
        ShowConfiguration(console, LastKey);
        break;
      case MenuChoice::kSpecialOptions:
        ShowSpecialOptions(console, LastKey);
        break;
      case MenuChoice::kCatalogue:
        BrowseCatalogue(console, LastKey);
        break;
    }
  }
}

}  // namespace tulvar
