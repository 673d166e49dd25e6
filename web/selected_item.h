// The selected item of a list screen (the main menu, the catalogue), found
// in the cells as a sighted user finds it: the one item drawn Black on
// LightGray among its neighbours drawn White on Black. The page names it in
// words for screen readers, which see neither the colours nor the ║ the
// menu marks it with.
#pragma once

#include <optional>

#include "core/screen_buffer.h"

namespace tulvar {

struct SelectedItem {
  int row = 0;
  int first_column = 0;
  int last_column = 0;

  friend bool operator==(const SelectedItem&, const SelectedItem&) = default;
};

// The first run of at least a few Black on LightGray cells, a letter or a
// digit among them, whose row above or below is White on Black all along
// it; nothing when no row is.
std::optional<SelectedItem> FindSelectedItem(const ScreenBuffer& screen);

}  // namespace tulvar
