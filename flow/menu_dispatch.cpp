#include "flow/menu_dispatch.h"

#include "catalogue/catalogue_browser.h"
#include "screens/configuration.h"
#include "screens/main_menu.h"
#include "screens/special_options.h"

namespace tulvar {

void RunMainMenu(Console& console, KeyCode& last_key) {
  for (;;) {
    switch (SelectMenuItem(console, last_key)) {
      case 1:
        return;
      case 2:
        ShowConfiguration(console, last_key);
        break;
      case 3:
        ShowSpecialOptions(console, last_key);
        break;
      default:
        BrowseCatalogue(console, last_key);
        break;
    }
  }
}

}  // namespace tulvar
