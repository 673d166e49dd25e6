// The selected item the page names for screen readers, found in the cells
// of the real program's screens on the tests' console: the menu's and the
// catalogue's highlighted rows, and nothing on the screens without a list.
#include "web/selected_item.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "flow/program.h"
#include "scan/scan_run.h"
#include "tests/support/screen_helpers.h"

namespace tulvar {
namespace {

using testing::RowText;
using testing::RunToKeyWait;
using testing::TestConsole;

// Down pressed `times` times, then `then`.
std::vector<KeyCode> Down(int times, std::vector<KeyCode> then = {}) {
  std::vector<KeyCode> keys;
  for (int i = 0; i < times; ++i) keys.insert(keys.end(), {kKeyExtended, kScanDown});
  keys.insert(keys.end(), then.begin(), then.end());
  return keys;
}
// To the catalogue (menu item 4), then `then`.
std::vector<KeyCode> InTheCatalogue(const std::vector<KeyCode>& then) {
  std::vector<KeyCode> keys = Down(3, {kKeyEnter});
  keys.insert(keys.end(), then.begin(), then.end());
  return keys;
}

struct SelectedCase {
  const char* screen;
  std::vector<KeyCode> keys;  // from the menu after the intro
  std::optional<SelectedItem> selected;
};

// The menu's items span columns 21-56 of rows 10-13; the catalogue's list
// rows columns 1-41 of rows 5-24.
const SelectedCase kCases[] = {
    {"the menu", {}, SelectedItem{10, 21, 56}},
    {"the menu, item 3", Down(2), SelectedItem{12, 21, 56}},
    {"the catalogue", InTheCatalogue({}), SelectedItem{5, 1, 41}},
    {"the catalogue, specimen 20", InTheCatalogue({kKeyExtended, kScanUp}), SelectedItem{24, 1, 41}},
    {"a specimen's pane open over the catalogue", InTheCatalogue(Down(7, {kKeyEnter})),
     SelectedItem{12, 1, 41}},
    {"the catalogue after a pane", InTheCatalogue({kKeyEnter, 'x'}), SelectedItem{5, 1, 41}},
    {"the authors' page", {kKeyExtended, kScanF10}, std::nullopt},
    {"the menu after the authors' page", Down(1, {kKeyExtended, kScanF10, 'x'}), SelectedItem{11, 21, 56}},
    {"the configuration", Down(1, {kKeyEnter}), std::nullopt},
    {"the special options", Down(2, {kKeyEnter}), std::nullopt},
    {"a scan's first question", {kKeyEnter}, std::nullopt},
};

TEST(SelectedItem, ListScreensNameTheirHighlightedRowAndOthersNone) {
  for (const SelectedCase& c : kCases) {
    TestConsole console;
    for (const KeyCode key : c.keys) console.QueueKeys({key});
    RunToKeyWait([&] { RunProgram(console); });
    const std::optional<SelectedItem> found = FindSelectedItem(console.screen());
    EXPECT_EQ(found, c.selected) << c.screen << ": found row " << (found ? found->row : 0) << " \""
                                 << (found ? RowText(console.screen(), found->row) : "") << "\"";
  }
}

// The completion box's top row is a lit run of blanks over the scan
// screen's plain cells (cleared White on Black, as the menu leaves the
// colours): a box's edge, not an item.
TEST(SelectedItem, TheCompletionBoxOverTheScanHasNone) {
  TestConsole console;
  console.SetForeground(kWhite);
  ShowScanFrame(console);
  ShowScanComplete(console);
  const std::optional<SelectedItem> found = FindSelectedItem(console.screen());
  EXPECT_EQ(found, std::nullopt) << "found row " << (found ? found->row : 0);
}

}  // namespace
}  // namespace tulvar
