// One chance in ten per scan step: a boxed report of a found specimen with a
// random brand, size, age and aggressiveness, and a question answered with
// T or N. Esc at the question ends the program.
#pragma once

#include "core/console.h"

namespace tulvar {

void MaybeReportFind(Console& console, KeyCode& last_key);

}  // namespace tulvar
