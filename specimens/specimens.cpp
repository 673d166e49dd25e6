// Compile-time checks of the specimen tables: the list rows against the
// names, and the description lines against the pane they are shown in.
#include "specimens/specimens.h"

namespace tulvar {
namespace {

constexpr bool ListRowsMatchTheNames() {
  for (std::size_t n = 0; n < CatalogueRows.size(); ++n) {
    const std::string_view row = CatalogueRows[n];
    const std::string_view name = SpecimenNames[n];
    if (row.size() != kCatalogueRowWidth || GlyphOf(row.back()) != kBoxVertical) return false;
    if (row.substr(0, name.size()) != name) return false;
    for (std::size_t i = name.size(); i + 1 < row.size(); ++i) {
      if (row[i] != ' ') return false;
    }
  }
  return true;
}
static_assert(ListRowsMatchTheNames());
static_assert(CatalogueRows[0].substr(0, 4) == "BMW " && CatalogueRows[19].substr(0, 12) == "KOWALSKIEGO ");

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

constexpr bool DescriptionLinesFitThePane() {
  for (const SpecimenDescription& description : SpecimenDescriptions) {
    for (const std::string_view line : description) {
      if (!IsDescriptionLine(line)) return false;
    }
  }
  return true;
}
static_assert(DescriptionLinesFitThePane());

}  // namespace
}  // namespace tulvar
