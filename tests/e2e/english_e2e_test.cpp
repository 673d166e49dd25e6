// The built program with --lang=en in a pseudo-terminal, read through
// libvterm: a whole run in English (the intro, the menu, the notice of a
// terminal too small, a scan whose find reports are answered by Y and by
// n, code 232 at the completion box) and the three farewells. The clock is
// held, so the scan is the tests' console's to the cell, and every wait is
// for the whole screen it draws in English after the same keys.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/e2e_screens.h"
#include "tests/e2e/pty_harness.h"
#include "tests/support/screen_text.h"

namespace tulvar::e2e {
namespace {

using testing::FindReportWaits;

// A scan's steps pause up to half a second each: 77 of them take up to 38 s.
constexpr int kScanTimeoutMs = 60'000;

constexpr WalkOptions kInEnglish{
    .timeout_ms = kScanTimeoutMs, .language = Language::kEnglish, .clock_held = true};

// `rows`: a terminal taller than the screen keeps it in place when the
// program ends and the prompt goes below it.
SpawnOptions InEnglish(int rows = 25) {
  SpawnOptions options;
  options.arguments = {"--lang=en"};
  options.rows = rows;
  return HoldingTheClock(options);
}

TEST(EnglishEndToEnd, AWholeRunInEnglish) {
  PtySession session(InEnglish(30));
  ASSERT_TRUE(session.started()) << session.error();
  // The intro's first band, its logo and spaced title, or already its fill.
  ASSERT_TRUE(session.WaitForOneOf({TheIntrosHold(Language::kEnglish), TheIntrosFill()}))
      << Dump(session.screen());
  KeyWalk walk(session, kInEnglish);
  ASSERT_TRUE(walk.Step());

  session.Resize(72, 20);
  ASSERT_TRUE(session.Expect(TooSmallNotice(72, 20, "Enlarge the window to 80x25 (now 72x20)")));
  session.Resize(80, 30);
  ASSERT_TRUE(session.Expect(walk.expected()));

  // The first find report answered Y, the next one n, and every one after
  // it n too, to the completion box; then code 232.
  ASSERT_TRUE(walk.Step({"Enter"}));
  ASSERT_TRUE(FindReportWaits(walk.checkpoint().screen)) << "the scan at the held time finds nothing";
  ASSERT_TRUE(walk.Step({"Y"}));
  ASSERT_TRUE(FindReportWaits(walk.checkpoint().screen)) << "the scan at the held time finds only once";
  ASSERT_TRUE(walk.Step({"n"}, true));
  ASSERT_TRUE(walk.Step({"Φ"}));  // code 232: the end, the completion box left on the screen
  EXPECT_EQ(ScanProgress(session.screen()), 77);
  EXPECT_TRUE(GivenBack(session));
}

// Each Esc way out in English: the screen cleared and the farewell on row
// 1, status 0. Esc typed with the Enter that starts the scan is read after
// its first step, which at the held time finds nothing.
TEST(EnglishEndToEnd, EachEscShowsItsEnglishFarewell) {
  const struct {
    const char* where;
    std::vector<std::string> before_esc;  // from the menu
  } cases[] = {
      {"the menu", {}},
      {"a scan", {"Enter"}},
      {"a find report", {"Enter"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    PtySession session(InEnglish());
    KeyWalk walk(session, kInEnglish);
    ASSERT_TRUE(walk.Step());
    if (std::string_view(c.where) == "a find report") {
      ASSERT_TRUE(walk.Step(c.before_esc));
      ASSERT_TRUE(FindReportWaits(walk.checkpoint().screen));
      ASSERT_TRUE(walk.Step({"Esc"}));
    } else {
      std::vector<std::string> keys = c.before_esc;
      keys.emplace_back("Esc");
      ASSERT_TRUE(walk.Step(keys));
    }
    ASSERT_EQ(walk.checkpoint().exit_code, 0) << "the program did not end with status 0";
    EXPECT_TRUE(GivenBack(session));
  }
}

}  // namespace
}  // namespace tulvar::e2e
