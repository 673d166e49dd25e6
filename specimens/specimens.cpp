// Compile-time checks of the specimen tables: the list rows against the
// names, the names against the places that show them, and the description
// lines against the pane they are shown in, in every language.
#include "specimens/specimens.h"

namespace tulvar {
namespace {

constexpr bool ListRowsMatchTheNames(Language language) {
  const auto& names = InLanguage(SpecimenNames, language);
  const auto& rows = InLanguage(CatalogueRows, language);
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const std::string_view row = rows[n];
    const std::string_view name = names[n];
    if (row.size() != kCatalogueRowWidth || GlyphOf(row.back()) != kBoxVertical) return false;
    if (row.substr(0, name.size()) != name) return false;
    for (std::size_t i = name.size(); i + 1 < row.size(); ++i) {
      if (row[i] != ' ') return false;
    }
  }
  return true;
}
static_assert(ListRowsMatchTheNames(Language::kPolish) && ListRowsMatchTheNames(Language::kEnglish));
static_assert(CatalogueRows[0][0].substr(0, 4) == "BMW " &&
              CatalogueRows[0][19].substr(0, 12) == "KOWALSKIEGO ");

// A name is printable ASCII with no space at either end, and at most 17
// characters: it ends by column 59 in a find report and leaves the list's
// bar room. The Polish names' longest are 17.
constexpr std::size_t kLongestName = 17;
constexpr bool IsName(std::string_view name) {
  if (name.empty() || name.size() > kLongestName || name.front() == ' ' || name.back() == ' ') return false;
  for (const char c : name) {
    if (c < ' ' || c > '~') return false;
  }
  return true;
}
constexpr bool AreNames(const std::array<std::string_view, kSpecimenCount>& names) {
  for (const std::string_view name : names) {
    if (!IsName(name)) return false;
  }
  return true;
}
static_assert(EveryLanguage(SpecimenNames, AreNames));

constexpr std::size_t kShortestLine = 15;
constexpr std::size_t kLongestLine = 34;

// One leading space, then plain printable ASCII that does not start with
// another space.
constexpr bool IsDescriptionLine(std::string_view line) {
  if (line.size() < kShortestLine || line.size() > kLongestLine) return false;
  if (line[0] != ' ' || line[1] == ' ') return false;
  for (const char c : line) {
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

constexpr bool DescriptionLinesFitThePane(
    const std::array<SpecimenDescription, kSpecimenCount>& descriptions) {
  for (const SpecimenDescription& description : descriptions) {
    for (const std::string_view line : description) {
      if (!IsDescriptionLine(line)) return false;
    }
  }
  return true;
}
static_assert(EveryLanguage(SpecimenDescriptions, DescriptionLinesFitThePane));

}  // namespace
}  // namespace tulvar
