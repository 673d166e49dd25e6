#include "screens/authors_info.h"

namespace tulvar {

// Not built yet.
void ShowAuthorsInfo(Console& console, KeyCode& last_key) {
  (void)console;
  (void)last_key;
}

}  // namespace tulvar
