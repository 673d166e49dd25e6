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
  ASSERT_TRUE(session.WaitForOneOf({TheIntrosHold(), TheIntrosFill()}, kWineTimeoutMs))
      << session.stderr_text() << Dump(session.screen());
  ASSERT_TRUE(ReachMenu(session, kWineTimeoutMs));
  EXPECT_TRUE(testing::ShowsScreen(session.screen(), MenuAfterTheIntro(), AsWineMeansIt))
      << Dump(session.screen());
  EXPECT_FALSE(session.screen().cursor_visible());
  EXPECT_TRUE(testing::HighlightedMenuItem(session.screen()) == 1);
}

TEST_F(UnderWineTest, DownMovesTheHighlightAndF10ShowsTheAuthors) {
  PtySession session(WindowsProgram("tulvar.exe"));
  KeyWalk walk(session, {.timeout_ms = kWineTimeoutMs});
  ASSERT_TRUE(walk.Step());
  EXPECT_TRUE(walk.Step({"Down"}));
  EXPECT_EQ(testing::HighlightedMenuItem(session.screen()), 2);
  EXPECT_TRUE(walk.Step({"F10"}));
  EXPECT_EQ(Classify(session.screen()), Shown::kAuthors) << Dump(session.screen());
  EXPECT_TRUE(walk.Step({" "}));
  EXPECT_EQ(Classify(session.screen()), Shown::kMenu) << Dump(session.screen());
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
  EXPECT_TRUE(session.Expect(ScreenAfter({{}, {{"Esc"}}}), 0));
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
  ASSERT_TRUE(session.Expect(AScan(), kWineTimeoutMs));
  session.Write("\x1b");
  const auto status = WaitForExit(session);
  ASSERT_TRUE(status.has_value()) << Dump(session.screen());
  EXPECT_EQ(status->shell_status(), 0);
}

// Every screen the menu leads to, each closed as it is closed, and a whole
// scan whose find reports are answered, ended by code 232 (Φ typed) at the
// completion box: status 0, the box still on the screen (moved up a row, it
// may be, by the prompt below it).
TEST_F(UnderWineTest, EveryScreenThenCode232AtTheCompletionBox) {
  SpawnOptions options = WindowsProgram("tulvar.exe");
  options.environment.emplace_back("LANG", "C.UTF-8");  // so Wine's console reads Φ from the terminal
  PtySession session(options);
  KeyWalk walk(session, {.timeout_ms = kWineTimeoutMs});
  ASSERT_TRUE(walk.Step());

  ASSERT_TRUE(walk.Step({"Down", "Enter"}));  // the configuration
  ASSERT_TRUE(walk.Step({" "}));
  ASSERT_TRUE(walk.Step({" "}));  // its second wait: the menu

  ASSERT_TRUE(walk.Step({"Down", "Down", "Enter"}));  // the special options
  ASSERT_TRUE(walk.Step({" "}));

  ASSERT_TRUE(walk.Step({"Up", "Enter"}));  // the catalogue
  ASSERT_TRUE(walk.Step({"Enter"}));        // the first specimen's description
  ASSERT_TRUE(walk.Step({" "}));
  ASSERT_TRUE(walk.Step({"Esc"}));  // the menu

  ASSERT_TRUE(walk.Step({"Enter"}, true));  // a whole scan, to the completion box
  ASSERT_TRUE(walk.Step({"Φ"}));            // status 0, the box left (moved up a row, it may be)
}

TEST_F(UnderWineTest, EscAtAFindReportEndsWithItsFarewell) {
  PtySession session(WindowsProgram("tulvar.exe"));
  ASSERT_TRUE(ReachMenu(session, kWineTimeoutMs));
  session.Write("\r");
  // A scan without a find is rare: then one more.
  for (int scans = 1; !WaitForFindReport(session, kWineTimeoutMs); ++scans) {
    ASSERT_LT(scans, 3) << "no find report" << Dump(session.screen());
    session.Write(" ");
    ASSERT_TRUE(ReachMenu(session, kWineTimeoutMs));
    session.Write("\r");
  }
  session.Write("\x1b");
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
      ASSERT_TRUE(session.Expect(TheIntrosHold(), kWineTimeoutMs));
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
  ASSERT_TRUE(session.Expect(TheIntrosHold(), kWineTimeoutMs));
  session.Write("\x1b[B");
  // The menu that Down, read at its first wait, leaves.
  const ExpectedScreen menu = ScreenAfter({{{"Down"}}});
  // The terminal echoed when row 1 shows what neither the intro (a blank
  // row) nor the menu's first row, half taken in, puts there.
  const auto stray_on_row_1 = [&menu](const VtermScreen& screen) {
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      const TermCell cell = AsWineMeansIt(screen.Cell(column, 1));
      if (cell.glyph != " " && !testing::ShowsCell(cell, *menu.At(column, 1))) return true;
    }
    return false;
  };
  bool echoed = false;
  ASSERT_TRUE(session.WaitUntil(
      [&](const VtermScreen& screen) {
        echoed = echoed || stray_on_row_1(screen);
        return bool(testing::ShowsScreen(screen, menu, AsWineMeansIt));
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
  // In Wine's console's plain colours.
  EXPECT_TRUE(session.Expect(
      TooSmallNotice(72, 20, "Powieksz okno do 80x25 (teraz 72x20)", kLightGray, kBlack), kWineTimeoutMs));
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
