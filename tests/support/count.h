// How often a part occurs in a text, for tests that look for the pieces of
// what a routine built (an SVG's elements, say).
#pragma once

#include <cstddef>
#include <string_view>

namespace tulvar::testing {

// Occurrences of `part` in `text`, overlapping ones included.
inline int Count(std::string_view text, std::string_view part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace tulvar::testing
