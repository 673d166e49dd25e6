// The Windows edition under Wine in a pseudo-terminal: Wine's console turns
// the terminal into a Windows console, and the same harness reads what it
// shows. `make test-windows` builds the edition first and names its build
// folder in TULVAR_WINDOWS_BUILD; tools/wine-run runs the programs in the
// Wine prefix there. Wine's console does not act on virtual-terminal
// output, so the program writes its cells (windows/cell_output.h), which
// Wine's console passes on to the terminal in the sixteen ANSI colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/program.h"
#include "tests/e2e/e2e_screens.h"
#include "tests/e2e/pty_harness.h"
#include "tests/e2e/under_wine.h"
#include "tests/support/menu_highlight.h"
#include "tests/support/screen_helpers.h"
#include "tests/support/shows_screen.h"
#include "tests/support/test_console.h"

namespace tulvar::e2e {
namespace {

// The menu as the program draws it when the intro is over, on the tests'
// scripted console.
ScreenBuffer MenuAfterTheIntro() {
  testing::TestConsole console;
  testing::RunToKeyWait([&] { RunProgram(console); });
  return console.screen();
}

TEST_F(UnderWineTest, TheIntroThenTheMenuCellByCell) {
  PtySession session(WindowsProgram("tulvar.exe"));
  ASSERT_TRUE(session.WaitUntil([](const VtermScreen& screen) { return Classify(screen) == Shown::kIntro; },
                                kWineTimeoutMs))
      << session.stderr_text() << Dump(session.screen());
  ASSERT_TRUE(ReachMenu(session, kWineTimeoutMs));
  ASSERT_TRUE(session.WaitForQuiet(300));
  EXPECT_TRUE(testing::ShowsScreen(session.screen(), MenuAfterTheIntro(), AsWineMeansIt))
      << Dump(session.screen());
  EXPECT_FALSE(session.screen().cursor_visible());
  EXPECT_TRUE(testing::HighlightedMenuItem(session.screen()) == 1);
}

TEST_F(UnderWineTest, DownMovesTheHighlightAndF10ShowsTheAuthors) {
  PtySession session(WindowsProgram("tulvar.exe"));
  ASSERT_TRUE(ReachMenu(session, kWineTimeoutMs));
  session.Write("\x1b[B");
  EXPECT_TRUE(session.WaitUntil([](const VtermScreen& screen) {
    return testing::HighlightedMenuItem(screen) == 2;
  })) << Dump(session.screen());
  session.Write("\x1b[21~");  // F10
  EXPECT_TRUE(session.WaitUntil([](const VtermScreen& screen) {
    return Classify(screen) == Shown::kAuthors;
  })) << Dump(session.screen());
  session.Write(" ");
  EXPECT_TRUE(session.WaitUntil([](const VtermScreen& screen) { return Classify(screen) == Shown::kMenu; }))
      << Dump(session.screen());
  session.Write("\x1b");
  const auto status = WaitForExit(session);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->shell_status(), 0);
}

// Esc at the menu: the farewell at the top, the cursor after it, status 0,
// and the terminal as it was.
TEST_F(UnderWineTest, EscAtTheMenuEndsWithTheFarewell) {
  PtySession session(WindowsProgram("tulvar.exe"));
  ASSERT_TRUE(ReachMenu(session, kWineTimeoutMs));
  session.Write("\x1b");
  const auto status = WaitForExit(session);
  ASSERT_TRUE(status.has_value()) << Dump(session.screen());
  EXPECT_EQ(status->shell_status(), 0);
  EXPECT_TRUE(session.screen().TextAt(1, 1, kMenuFarewell)) << Dump(session.screen());
  EXPECT_EQ(session.screen().RowText(2), std::string(80, ' '));
  EXPECT_TRUE(SameSettings(session.Settings(), session.initial_settings()))
      << DescribeSettings(session.Settings());
  EXPECT_TRUE(PromptLandsCleanly(session, 2, false));
}

TEST_F(UnderWineTest, EscDuringAScanEndsWithStatusZero) {
  PtySession session(WindowsProgram("tulvar.exe"));
  ASSERT_TRUE(ReachMenu(session, kWineTimeoutMs));
  session.Write("\r");
  // The scan's frame, with or without a find report over it.
  ASSERT_TRUE(session.WaitForText(1, 25, "Esc - Przerywa prace programu")) << Dump(session.screen());
  session.Write("\x1b");
  const auto status = WaitForExit(session);
  ASSERT_TRUE(status.has_value()) << Dump(session.screen());
  EXPECT_EQ(status->shell_status(), 0);
}

// From the menu, Enter on `item` (1-4), reached with Down from wherever the
// highlight is.
::testing::AssertionResult ChooseMenuItem(PtySession& session, int item) {
  for (int moves = 0; moves < 4 && testing::HighlightedMenuItem(session.screen()) != item; ++moves) {
    const int before = testing::HighlightedMenuItem(session.screen());
    session.Write("\x1b[B");
    if (!session.WaitUntil(
            [&](const VtermScreen& screen) { return testing::HighlightedMenuItem(screen) != before; })) {
      return ::testing::AssertionFailure() << "Down did not move the highlight" << Dump(session.screen());
    }
  }
  if (testing::HighlightedMenuItem(session.screen()) != item) {
    return ::testing::AssertionFailure() << "item " << item << " not highlighted" << Dump(session.screen());
  }
  session.Write("\r");
  return ::testing::AssertionSuccess();
}

// Runs the scan, answering every find report with N, until the completion
// box; or, with `esc_at_a_report`, until the first find report, where it
// types Esc. False when neither came.
::testing::AssertionResult ScanUntil(PtySession& session, bool esc_at_a_report) {
  for (;;) {
    if (!session.WaitUntil(
            [](const VtermScreen& screen) {
              const Shown shown = Classify(screen);
              return shown == Shown::kReport || shown == Shown::kCompletion;
            },
            kWineTimeoutMs)) {
      return ::testing::AssertionFailure() << "the scan neither found nor ended" << Dump(session.screen());
    }
    if (Classify(session.screen()) == Shown::kCompletion) {
      if (!esc_at_a_report) return ::testing::AssertionSuccess();
      // No find in the whole scan: rare; another scan.
      session.Write(" ");
      if (!WaitForScreen(session, Shown::kMenu, kWineTimeoutMs))
        return ::testing::AssertionFailure() << "no menu after a scan";
      session.Write("\r");
      continue;
    }
    if (esc_at_a_report) {
      session.Write("\x1b");
      return ::testing::AssertionSuccess();
    }
    if (auto answered = AnswerFindReport(session, "n"); !answered) return answered;
  }
}

// Every screen the menu leads to, each closed as it is closed, and a whole
// scan whose find reports are answered, ended by code 232 (Φ typed) at the
// completion box: status 0, the box still on the screen.
TEST_F(UnderWineTest, EveryScreenThenCode232AtTheCompletionBox) {
  SpawnOptions options = WindowsProgram("tulvar.exe");
  options.environment.emplace_back("LANG", "C.UTF-8");  // so Wine's console reads Φ from the terminal
  PtySession session(options);
  ASSERT_TRUE(ReachMenu(session, kWineTimeoutMs));

  ASSERT_TRUE(ChooseMenuItem(session, 2));
  ASSERT_TRUE(WaitForScreen(session, Shown::kConfiguration, kWineTimeoutMs));
  session.Write(" ");
  ASSERT_TRUE(session.WaitForQuiet(300));
  session.Write(" ");  // its second wait
  ASSERT_TRUE(WaitForScreen(session, Shown::kMenu, kWineTimeoutMs));

  ASSERT_TRUE(ChooseMenuItem(session, 3));
  ASSERT_TRUE(WaitForScreen(session, Shown::kSpecial, kWineTimeoutMs));
  session.Write(" ");
  ASSERT_TRUE(WaitForScreen(session, Shown::kMenu, kWineTimeoutMs));

  ASSERT_TRUE(ChooseMenuItem(session, 4));
  ASSERT_TRUE(WaitForScreen(session, Shown::kCatalogue, kWineTimeoutMs));
  session.Write("\r");  // the first specimen's description
  ASSERT_TRUE(session.WaitForQuiet(300));
  session.Write(" ");
  ASSERT_TRUE(session.WaitForQuiet(300));
  session.Write("\x1b");
  ASSERT_TRUE(WaitForScreen(session, Shown::kMenu, kWineTimeoutMs));

  ASSERT_TRUE(ChooseMenuItem(session, 1));
  ASSERT_TRUE(ScanUntil(session, false));
  session.Write("Φ");
  const auto status = WaitForExit(session);
  ASSERT_TRUE(status.has_value()) << Dump(session.screen());
  EXPECT_EQ(status->shell_status(), 0);
  // The box stays above the prompt, which may have moved the screen up a row.
  bool box_shown = false;
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    box_shown =
        box_shown || session.screen().RowText(row).find("Nacisnij dowolny klawisz!") != std::string::npos;
  }
  EXPECT_TRUE(box_shown) << Dump(session.screen());
}

