// The languages the program speaks. Polish is its own and the default,
// whatever the locale; English is a translation a user asks for. A table
// of texts has one entry per language, in this order: a screen's texts are
// a PerLanguage table beside the screen, and the screen draws the entry of
// the language it is given.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tulvar {

enum class Language : std::uint8_t { kPolish, kEnglish };

inline constexpr std::size_t kLanguageCount = 2;

// The entry of `language` in a table with one entry per language.
constexpr std::size_t LanguageIndex(Language language) { return static_cast<std::size_t>(language); }

// A table with one entry per language, Polish first. The entries have one
// type, so every language's texts have the same shape and count: a seed
// draws the same numbers whatever the language.
template <typename Entry>
using PerLanguage = std::array<Entry, kLanguageCount>;

// The entry of `language` in `table`.
template <typename Entry>
constexpr const Entry& InLanguage(const PerLanguage<Entry>& table, Language language) {
  return table[LanguageIndex(language)];
}

// Whether `check` holds for every language's entry of `table`: how a
// table's compile-time checks cover each language.
template <typename Entry, typename Check>
constexpr bool EveryLanguage(const PerLanguage<Entry>& table, Check check) {
  for (const Entry& entry : table) {
    if (!check(entry)) return false;
  }
  return true;
}

}  // namespace tulvar
