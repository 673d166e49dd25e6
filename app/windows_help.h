// What `tulvar --help` (and `/?`, `-?`) prints on Windows: a text written for
// a Windows user, about the console window, cmd and PowerShell, Ctrl+Break,
// closing the window, README.txt, and the exit statuses as they are there.
#pragma once

#include <string_view>

#include "core/language.h"

namespace tulvar {

// The help in `language`: ASCII only, no line wider than 79 columns (an
// 80-column console wraps a full line), ending in a line end.
std::string_view WindowsHelpText(Language language);

}  // namespace tulvar