TEST_F(UnderWineTest, EscAtAFindReportEndsWithItsFarewell) {
  PtySession session(WindowsProgram("tulvar.exe"));
  ASSERT_TRUE(ReachMenu(session, kWineTimeoutMs));
  session.Write("\r");
  ASSERT_TRUE(ScanUntil(session, true));
  const auto status = WaitForExit(session);
  ASSERT_TRUE(status.has_value()) << Dump(session.screen());
  EXPECT_EQ(status->shell_status(), 0);
  EXPECT_TRUE(session.screen().TextAt(1, 1, kReportFarewell)) << Dump(session.screen());
}

// Ctrl+C breaks off the program at once, also during the intro's pauses:
// "^C" where it last wrote, status 255, the terminal as it was. Typed as
// the intro's first frame appears, it reaches the program, not the
// terminal's echo: row 1 stays blank, and the program's own "^C" stands
// where the hold left the output position, (80, 11), so it wraps: "^" at
// (80, 11) and "C" at (1, 12), in the intro's LightCyan on Blue; nothing is
// drawn below, so the prompt follows on row 13. After the full screen of
// the menu, the prompt is on a fresh last row, the screen moved up one row.
TEST_F(UnderWineTest, CtrlCIsTheUserBreak) {
  for (const bool at_the_menu : {false, true}) {
    SCOPED_TRACE(at_the_menu ? "at the menu" : "as the intro appears");
    PtySession session(WindowsProgram("tulvar.exe"));
    if (at_the_menu) {
      ASSERT_TRUE(ReachMenu(session, kWineTimeoutMs));
    } else {
      ASSERT_TRUE(session.WaitUntil(
          [](const VtermScreen& screen) { return Classify(screen) == Shown::kIntro; }, kWineTimeoutMs))
          << Dump(session.screen());
    }
    session.Write("\x03");
    const auto status = WaitForExit(session);
    ASSERT_TRUE(status.has_value()) << Dump(session.screen());
    EXPECT_EQ(status->shell_status(), 255);
    EXPECT_TRUE(SameSettings(session.Settings(), session.initial_settings()))
        << DescribeSettings(session.Settings());
    if (at_the_menu) {
      EXPECT_NE(session.output().find("^C"), std::string::npos);
    } else {
      EXPECT_EQ(session.screen().RowText(1), std::string(80, ' ')) << Dump(session.screen());
      EXPECT_TRUE(CellsAre(session, 80, 11, "^", kLightCyan, kBlue)) << Dump(session.screen());
      EXPECT_TRUE(CellsAre(session, 1, 12, "C", kLightCyan, kBlue)) << Dump(session.screen());
    }
    EXPECT_TRUE(PromptLandsCleanly(session, at_the_menu ? 25 : 13));
  }
}

