// The languages the program speaks. Polish is its own and the default,
// whatever the locale; English is a translation a user asks for.
#pragma once

#include <cstdint>

namespace tulvar {

enum class Language : std::uint8_t { kPolish, kEnglish };

}  // namespace tulvar
