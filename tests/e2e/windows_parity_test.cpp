// The Windows edition beside the tests' console: each parity script
// (tests/parity/parity_scripts.h) typed at tulvar.exe under Wine in a
// pseudo-terminal, its clock held at the scripts' time of day (in a Wine
// prefix of its own), every checkpoint compared cell by cell, colours
// included (as Wine's console shows them: AsWineMeansIt), with what the
// tests' console shows after the same keys: a scan's cells too, as its seed
// is the same. Run by `make test-windows`, which names the Windows build in
// TULVAR_WINDOWS_BUILD.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/e2e_screens.h"
#include "tests/e2e/pty_harness.h"
#include "tests/e2e/under_wine.h"
#include "tests/parity/parity_scripts.h"

namespace tulvar::e2e {
namespace {

using testing::ParityScripts;

// The held clock's Wine prefix is made on its first start, while the other
// parity tests wait for it.
constexpr int kFirstStartMs = 180'000;

class WindowsParity : public UnderWineTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(WindowsParity, ShowsWhatTheTestsConsoleShows) {
  SpawnOptions options = HoldingTheClock(WindowsProgram("tulvar.exe"));
  options.environment.emplace_back("LANG", "C.UTF-8");  // so Wine's console reads Φ from the terminal
  PtySession session(options);
  ASSERT_TRUE(session.WaitForOneOf({TheIntrosHold(), TheIntrosFill(), TheMenu()}, kFirstStartMs))
      << session.stderr_text() << Dump(session.screen());
  EXPECT_TRUE(WalkScript(session, ParityScripts()[GetParam()].steps,
                         {.timeout_ms = kWineTimeoutMs, .clock_held = true}));
}

INSTANTIATE_TEST_SUITE_P(Scripts, WindowsParity, ::testing::Range<std::size_t>(0, ParityScripts().size()),
                         [](const auto& param_info) {
                           return testing::TestName(ParityScripts()[param_info.param]);
                         });

}  // namespace
}  // namespace tulvar::e2e
