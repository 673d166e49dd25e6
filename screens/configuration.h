// The mock configuration page behind the menu's second item. The first key
// breaks the table with a warning, the second returns. Leaves Black on Black.
#pragma once

#include "core/console.h"

namespace tulvar {

void ShowConfiguration(Console& console, KeyCode& last_key);

}  // namespace tulvar