// A key typed as the intro's first frame appears goes to the program: the
// terminal echoes nothing over the intro (row 1 stays blank while it
// shows), and the menu follows.
TEST_F(UnderWineTest, AKeyAsTheFirstFrameAppearsIsNotEchoed) {
  PtySession session(WindowsProgram("tulvar.exe"));
  ASSERT_TRUE(session.WaitUntil([](const VtermScreen& screen) { return Classify(screen) == Shown::kIntro; },
                                kWineTimeoutMs))
      << Dump(session.screen());
  session.Write("\x1b[B");
  bool echoed = false;
  ASSERT_TRUE(session.WaitUntil(
      [&](const VtermScreen& screen) {
        const Shown shown = Classify(screen);
        echoed = echoed || (shown == Shown::kIntro && screen.RowText(1) != std::string(80, ' '));
        return shown == Shown::kMenu;
      },
      kWineTimeoutMs))
      << Dump(session.screen());
  EXPECT_FALSE(echoed) << "row 1 of the intro showed something";
}

TEST_F(UnderWineTest, ASmallWindowShowsTheNotice) {
  SpawnOptions options = WindowsProgram("tulvar.exe");
  options.columns = 72;
  options.rows = 20;
  PtySession session(options);
  EXPECT_TRUE(session.WaitForText(1, 1, "Powieksz okno do 80x25 (teraz 72x20)", kWineTimeoutMs))
      << session.stderr_text() << Dump(session.screen());
  session.Write("\x03");
  const auto status = WaitForExit(session);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->shell_status(), 255);
}

