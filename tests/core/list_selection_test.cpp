// The wrap-around selection the menu and the catalogue share.
#include "core/list_selection.h"

#include <gtest/gtest.h>

#include <string>

namespace tulvar {
namespace {

// Items count from 1 and a new selection stands on item 1, so with 4 entries Up goes from 1 to 4,
// and a fourth Down goes from 4 back to 1.
TEST(ListSelection, WrapsAtBothEnds) {
  struct Case {
    int count;
    std::string moves;  // 'u' Up, 'd' Down
    int item;
  };
  const Case cases[] = {
      {4, "", 1},
      {4, "d", 2},
      {4, "ddd", 4},
      {4, "dddd", 1},
      {4, "u", 4},
      {4, "uu", 3},
      {4, "uuuu", 1},
      {4, "du", 1},
      {4, "uddd", 3},
      {20, "u", 20},
      {20, "uud", 20},
      {20, std::string(20, 'd'), 1},
      {20, std::string(19, 'd'), 20},
      {1, "u", 1},
      {1, "d", 1},
      {2, "ddd", 2},
  };
  for (const Case& c : cases) {
    ListSelection selection(c.count);
    // Any letter but 'u' moves Down: "uddd" over 4 entries passes 4, 1 and 2 and ends on 3.
    for (const char move : c.moves) move == 'u' ? selection.Up() : selection.Down();
    EXPECT_EQ(selection.item(), c.item) << c.count << " entries, moves \"" << c.moves << "\"";
  }
}

}  // namespace
}  // namespace tulvar
