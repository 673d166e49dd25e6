// The built program in a pseudo-terminal, its screen read through libvterm:
// start-up, each way out with its status, the user break, signals, resizes,
// a stop and a resume, and the terminal settings given back every time.
#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include <string>

#include "core/console.h"
#include "tests/e2e/e2e_screens.h"
#include "tests/e2e/pty_harness.h"
#include "tests/support/shows_screen.h"

namespace tulvar::e2e {
namespace {

using testing::HighlightedMenuItem;

TEST(EndToEnd, StartUpTakesTheTerminalOnTheNormalScreen) {
  PtySession session;
  ASSERT_TRUE(ReachMenu(session));
  // Read only once the whole menu shows: before the program has set its mode, the terminal would
  // still report the settings it had at start.
  const termios raw = session.Settings();
  EXPECT_EQ(raw.c_lflag & (ECHO | ICANON), 0U) << "echo and line editing off";
  // ISIG lets the terminal turn control characters such as Ctrl-Z into signals instead of passing
  // them on as keys.
  EXPECT_NE(raw.c_lflag & ISIG, 0U) << "signals stay on";
  EXPECT_EQ(raw.c_iflag & ICRNL, 0U) << "Enter stays a CR";
  EXPECT_FALSE(session.screen().cursor_visible());
  EXPECT_FALSE(session.screen().alternate_screen_used());
  // The raw bytes, escape sequences included: the emulator's cells alone cannot tell which modes
  // were asked for. The searches cover only what has been read up to the menu.
  const std::string& out = session.output();
  EXPECT_NE(out.find("\x1b[?7l"), std::string::npos) << "autowrap off while drawing";
  EXPECT_EQ(out.find("\x1b[?1049h"), std::string::npos);
  EXPECT_EQ(out.find("\x1b[?47h"), std::string::npos);
  EXPECT_FALSE(std::regex_search(out, std::regex("\x1b\\[[0-9]* q"))) << "the cursor style is the user's";
}

TEST(EndToEnd, MenuShowsTitleHeadingAndHint) {
  PtySession session;
  ASSERT_TRUE(ReachMenu(session));
  EXPECT_TRUE(CellsAre(session, 27, 1, "Tulvar", kLightBlue, kBlack));
  EXPECT_TRUE(CellsAre(session, 35, 1, "Program AntyKoncepcyjny", kGreen, kBlack));
  EXPECT_TRUE(CellsAre(session, 1, 2, "═──", kBrown, kBlack));
  EXPECT_TRUE(CellsAre(session, 80, 4, "═", kBrown, kBlack));
  EXPECT_TRUE(CellsAre(session, 21, 9, "           MENU PROGRAMU            ", kDarkGray, kLightGray));
  EXPECT_TRUE(
      CellsAre(session, 18, 25, " Klawisz F10 - dodatkowe informacje od autorow ", kBlack, kLightGray));
  // The hint is 47 characters from column 18, so it ends at column 64; columns 17 and 65 are its
  // neighbours and show that the bar reaches no further.
  EXPECT_EQ(session.Cell(17, 25).background, kBlack);
  EXPECT_EQ(session.Cell(65, 25).background, kBlack);
}

TEST(EndToEnd, ArrowKeysMoveTheMenuHighlight) {
  PtySession session;
  // Without options the clock runs free, so each step leaves out of its comparison the cells the
  // seed decides.
  KeyWalk walk(session);
  ASSERT_TRUE(walk.Step());
  ASSERT_EQ(HighlightedMenuItem(session.screen()), 1) << Dump(session.screen());
  ASSERT_TRUE(walk.Step({"Down"}));  // as xterm sends it in normal mode
  EXPECT_EQ(HighlightedMenuItem(session.screen()), 2) << Dump(session.screen());
  EXPECT_TRUE(CellsAre(session, 21, 11, " Konfiguracja poszukiwan           ║", kBlack, kLightGray));
  // Item 1 must also lose the highlight: a repaint of the new row alone would leave two items lit.
  EXPECT_TRUE(CellsAre(session, 21, 10, " Poszukiwania plemnikow w pamieci  │", kWhite, kBlack));
  // Up twice, in application mode: wraps to item 4.
  ASSERT_TRUE(walk.StepTyping("\x1bOA\x1bOA", {"Up", "Up"}));
  EXPECT_EQ(HighlightedMenuItem(session.screen()), 4) << Dump(session.screen());
}

TEST(EndToEnd, EscInTheMenuEndsWithStatusZero) {
  PtySession session;
  ASSERT_TRUE(ReachMenu(session));
  EXPECT_TRUE(EscEndsTheProgram(session));
}

TEST(EndToEnd, EscShowsTheFarewellAndTheCursor) {
  PtySession session;
  ASSERT_TRUE(ReachMenu(session));
  ASSERT_TRUE(EscEndsTheProgram(session));
  // The farewell can be read after the end because Reap takes in the output still waiting before
  // an exit status is reported.
  EXPECT_TRUE(CellsAre(session, 1, 1, std::string(kMenuFarewell), kLightGray, kBlack));
  EXPECT_EQ(session.screen().RowText(2), std::string(80, ' '));
  EXPECT_TRUE(session.screen().cursor_visible());
  EXPECT_EQ(session.screen().cursor_column(), 1);
  EXPECT_EQ(session.screen().cursor_row(), 2);
}

TEST(EndToEnd, TerminatingSignalsGiveTheTerminalBack) {
  for (const int signal_number : {SIGTERM, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal_number));
    PtySession session;
    ASSERT_TRUE(ReachMenu(session));
    session.Signal(signal_number);
    // For example 143 after SIGTERM (15) and 131 after SIGQUIT (3).
    EXPECT_TRUE(EndsGivingBack(session, 128 + signal_number));
    // A timeout of 0 is enough: once the ending has been collected, the stored status comes back
    // at once.
    const auto status = session.WaitForExit(0);
    ASSERT_TRUE(status.has_value());
    // A plain exit with code 143 would look the same as a shell status. Only the signal field, set
    // when the wait status says the process was killed, tells the two apart.
    EXPECT_EQ(status->signal, signal_number) << "the parent sees an exit, not the signal";
  }
}

// The terminal closed under the program, which finds it gone by itself: a
// shell job, as the kernel sends its SIGHUP to the session's leader (the
// shell), not to the job.
TEST(EndToEnd, HangUpEndsPromptlyAsAUserBreak) {
  SpawnOptions options;
  // The helper that stands in for the shell ignores SIGHUP, so it outlives the hang-up and can
  // pass on the program's own status.
  options.as_shell_job = true;
  PtySession session(options);
  ASSERT_TRUE(ReachMenu(session));
  session.HangUp();
  const auto status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "still running after the terminal went away";
  // Death by SIGHUP would show as 129 (128 + 1), so 255 means the program noticed the loss and
  // exited by itself.
  EXPECT_EQ(status->shell_status(), 255);
}

TEST(EndToEnd, TooSmallShowsTheNoticeAndBackRepaintsInFull) {
  PtySession session;
  ASSERT_TRUE(ReachMenu(session));

  // Resize changes both the kernel's window size and the emulator's, so the notice is compared on
  // a screen of the size the program is told.
  session.Resize(72, 20);
  ASSERT_TRUE(session.Expect(TooSmallNotice(72, 20, "Powieksz okno do 80x25 (teraz 72x20)")));
  // One column short with rows to spare: the width alone must keep the notice up.
  session.Resize(79, 30);
  ASSERT_TRUE(session.Expect(TooSmallNotice(79, 30, "Powieksz okno do 80x25 (teraz 79x30)")));

  session.Resize(80, 25);
  EXPECT_TRUE(session.Expect(TheMenu()));

  // Still running: the menu still answers.
  EXPECT_TRUE(EscEndsTheProgram(session));
}

TEST(EndToEnd, StartingTooSmallShowsTheNoticeUntilItFits) {
  SpawnOptions options;
  // The size is set before the program is forked, so it is too small from the first look and no
  // resize announces it.
  options.columns = 60;
  options.rows = 20;
  PtySession session(options);
  ASSERT_TRUE(session.Expect(TooSmallNotice(60, 20, "Powieksz okno do 80x25 (teraz 60x20)")));
  session.Resize(80, 25);
  ASSERT_TRUE(ReachMenu(session));
  EXPECT_FALSE(session.screen().TextAt(1, 1, "Powieksz")) << Dump(session.screen());
  EXPECT_TRUE(EscEndsTheProgram(session));
}

TEST(EndToEnd, CtrlZStopsWithTheTerminalGivenBackAndResumes) {
  SpawnOptions options;
  // A session leader's process group is orphaned, and the kernel does not let SIGTSTP stop such a
  // group. As a shell job the program has a parent in another group of the same session, so it can
  // stop.
  options.as_shell_job = true;
  PtySession session(options);
  ASSERT_TRUE(ReachMenu(session));

  session.Write("\x1a");
  ASSERT_TRUE(session.WaitForStopped(true)) << "Ctrl-Z did not stop the program";
  // The prompt below the drawing: on 25 rows the screen moved up one row.
  ASSERT_TRUE(session.Expect(TheMenu().MovedUp(1)));
  EXPECT_TRUE(GivenBack(session));
  EXPECT_TRUE(PromptLandsCleanly(session, 25));

  // The helper waits only for the program's end and does not react to a stop, so the test resumes
  // the program itself.
  session.Signal(SIGCONT);
  ASSERT_TRUE(session.WaitForStopped(false));
  // Marks where the output before the resume ends, so that the checks below look only at later
  // bytes.
  const std::size_t seen = session.output().size();
  // New output alone could come before the mode change, so the wait also asks for line editing to
  // be off again.
  ASSERT_TRUE(session.WaitUntil([&session, seen](const VtermScreen&) {
    return session.output().size() > seen && (session.Settings().c_lflag & ICANON) == 0;
  })) << "not in raw mode again";
  ASSERT_TRUE(session.Expect(TheMenu()));
  EXPECT_FALSE(session.screen().cursor_visible());
  // Repainted in full, rows rewritten in place: no clear, which would push
  // the screen into a terminal's scroll-back.
  EXPECT_EQ(session.output().find("\x1b[2J", seen), std::string::npos) << "cleared the terminal";

  EXPECT_TRUE(EscEndsTheProgram(session));
}

TEST(EndToEnd, RefusesWithoutAUsableTerminal) {
  const struct {
    const char* label;
    bool stdin_is_terminal;
    bool stdout_is_terminal;
    // With no value, BuildEnvironment removes the inherited TERM and adds none; with one, it
    // replaces it.
    std::optional<std::string> term;
    const char* names;
  } cases[] = {
      {"stdin a pipe", false, true, "xterm-256color", "stdin"},
      {"stdout a pipe", true, false, "xterm-256color", "stdout"},
      {"TERM=dumb", true, true, "dumb", "TERM=dumb"},
      {"TERM unset", true, true, std::nullopt, "TERM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SpawnOptions options;
    options.stdin_is_terminal = c.stdin_is_terminal;
    options.stdout_is_terminal = c.stdout_is_terminal;
    options.environment.emplace_back("TERM", c.term);
    PtySession session(options);
    ASSERT_TRUE(session.started()) << session.error();
    const auto status = session.WaitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->shell_status(), 1);
    const std::string& error = session.stderr_text();
    EXPECT_NE(error.find(c.names), std::string::npos) << error;
    // Must come before the newline check: on an empty text, size() - 1 wraps round to npos, which
    // is also what find returns, and the check would pass.
    ASSERT_FALSE(error.empty());
    // The first newline is also the last character, so there is exactly one line and it is
    // complete.
    EXPECT_EQ(error.find('\n'), error.size() - 1) << "one line: " << error;
    // The terminal and the stdout pipe are collected apart, so both must be empty for nothing to
    // have been written in either case.
    EXPECT_EQ(session.output(), "") << "nothing drawn on the terminal";
    EXPECT_EQ(session.stdout_text(), "");
    EXPECT_TRUE(SameSettings(session.Settings(), session.initial_settings()));
  }
}

}  // namespace
}  // namespace tulvar::e2e
