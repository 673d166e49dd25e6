// What the Windows end-to-end tests share: the Windows build under test
// (TULVAR_WINDOWS_BUILD, named by make test-windows), its programs under
// Wine, and Wine's time to start.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/e2e_screens.h"
#include "tests/e2e/pty_harness.h"

namespace tulvar::e2e {

// Wine's first start in a fresh prefix takes about 20 s; the intro 5 s.
inline constexpr int kWineTimeoutMs = 60'000;

inline std::string WindowsBuild() {
  const char* folder = std::getenv("TULVAR_WINDOWS_BUILD");
  return folder != nullptr ? folder : "";
}

// `program` (a path in the Windows build) under Wine.
inline SpawnOptions WindowsProgram(const std::string& program,
                                   const std::vector<std::string>& arguments = {}) {
  return UnderWine(WindowsBuild(), program, arguments);
}

// Wine's console shows its LightGray on Black, the console's plain colours,
// in the terminal's own default colours: a cell read as it means it.
inline TermCell AsWineMeansIt(TermCell cell) {
  if (cell.foreground == kDefaultColour) cell.foreground = kLightGray;
  if (cell.background == kDefaultColour) cell.background = kBlack;
  return cell;
}

// Fails the test at once when there is no Windows build to test.
class UnderWineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(WindowsBuild().empty())
        << "TULVAR_WINDOWS_BUILD names no Windows build: run make test-windows";
  }
};

// Until the program has ended, and Wine's console, which may write its last
// bytes as it closes after the program's process, with it (the program's
// session is empty: PtySession::WaitForExit).
inline std::optional<ExitStatus> WaitForExit(PtySession& session) {
  return session.WaitForExit(kWineTimeoutMs);
}

}  // namespace tulvar::e2e
