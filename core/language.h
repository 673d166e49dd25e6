// The languages the program speaks. Polish is its own and the default,
// whatever the locale; English is a translation a user asks for. A table
// of texts has one entry per language, in this order.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tulvar {

enum class Language : std::uint8_t { kPolish, kEnglish };

inline constexpr std::size_t kLanguageCount = 2;

// The entry of `language` in a table with one entry per language.
constexpr std::size_t LanguageIndex(Language language) { return static_cast<std::size_t>(language); }

}  // namespace tulvar
