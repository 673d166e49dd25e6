// ShowSpecialOptions: the age-gate box behind the menu's third item; any key
// returns. Leaves Black on Black.
#pragma once

#include "core/console.h"

namespace tulvar {

void ShowSpecialOptions(Console& console, KeyCode& last_key);

}  // namespace tulvar
