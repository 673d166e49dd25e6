#include "flow/menu_dispatch.h"

#include "catalogue/catalogue_browser.h"
#include "screens/adult_options.h"
#include "screens/configuration.h"
#include "screens/main_menu.h"

namespace tulvar {

void RunMainMenu(Console& console, KeyCode& LastKey) {
  for (;;) {
    switch (SelectMenuItem(console, LastKey)) {
      case 1:
        return;
      case 2:
        ShowConfiguration(console, LastKey);
        break;
      case 3:
        ShowSpecialOptions(console, LastKey);
        break;
      default:
        BrowseCatalogue(console, LastKey);
        break;
    }
  }
}

}  // namespace tulvar
