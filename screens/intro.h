// The first screen of every run: the logo and title band, a 1.5 s hold, the
// dotted panel and credit line, and a mock disk search whose bar fills 76
// cells at a pace drawn from the unseeded generator. Reads no keys. Leaves
// Yellow on Black, the output position at column 79, row 10. Its texts are
// in `language`.
#pragma once

#include "core/console.h"
#include "core/language.h"

namespace tulvar {

void ShowIntro(Console& console, Language language);

}  // namespace tulvar