TEST_F(UnderWineTest, TheCommandLineWorksAsOnUnix) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* out;  // on stdout
    const char* err;  // on stderr
  } cases[] = {
      {{"--version"}, 0, "tulvar " TULVAR_PROJECT_VERSION, ""},
      {{"--help"}, 0, "--colors=TRYB", ""},
      {{"--colors=8"}, 2, "", "zla wartosc '8'"},
      {{"extra"}, 2, "", "zbedny argument 'extra'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    SpawnOptions options = WindowsProgram("tulvar.exe", c.arguments);
    options.stdout_is_terminal = false;
    PtySession session(options);
    const auto status = WaitForExit(session);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->shell_status(), c.status);
    EXPECT_NE(session.stdout_text().find(c.out), std::string::npos) << session.stdout_text();
    EXPECT_NE(session.stderr_text().find(c.err), std::string::npos) << session.stderr_text();
  }
}

// Standard input that is not a console: one line on stderr, status 1.
TEST_F(UnderWineTest, RefusesInputThatIsNotAConsole) {
  SpawnOptions options = WindowsProgram("tulvar.exe");
  options.stdin_is_terminal = false;
  PtySession session(options);
  const auto status = WaitForExit(session);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->shell_status(), 1);
  EXPECT_NE(session.stderr_text().find("stdin"), std::string::npos) << session.stderr_text();
}

// The console's own tests need a console: Wine gives them one on this
// terminal. Their report goes to a pipe.
TEST_F(UnderWineTest, TheConsoleTestsPassOnWinesConsole) {
  SpawnOptions options = WindowsProgram("tests/windows/tulvar_windows_platform_tests.exe");
  options.stdout_is_terminal = false;
  PtySession session(options);
  const auto status = WaitForExit(session);
  ASSERT_TRUE(status.has_value()) << session.stdout_text();
  EXPECT_EQ(status->shell_status(), 0) << session.stdout_text() << session.stderr_text();
  EXPECT_NE(session.stdout_text().find("[  PASSED  ]"), std::string::npos) << session.stdout_text();
}

}  // namespace
}  // namespace tulvar::e2e
