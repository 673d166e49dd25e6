#include "screens/configuration.h"

namespace tulvar {

// Not built yet.
void ShowConfiguration(Console& console, KeyCode& last_key) {
  (void)console;
  (void)last_key;
}

}  // namespace tulvar
