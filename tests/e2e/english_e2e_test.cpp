// The built program with --lang=en in a pseudo-terminal, read through
// libvterm: a whole run in English (the intro, the menu, the notice of a
// terminal too small, a scan whose find reports are answered by Y and by
// n, code 232 at the completion box) and the three farewells. Every wait is
// for whole rows, row 25 among them, as the tests' console draws them in
// English.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "scan/scan_run.h"
#include "tests/e2e/e2e_screens.h"
#include "tests/e2e/pty_harness.h"
#include "tests/support/program_screens.h"
#include "tests/support/screen_helpers.h"
#include "tests/support/shows_screen.h"

namespace tulvar::e2e {
namespace {

// A scan's steps pause up to half a second each: 77 of them take up to 38 s.
constexpr int kScanTimeoutMs = 60'000;

// `rows`: a terminal taller than the screen keeps it in place when the
// program ends and the prompt goes below it.
SpawnOptions InEnglish(int rows = 25) {
  SpawnOptions options;
  options.arguments = {"--lang=en"};
  options.rows = rows;
  return options;
}

// Rows of the program's screen as the tests' console draws them, to wait
// for on the terminal: whole rows, each as a user reads it.
struct Rows {
  ScreenBuffer screen;
  std::vector<int> rows;

  bool ShownOn(const VtermScreen& term) const {
    for (const int row : rows) {
      for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
        if (!testing::ShowsCell(term.Cell(column, row), screen.At(column, row))) return false;
      }
    }
    return true;
  }
};

// Until `rows` show; the failure names what does.
::testing::AssertionResult WaitForRows(PtySession& session, const Rows& rows, const char* what,
                                       int timeout_ms = kDefaultTimeoutMs) {
  if (session.WaitUntil([&rows](const VtermScreen& term) { return rows.ShownOn(term); }, timeout_ms)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no " << what << Dump(session.screen());
}

// Rows 1-25.
std::vector<int> EveryRow() {
  std::vector<int> rows(ScreenBuffer::kRows);
  std::iota(rows.begin(), rows.end(), 1);
  return rows;
}

// The English menu as it comes after the intro.
Rows Menu() { return {testing::ScreenWhereTheScriptEnds(Language::kEnglish, {}), EveryRow()}; }

// The scan screen's frame: rows 1-4, the rule on row 24 and the footer.
Rows ScanFrame() {
  testing::TestConsole console;
  ShowScanFrame(console, Language::kEnglish);
  return {console.screen(), {1, 2, 3, 4, 24, 25}};
}

// A find report's box over the scan: every row of it but those of the
// drawn values, and the footer.
Rows FindReportBox() {
  const ScreenBuffer report =
      testing::ScreenWhereTheScriptEnds(Language::kEnglish, {kKeyEnter}, {12, 34, 56, 6});
  return {report, {10, 11, 16, 17, 18, 19, 24, 25}};
}

// The completion box over the finished scan: its rows, the full bar and
// the footer.
Rows CompletionBox() {
  const ScreenBuffer box = testing::ScreenWhereTheScriptEnds(
      Language::kEnglish, {kKeyEnter}, {12, 34, 56, 6}, [](testing::TestConsole& c) {
        if (c.keys_left() == 0 && testing::FindReportWaits(c.screen())) c.QueueText("n");
      });
  return {box, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22, 24, 25}};
}

// Row 1 reads `text` and blanks, and nothing else is on the screen.
bool ShowsOnlyOnRowOne(const VtermScreen& screen, std::string_view text) {
  if (screen.RowText(1) != std::string(text) + std::string(80 - text.size(), ' ')) return false;
  for (int row = 2; row <= 25; ++row) {
    if (screen.RowText(row) != std::string(80, ' ')) return false;
  }
  return true;
}

// From the menu into a scan, until its frame is drawn.
::testing::AssertionResult StartScan(PtySession& session) {
  if (auto shown = WaitForRows(session, Menu(), "English menu"); !shown) return shown;
  session.Write("\r");
  return WaitForRows(session, ScanFrame(), "English scan frame");
}

// Runs a scan on until `done` holds: at a find report `answer` gives the
// answer to type, at the completion box Enter starts another scan. Fails
// after `scans` scans.
::testing::AssertionResult ScanUntil(PtySession& session, const std::function<bool(const VtermScreen&)>& done,
                                     const std::function<std::string()>& answer, int scans = 3) {
  const Rows report = FindReportBox();
  const Rows completion = CompletionBox();
  for (int scan = 1;;) {
    if (!session.WaitUntil(
            [&](const VtermScreen& term) {
              return done(term) || report.ShownOn(term) || completion.ShownOn(term);
            },
            kScanTimeoutMs)) {
      return ::testing::AssertionFailure() << "the scan stopped" << Dump(session.screen());
    }
    if (done(session.screen())) return ::testing::AssertionSuccess();
    if (report.ShownOn(session.screen())) {
      if (auto answered = AnswerFindReport(session, answer()); !answered) return answered;
      continue;
    }
    if (++scan > scans) return ::testing::AssertionFailure() << "not after " << scans << " scans";
    session.Write("\r");
    if (auto scanning = StartScan(session); !scanning) return scanning;
  }
}

TEST(EnglishEndToEnd, AWholeRunInEnglish) {
  PtySession session(InEnglish(30));
  ASSERT_TRUE(session.started()) << session.error();
  // The intro holds its first band 1.5 s: the logo and the spaced title.
  ASSERT_TRUE(
      WaitForRows(session, {testing::IntroDuringItsHold(Language::kEnglish), EveryRow()}, "English intro"));
  ASSERT_TRUE(WaitForRows(session, Menu(), "English menu"));

  session.Resize(72, 20);
  ASSERT_TRUE(session.WaitUntil([](const VtermScreen& screen) {
    return screen.RowText(1) == "Enlarge the window to 80x25 (now 72x20)" + std::string(33, ' ') &&
           screen.RowText(20) == std::string(72, ' ');
  })) << Dump(session.screen());
  session.Resize(80, 30);

  // One report answered Y, the next n; a scan without two finds is
  // followed by another.
  ASSERT_TRUE(StartScan(session));
  int answers = 0;
  ASSERT_TRUE(ScanUntil(
      session, [&answers](const VtermScreen&) { return answers == 2; },
      [&answers] { return ++answers == 1 ? std::string("Y") : std::string("n"); }));
  const Rows completion = CompletionBox();
  ASSERT_TRUE(ScanUntil(
      session, [&completion](const VtermScreen& term) { return completion.ShownOn(term); },
      [] { return std::string("N"); }));

  session.Write("Φ");  // code 232
  ASSERT_TRUE(EndsGivingBack(session, 0));
  EXPECT_TRUE(completion.ShownOn(session.screen())) << Dump(session.screen());
  EXPECT_EQ(ScanProgress(session.screen()), 77);
}

// Each Esc way out in English: the farewell alone on row 1.
TEST(EnglishEndToEnd, EachEscShowsItsEnglishFarewell) {
  {
    SCOPED_TRACE("the menu");
    PtySession session(InEnglish());
    ASSERT_TRUE(WaitForRows(session, Menu(), "English menu"));
    ASSERT_TRUE(EscEndsTheProgram(session));
    EXPECT_TRUE(ShowsOnlyOnRowOne(session.screen(), testing::kEnglishMenuFarewell)) << Dump(session.screen());
    EXPECT_TRUE(session.screen().cursor_visible());
  }
  {
    SCOPED_TRACE("a scan");
    PtySession session(InEnglish());
    ASSERT_TRUE(StartScan(session));
    ASSERT_TRUE(EscEndsTheProgram(session));
    // Esc is read after the step it was typed in, unless (seldom) a find
    // report opens in the next step just as it arrives and reads it.
    EXPECT_TRUE(ShowsOnlyOnRowOne(session.screen(), testing::kEnglishScanFarewell) ||
                ShowsOnlyOnRowOne(session.screen(), testing::kEnglishReportFarewell))
        << Dump(session.screen());
  }
  {
    SCOPED_TRACE("a find report");
    PtySession session(InEnglish());
    ASSERT_TRUE(StartScan(session));
    const Rows report = FindReportBox();
    ASSERT_TRUE(ScanUntil(
        session, [&report](const VtermScreen& term) { return report.ShownOn(term); }, [] { return "n"; }));
    ASSERT_TRUE(EscEndsTheProgram(session));
    EXPECT_TRUE(ShowsOnlyOnRowOne(session.screen(), testing::kEnglishReportFarewell))
        << Dump(session.screen());
  }
}

}  // namespace
}  // namespace tulvar::e2e
