// The Windows edition beside the tests' console: each parity script
// (tests/parity/parity_scripts.h) typed at tulvar.exe under Wine in a
// pseudo-terminal, every checkpoint compared cell by cell, colours
// included (as Wine's console shows them: AsWineMeansIt), with what the
// tests' console shows after the same keys; the cells the scan's seed
// decides are left out, as the program takes its seed from the real time
// of day. Run by `make test-windows`, which names the Windows build in
// TULVAR_WINDOWS_BUILD.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/e2e_screens.h"
#include "tests/e2e/pty_harness.h"
#include "tests/parity/parity_scripts.h"

namespace tulvar::e2e {
namespace {

using testing::ParityScripts;

// Wine's first start in a fresh prefix takes about 20 s; a scan about 19 s.
constexpr int kStepTimeoutMs = 60'000;

class WindowsParity : public ::testing::TestWithParam<std::size_t> {};

TEST_P(WindowsParity, ShowsWhatTheTestsConsoleShows) {
  const char* build = std::getenv("TULVAR_WINDOWS_BUILD");
  ASSERT_NE(build, nullptr) << "TULVAR_WINDOWS_BUILD names no Windows build: run make test-windows";
  SpawnOptions options = UnderWine(build, "tulvar.exe");
  options.environment.emplace_back("LANG", "C.UTF-8");  // so Wine's console reads Φ from the terminal
  PtySession session(options);
  EXPECT_TRUE(WalkScript(session, ParityScripts()[GetParam()].steps, kStepTimeoutMs));
}

INSTANTIATE_TEST_SUITE_P(Scripts, WindowsParity, ::testing::Range<std::size_t>(0, ParityScripts().size()),
                         [](const auto& param_info) {
                           return testing::TestName(ParityScripts()[param_info.param]);
                         });

}  // namespace
}  // namespace tulvar::e2e
