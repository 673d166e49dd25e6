// The mock memory scan: a progress bar across row 22, one cell per step, a
// random location and file name on row 21, a find report's chance each step,
// and Esc between steps to end the program with a farewell.
#pragma once

#include "core/console.h"

namespace tulvar {

// Clears the screen and draws the scan screen's static parts. Leaves White
// on Black.
void ShowScanFrame(Console& console);
// Runs the 77 steps; returns only when the bar is full and no Esc was read.
void RunScan(Console& console, KeyCode& last_key);
// One step's location and file name on row 21, in the colours in force.
void ShowScanStep(Console& console);

}  // namespace tulvar
