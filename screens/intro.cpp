#include "screens/intro.h"

namespace tulvar {

// Not built yet.
void ShowIntro(Console& console) { (void)console; }

}  // namespace tulvar
