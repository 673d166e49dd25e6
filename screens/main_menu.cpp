#include "screens/main_menu.h"

namespace tulvar {

// Not built yet: waits for Enter, ends on Esc.
void RunMainMenu(Console& console, KeyCode& last_key) {
  for (;;) {
    last_key = console.ReadKeyCode();
    if (last_key == kKeyEnter) return;
    if (last_key == kKeyEsc) console.EndProgram(0);
  }
}

}  // namespace tulvar
