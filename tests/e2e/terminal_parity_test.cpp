// The terminal edition beside the tests' console: each parity script
// (tests/parity/parity_scripts.h) typed at the built program in a
// pseudo-terminal, its clock held at the scripts' time of day, every
// checkpoint compared cell by cell, colours included, with what the tests'
// console shows after the same keys: a scan's cells too, as its seed is the
// same.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/e2e_screens.h"
#include "tests/e2e/pty_harness.h"
#include "tests/parity/parity_scripts.h"

namespace tulvar::e2e {
namespace {

using testing::ParityScripts;

// A scan takes about 19 s.
constexpr int kStepTimeoutMs = 60'000;

class TerminalParity : public ::testing::TestWithParam<std::size_t> {};

TEST_P(TerminalParity, ShowsWhatTheTestsConsoleShows) {
  PtySession session(HoldingTheClock({}));
  EXPECT_TRUE(WalkScript(session, ParityScripts()[GetParam()].steps,
                         {.timeout_ms = kStepTimeoutMs, .clock_held = true}));
}

INSTANTIATE_TEST_SUITE_P(Scripts, TerminalParity, ::testing::Range<std::size_t>(0, ParityScripts().size()),
                         [](const auto& param_info) {
                           return testing::TestName(ParityScripts()[param_info.param]);
                         });

}  // namespace
}  // namespace tulvar::e2e
