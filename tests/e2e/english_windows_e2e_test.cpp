// The Windows edition with --lang=en under Wine in a pseudo-terminal: the
// program speaks English there too, from the intro to the farewell. `make
// test-windows` builds the edition and names its build folder in
// TULVAR_WINDOWS_BUILD.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/e2e_screens.h"
#include "tests/e2e/pty_harness.h"
#include "tests/e2e/under_wine.h"
#include "tests/support/program_screens.h"
#include "tests/support/screen_helpers.h"
#include "tests/support/shows_screen.h"

namespace tulvar::e2e {
namespace {

using EnglishUnderWine = UnderWineTest;

TEST_F(EnglishUnderWine, TheMenuCellByCellThenTheFarewell) {
  PtySession session(WindowsProgram("tulvar.exe", {"--lang=en"}));
  ASSERT_TRUE(session.started()) << session.error();
  const ScreenBuffer menu = testing::ScreenWhereTheScriptEnds(Language::kEnglish, {});
  ASSERT_TRUE(session.WaitUntil(
      [&menu](const VtermScreen& screen) { return testing::ShowsScreen(screen, menu, AsWineMeansIt); },
      kWineTimeoutMs))
      << session.stderr_text() << testing::ShowsScreen(session.screen(), menu, AsWineMeansIt).message()
      << Dump(session.screen());

  session.Write("\x1b");
  const std::string farewell(testing::kEnglishMenuFarewell);
  EXPECT_TRUE(session.WaitUntil(
      [&farewell](const VtermScreen& screen) {
        return screen.RowText(1) == farewell + std::string(80 - farewell.size(), ' ') &&
               screen.RowText(2) == std::string(80, ' ');
      },
      kWineTimeoutMs))
      << Dump(session.screen());
  const auto status = session.WaitForExit(kWineTimeoutMs);
  ASSERT_TRUE(status.has_value()) << Dump(session.screen());
  EXPECT_EQ(status->shell_status(), 0);
}

}  // namespace
}  // namespace tulvar::e2e
