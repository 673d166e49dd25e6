#include "screens/special_options.h"

namespace tulvar {

// Not built yet.
void ShowSpecialOptions(Console& console, KeyCode& last_key) {
  (void)console;
  (void)last_key;
}

}  // namespace tulvar
