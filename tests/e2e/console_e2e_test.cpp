// The terminal console seen from outside, as a demanding terminal user
// meets it: where the shell's prompt lands after each ending, Ctrl-L
// against text other processes wrote, signals while the terminal does not
// read, an output terminal that goes away, ESCDELAY, a huge paste, a break
// during a pause, and an Esc typed just before a scan step's pause ends.
// No test here is timed: an ending that should come at once must come
// where nothing else would end the program (a wait for a key, a stopped
// clock); how long it took is printed, so a run shows it.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/e2e_screens.h"
#include "tests/e2e/pty_harness.h"
#include "tests/support/ms_since.h"
#include "tests/support/shows_screen.h"

namespace tulvar::e2e {
namespace {

using testing::Clock;
using testing::HighlightedMenuItem;
using testing::MsSince;

// A terminal taller than the screen: the row after the drawing is row 26.
SpawnOptions TallTerminal() {
  SpawnOptions options;
  options.rows = 30;
  return options;
}

bool MenuShown(const VtermScreen& screen) { return screen.TextAt(32, 9, "MENU PROGRAMU"); }

// From the menu into a scan, until its frame is drawn.
::testing::AssertionResult StartScan(PtySession& session) {
  if (!ReachMenu(session)) return ::testing::AssertionFailure() << "no menu" << Dump(session.screen());
  session.Write("\r");
  return session.Expect(AScan());
}

// ---------------------------------------------------------------------------
// Where the prompt lands.

// At the menu, every ending but Esc leaves the full screen: the prompt goes
// below it. Esc's farewell cleared the screen, and the prompt follows it.
TEST(TerminalConsole, EachEndingAtTheMenuLeavesThePromptOnACleanLine) {
  const struct {
    const char* label;
    std::function<void(PtySession&)> end;
    int status;
    int prompt_row;
    int killed_by = 0;  // the signal the parent sees, or 0: an exit
  } cases[] = {
      {"Ctrl-C", [](PtySession& s) { s.Write("\x03"); }, 255, 26},
      {"SIGTERM", [](PtySession& s) { s.Signal(SIGTERM); }, 143, 26, SIGTERM},
      {"SIGQUIT", [](PtySession& s) { s.Signal(SIGQUIT); }, 131, 26, SIGQUIT},
      {"SIGUSR1", [](PtySession& s) { s.Signal(SIGUSR1); }, 128 + SIGUSR1, 26, SIGUSR1},
      {"SIGHUP, the terminal still there", [](PtySession& s) { s.Signal(SIGHUP); }, 129, 26, SIGHUP},
      {"Esc", [](PtySession& s) { s.Write("\x1b"); }, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    PtySession session(TallTerminal());
    ASSERT_TRUE(ReachMenu(session));
    c.end(session);
    ASSERT_TRUE(EndsGivingBack(session, c.status));
    EXPECT_EQ(session.WaitForExit(0)->signal, c.killed_by) << "the signal the parent sees";
    const bool full_screen = c.prompt_row > 25;
    if (full_screen) {
      EXPECT_TRUE(MenuShown(session.screen())) << "the last screen is gone" << Dump(session.screen());
      EXPECT_TRUE(session.screen().TextAt(27, 1, "Tulvar")) << Dump(session.screen());
    } else {
      EXPECT_TRUE(session.screen().TextAt(1, 1, std::string(kMenuFarewell))) << Dump(session.screen());
    }
    // A user break writes "^C" and a line end at the output position first.
    EXPECT_EQ(session.screen().TextAt(1, 1, "^C"), c.status == 255) << Dump(session.screen());
    EXPECT_TRUE(PromptLandsCleanly(session, c.prompt_row, full_screen));
  }
}

// On a terminal of exactly 25 rows the line end scrolls the screen up one
// row: all of it but the title row stays in view, above a fresh last row.
TEST(TerminalConsole, OnExactly25RowsTheScreenMovesUpOneRow) {
  PtySession session;
  ASSERT_TRUE(ReachMenu(session));
  session.Write("\x03");
  ASSERT_TRUE(EndsGivingBack(session, 255));
  EXPECT_TRUE(session.screen().TextAt(32, 8, "MENU PROGRAMU")) << Dump(session.screen());
  EXPECT_TRUE(session.screen().TextAt(18, 24, " Klawisz F10 - dodatkowe informacje od autorow "))
      << Dump(session.screen());
  EXPECT_TRUE(PromptLandsCleanly(session, 25));
}

// Code 232 leaves the finished scan and its box; the prompt goes below.
TEST(TerminalConsole, Code232LeavesTheCompletionBoxAboveThePrompt) {
  PtySession session(TallTerminal());
  KeyWalk walk(session, {.timeout_ms = 60000});
  ASSERT_TRUE(walk.Step());
  ASSERT_TRUE(walk.Step({"Enter"}, true));  // the completion box, every find report answered
  ASSERT_TRUE(walk.Step({"Φ"}));            // ends with status 0, the box left as it is
  EXPECT_TRUE(GivenBack(session));
  EXPECT_EQ(ScanProgress(session.screen()), 77);
  EXPECT_TRUE(PromptLandsCleanly(session, 26));
}

// The find report's farewell is one line: the prompt follows on row 2.
TEST(TerminalConsole, TheFindReportsFarewellKeepsThePromptAfterIt) {
  PtySession session(TallTerminal());
  ASSERT_TRUE(StartScan(session));
  // A scan without a find is rare: then one more.
  for (int scans = 1; !WaitForFindReport(session, 60000); ++scans) {
    ASSERT_LT(scans, 3) << "no find report" << Dump(session.screen());
    session.Write("\r");
    ASSERT_TRUE(ReachMenu(session));
    session.Write("\r");
  }
  EXPECT_TRUE(EscEndsTheProgram(session));
  EXPECT_TRUE(session.screen().TextAt(1, 1, std::string(kReportFarewell))) << Dump(session.screen());
  EXPECT_TRUE(PromptLandsCleanly(session, 2, false));
}

// ---------------------------------------------------------------------------
// Ctrl-L.

TEST(TerminalConsole, CtrlLClearsTextAnotherProcessWrote) {
  PtySession session;
  KeyWalk walk(session);
  ASSERT_TRUE(walk.Step());

  // Taken in from the terminal once it returns.
  ASSERT_TRUE(session.WriteAsOtherProcess("\x1b[12;30H\x1b[41mmail from cron\x1b[0m\r\nwall: going down"));
  ASSERT_TRUE(session.screen().TextAt(30, 12, "mail from cron")) << Dump(session.screen());

  // Were 12 a key of the menu's own, Down would not give item 2.
  session.Write("\x0c");
  EXPECT_TRUE(session.Expect(TheMenu(), 5000));
  EXPECT_TRUE(walk.Step({"Down"}));
  EXPECT_TRUE(EscEndsTheProgram(session));
}

// Ctrl-L only repaints: on the configuration page, where any key would break
// the page, the page is painted again and goes on waiting for its first key.
TEST(TerminalConsole, CtrlLRepaintsTheConfigurationPageAndLeavesItWaiting) {
  PtySession session;
  KeyWalk walk(session);
  ASSERT_TRUE(walk.Step());
  ASSERT_TRUE(walk.Step({"Down", "Enter"}));  // the configuration page

  ASSERT_TRUE(session.WriteAsOtherProcess("\x1b[12;20H\x1b[44mwall: system going down\x1b[0m"));
  ASSERT_TRUE(session.screen().TextAt(20, 12, "wall: system going down")) << Dump(session.screen());
  session.Write("\x0c");
  EXPECT_TRUE(session.Expect(walk.expected(), 5000));

  // The page's first key breaks it, and the second returns to the menu: had
  // the page taken Ctrl-L as its first, the x would have left it.
  ASSERT_TRUE(walk.Step({"x"}));
  EXPECT_TRUE(session.screen().RowText(15).find("UWAGA! Konfiguracja sie popsula.") != std::string::npos)
      << Dump(session.screen());
  ASSERT_TRUE(walk.Step({"x"}));
  EXPECT_TRUE(MenuShown(session.screen())) << Dump(session.screen());
  EXPECT_TRUE(EscEndsTheProgram(session));
}

// ---------------------------------------------------------------------------
// A terminal that does not read, and one that goes away.

TEST(TerminalConsole, SignalsEndTheProgramPromptly) {
  const struct {
    const char* label;
    std::function<void(PtySession&)> send;
    int status;
  } cases[] = {
      {"SIGTERM", [](PtySession& s) { s.Signal(SIGTERM); }, 143},
      {"Ctrl-C", [](PtySession& s) { s.Write("\x03"); }, 255},
      {"SIGQUIT", [](PtySession& s) { s.Signal(SIGQUIT); }, 131},
      {"SIGALRM", [](PtySession& s) { s.Signal(SIGALRM); }, 128 + SIGALRM},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    PtySession session;
    ASSERT_TRUE(ReachMenu(session));
    ASSERT_TRUE(BlockOutput(session));
    EXPECT_EQ(session.OutputFlags(), session.initial_output_flags()) << "the shared file's flags changed";
    const auto start = Clock::now();
    c.send(session);
    const auto status = session.WaitForExit(5000);
    const double took = MsSince(start);
    ASSERT_TRUE(status.has_value()) << "still running with its output blocked";
    EXPECT_EQ(status->shell_status(), c.status);
    std::cout << "console: " << c.label << " with output blocked ended the program in " << took << " ms"
              << std::endl;
    // Read at last, the terminal gets the reset bytes too, not only the
    // frames that were waiting.
    EXPECT_TRUE(GivenBackThoughUnread(session));
  }
}

TEST(TerminalConsole, AnOutputTerminalGoneAtTheMenuEndsWith255AtOnce) {
  SpawnOptions options;
  options.stdout_on_second_terminal = true;
  PtySession session(options);
  ASSERT_TRUE(ReachMenu(session));
  const auto start = Clock::now();
  session.HangUpOutput();
  const auto status = session.WaitForExit(5000);
  const double took = MsSince(start);
  ASSERT_TRUE(status.has_value()) << "still waiting for a key with its output terminal gone";
  EXPECT_EQ(status->shell_status(), 255);
  std::cout << "console: losing the output terminal at the menu ended the program in " << took << " ms"
            << std::endl;
  EXPECT_TRUE(SameSettings(session.Settings(), session.initial_settings()))
      << DescribeSettings(session.Settings());
}

// ---------------------------------------------------------------------------
// The terminal the shell and its jobs share.

// A job in the background writes a lot to the terminal while the program
// runs and draws: its blocking writes all go through, as the program writes
// through a file of its own and never makes the shared one non-blocking. The
// shared file's status flags stay as they were, before, during and after.
TEST(TerminalConsole, ABackgroundJobWritingToTheTerminalFinishesUnharmed) {
  PtySession session;
  const int flags_before = session.initial_output_flags();
  ASSERT_TRUE(ReachMenu(session));
  EXPECT_EQ(session.OutputFlags(), flags_before) << "changed while the program runs";

  const pid_t job = session.StartBackgroundWriter(std::size_t{4} << 20);
  ASSERT_GT(job, 0);
  std::optional<int> job_result;
  int downs = 0;  // Down and Up in turn: the highlight on item 2 after each Down
  for (int step = 0; !job_result && step < 500; ++step) {
    const bool down = step % 2 == 0;
    session.Write(down ? "\x1b[B" : "\x1b[A");  // the program draws meanwhile
    downs += down ? 1 : -1;
    job_result = session.WaitForBackgroundWriter(job, 20);
  }
  if (!job_result) job_result = session.WaitForBackgroundWriter(job, 60000);
  ASSERT_TRUE(job_result.has_value()) << "the job never finished";
  EXPECT_EQ(*job_result, 0) << "the job's write failed: " << std::strerror(*job_result);
  EXPECT_EQ(session.OutputFlags(), flags_before) << "changed while the program runs";
  EXPECT_FALSE(session.WaitForExit(0).has_value());

  session.Write("\x0c");  // the job wrote over the menu
  EXPECT_TRUE(session.Expect(downs == 1 ? ScreenAfter({{}, {{"Down"}}}) : TheMenu()));
  EXPECT_TRUE(EscEndsTheProgram(session));
  EXPECT_EQ(session.OutputFlags(), flags_before) << "changed after the program";
}

// ---------------------------------------------------------------------------
// Every signal that ends the program.

struct EndingSignal {
  const char* name;
  int number;
  int status;   // as a shell shows it
  bool killed;  // the parent sees the signal; else the program exits (a user break)
};
void PrintTo(const EndingSignal& ending, std::ostream* out) { *out << ending.name; }

class EndingBySignal : public ::testing::TestWithParam<EndingSignal> {};

// Sent at the menu, each gives the terminal back (its settings, the shared
// file's flags, the cursor visible, autowrap and modifyOtherKeys as they
// were, the attributes reset) with the prompt on a line of its own below the
// screen, and ends the program as its default action does; SIGINT is the
// user break.
TEST_P(EndingBySignal, GivesTheTerminalBackAndEndsAsTheSignalDoes) {
  const EndingSignal& ending = GetParam();
  PtySession session(TallTerminal());
  ASSERT_TRUE(ReachMenu(session));
  session.Signal(ending.number);
  const auto status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "still running after " << ending.name;
  EXPECT_EQ(status->shell_status(), ending.status);
  EXPECT_EQ(status->signal, ending.killed ? ending.number : 0);
  EXPECT_TRUE(GivenBack(session));
  EXPECT_TRUE(MenuShown(session.screen())) << "the last screen is gone" << Dump(session.screen());
  EXPECT_TRUE(PromptLandsCleanly(session, 26));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingBySignal,
                         ::testing::Values(EndingSignal{"SIGUSR1", SIGUSR1, 128 + SIGUSR1, true},
                                           EndingSignal{"SIGUSR2", SIGUSR2, 128 + SIGUSR2, true},
                                           EndingSignal{"SIGALRM", SIGALRM, 128 + SIGALRM, true},
                                           EndingSignal{"SIGPIPE", SIGPIPE, 128 + SIGPIPE, true},
                                           EndingSignal{"SIGXCPU", SIGXCPU, 128 + SIGXCPU, true},
                                           EndingSignal{"SIGXFSZ", SIGXFSZ, 128 + SIGXFSZ, true},
                                           EndingSignal{"SIGVTALRM", SIGVTALRM, 128 + SIGVTALRM, true},
                                           EndingSignal{"SIGPROF", SIGPROF, 128 + SIGPROF, true},
                                           EndingSignal{"SIGPOLL", SIGPOLL, 128 + SIGPOLL, true},
                                           EndingSignal{"SIGPWR", SIGPWR, 128 + SIGPWR, true},
                                           EndingSignal{"SIGSYS", SIGSYS, 128 + SIGSYS, true},
                                           EndingSignal{"SIGABRT", SIGABRT, 128 + SIGABRT, true},
                                           EndingSignal{"SIGSEGV", SIGSEGV, 128 + SIGSEGV, true},
                                           EndingSignal{"SIGBUS", SIGBUS, 128 + SIGBUS, true},
                                           EndingSignal{"SIGFPE", SIGFPE, 128 + SIGFPE, true},
                                           EndingSignal{"SIGILL", SIGILL, 128 + SIGILL, true},
                                           EndingSignal{"SIGTRAP", SIGTRAP, 128 + SIGTRAP, true},
                                           EndingSignal{"SIGSTKFLT", SIGSTKFLT, 128 + SIGSTKFLT, true},
                                           EndingSignal{"SIGRTMIN", SIGRTMIN, 128 + SIGRTMIN, true},
                                           EndingSignal{"SIGRTMAX", SIGRTMAX, 128 + SIGRTMAX, true},
                                           EndingSignal{"SIGTERM", SIGTERM, 128 + SIGTERM, true},
                                           EndingSignal{"SIGQUIT", SIGQUIT, 128 + SIGQUIT, true},
                                           EndingSignal{"SIGHUP", SIGHUP, 128 + SIGHUP, true},
                                           EndingSignal{"SIGINT", SIGINT, 255, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// ---------------------------------------------------------------------------
// An ending at any moment.

struct EarlyEnding {
  const char* name;
  int at_ms;  // after the intro's first frame
  std::function<void(PtySession&)> end;
};
void PrintTo(const EarlyEnding& ending, std::ostream* out) { *out << ending.name; }

class EndingInTheIntro : public ::testing::TestWithParam<EarlyEnding> {};

// Wherever the intro has got to, the prompt starts in column 1 of a line
// with nothing of the drawing on it: right after a break's "^C" where the
// rest of the screen is blank, else below the screen.
TEST_P(EndingInTheIntro, LeavesThePromptOnACleanLine) {
  PtySession session(TallTerminal());
  ASSERT_TRUE(session.WaitForOneOf({TheIntrosHold(), TheIntrosFill()})) << Dump(session.screen());
  for (const auto start = Clock::now(); MsSince(start) < GetParam().at_ms;) {
    session.Pump(static_cast<int>(GetParam().at_ms - MsSince(start)));
  }
  GetParam().end(session);
  const auto status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << Dump(session.screen());
  EXPECT_TRUE(GivenBack(session));
  EXPECT_EQ(session.screen().cursor_column(), 1) << Dump(session.screen());
  EXPECT_TRUE(PromptLandsCleanly(session, session.screen().cursor_row(), false));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, EndingInTheIntro,
    ::testing::Values(EarlyEnding{"SigtermAtOnce", 0, [](PtySession& s) { s.Signal(SIGTERM); }},
                      EarlyEnding{"SigtermAfter600ms", 600, [](PtySession& s) { s.Signal(SIGTERM); }},
                      EarlyEnding{"SigtermAfter2500ms", 2500, [](PtySession& s) { s.Signal(SIGTERM); }},
                      EarlyEnding{"Sigusr1After600ms", 600, [](PtySession& s) { s.Signal(SIGUSR1); }},
                      EarlyEnding{"CtrlCAfter600ms", 600, [](PtySession& s) { s.Write("\x03"); }},
                      EarlyEnding{"CtrlCAfter2500ms", 2500, [](PtySession& s) { s.Write("\x03"); }}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// ---------------------------------------------------------------------------
// Keys.

// An arrow whose bytes arrive 300 ms apart: Esc with the 100 ms default,
// the arrow when ESCDELAY allows 3 s. Either way the margin is far more
// than a busy machine may add: the harness late by 2.7 s, or the program,
// reading the ESC and then both parts at once, late by 200 ms. (That the
// default holds an arrow split over a slow link, 40 ms apart, the key
// decoder's own tests show, on its clock.)
TEST(TerminalConsole, SetsHowLongALoneEscWaits) {
  const struct {
    std::optional<std::string> escdelay;
    bool arrow;
  } cases[] = {
      {std::nullopt, false},
      {"3000", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.escdelay.value_or("unset"));
    SpawnOptions options;
    options.environment.emplace_back("ESCDELAY", c.escdelay);
    PtySession session(options);
    ASSERT_TRUE(ReachMenu(session));
    session.Write("\x1b");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    session.Write("[B");
    if (!c.arrow) {
      const auto status = session.WaitForExit();
      ASSERT_TRUE(status.has_value());
      EXPECT_EQ(status->shell_status(), 0);
      EXPECT_TRUE(session.screen().TextAt(1, 1, std::string(kMenuFarewell))) << Dump(session.screen());
      continue;
    }
    EXPECT_TRUE(session.Expect(ScreenAfter({{}, {{"Down"}}})));
    ASSERT_FALSE(session.WaitForExit(0).has_value()) << "ended as Esc" << Dump(session.screen());
    session.Write("\x1b");
    const auto status = session.WaitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->shell_status(), 0);
  }
}

// A paste of 100 KB as the intro's hold shows (the intro reads no keys):
// Down 14 times, Enter, and then Down on and on. Fifteen keystrokes wait, an
// extended key counting as one: the menu moves to its third item and opens
// the special options, which then find no key left and stay. The paste
// takes a few milliseconds against the intro's five seconds; were it to
// outlast them, the test says so.
TEST(TerminalConsole, AHugePasteLeavesFifteenKeys) {
  PtySession session;
  ASSERT_TRUE(session.WaitForOneOf({TheIntrosHold(), TheIntrosFill()})) << Dump(session.screen());
  std::string paste;
  std::vector<std::string> kept;
  for (int i = 0; i < 14; ++i) {
    paste += "\x1b[B";
    kept.emplace_back("Down");
  }
  paste += "\r";
  kept.emplace_back("Enter");
  while (paste.size() < 100 * 1024) paste += "\x1b[B";
  ASSERT_TRUE(session.Write(paste));
  ASSERT_TRUE(session.WaitForInputRead());
  ASSERT_TRUE(session.WaitForOneOf({TheIntrosHold(), TheIntrosFill()}, 0)) << "the paste outlasted the intro";

  // The special options, and the program idle there: no key was left.
  const ExpectedScreen special = ScreenAfter({{}, {kept}});
  ASSERT_TRUE(session.Expect(special));
  ASSERT_TRUE(session.WaitForIdle());
  EXPECT_TRUE(session.Expect(special, 0));
  session.Write("x");  // back to the menu
  ASSERT_TRUE(ReachMenu(session));
  EXPECT_TRUE(EscEndsTheProgram(session));
}

// The intro holds for 1.5 s first; a break then ends it at once. With the
// clock stopped the hold never ends by itself, so only the break can end it.
TEST(TerminalConsole, DuringAPauseActsAtOnce) {
  PtySession session(StoppingTheClock({}));
  ASSERT_TRUE(session.Expect(TheIntrosHold())) << Dump(session.screen());
  session.Write("\x03");
  const auto status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "the hold outlived the break";
  EXPECT_EQ(status->shell_status(), 255);
  EXPECT_TRUE(GivenBack(session));
}

// With a quiet time longer than any step's pause (1.5 s against at most
// 499 ms), an Esc typed during a step is still held when its pause ends. The
// pause waits out the quiet time, so the key test after it sees the Esc: no
// step after that one is drawn (one at most, when the Esc came just after a
// pause ended). Were it not so, the Esc would count three steps late or more.
// The program is held still (SIGSTOP) while the Esc is typed, with all it
// wrote taken in, so the step it is typed in is known.
TEST(TerminalConsole, CountsInTheStepItWasTypedIn) {
  SpawnOptions options = TallTerminal();
  options.environment.emplace_back("ESCDELAY", "1500");
  PtySession session(options);
  ASSERT_TRUE(StartScan(session));
  const auto report_waits = [](const VtermScreen& screen) {
    return bool(testing::ShowsScreen(screen, AFindReport()));
  };
  for (;;) {
    ASSERT_TRUE(session.WaitUntil(
        [&](const VtermScreen& screen) { return ScanProgress(screen) >= 3 || report_waits(screen); }, 60000))
        << Dump(session.screen());
    if (!report_waits(session.screen())) {
      session.Signal(SIGSTOP);
      ASSERT_TRUE(session.WaitForStopped(true));
      session.TakeInAll();
      if (!report_waits(session.screen())) break;
      session.Signal(SIGCONT);
    }
    ASSERT_TRUE(AnswerFindReport(session, "n"));  // and held still at a later step
  }
  ASSERT_LE(ScanProgress(session.screen()), 60) << "too near the end of the scan";
  const std::size_t typed_at = session.output().size();
  session.Write("\x1b");
  session.Signal(SIGCONT);
  const auto status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << Dump(session.screen());
  EXPECT_EQ(status->shell_status(), 0);
  // The scan's farewell; a find report's, had the step being drawn as the
  // program stopped opened one.
  ASSERT_TRUE(session.screen().TextAt(1, 1, std::string(kScanFarewell)) ||
              session.screen().TextAt(1, 1, std::string(kReportFarewell)))
      << "not the scan's farewell" << Dump(session.screen());

  // What the terminal showed from the Esc on, byte by byte.
  VtermScreen replay(80, 30);
  const std::string& output = session.output();
  replay.Feed(std::string_view(output).substr(0, typed_at));
  const int at_esc = ScanProgress(replay);
  int most = at_esc;
  for (std::size_t i = typed_at; i < output.size(); ++i) {
    replay.Feed(std::string_view(output).substr(i, 1));
    most = std::max(most, ScanProgress(replay));
  }
  EXPECT_LE(most - at_esc, 1) << "the Esc counted " << most - at_esc << " steps late";
  EXPECT_TRUE(GivenBack(session));
  // The scan's farewell fills row 1 and wraps: the prompt follows on row 3.
  EXPECT_TRUE(PromptLandsCleanly(session, 3, false));
}

// Where TERM names a terminal that takes xterm's modifyOtherKeys, the program
// asks it to report Ctrl+Enter and its kin while it runs and puts the
// terminal's own setting back at the end; Ctrl+Enter so reported does
// nothing in the menu. Other terminals are not asked.
TEST(TerminalConsole, AsksForModifiedKeysOnlyWhereTheTerminalTakesTheRequest) {
  constexpr std::string_view kAsk = "\x1b[>4;1m";
  constexpr std::string_view kPutBack = "\x1b[>4m";
  for (const char* term : {"xterm-256color", "tmux-256color", "linux"}) {
    SCOPED_TRACE(term);
    const bool asked = std::string_view(term) != "linux";
    SpawnOptions options;
    options.environment.emplace_back("TERM", term);
    PtySession session(options);
    KeyWalk walk(session);
    ASSERT_TRUE(walk.Step());
    EXPECT_EQ(session.output().find(kAsk) != std::string::npos, asked);
    // Ctrl+Enter, as xterm reports it, then Down: were it Enter, the scan
    // would run instead.
    session.Write("\x1b[27;5;13~");
    EXPECT_TRUE(walk.Step({"Down"}));
    session.Write("\x1b");
    const auto status = session.WaitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->shell_status(), 0);
    const std::size_t put_back = session.output().rfind(kPutBack);
    EXPECT_EQ(put_back != std::string::npos && put_back > session.output().rfind(kAsk), asked);
  }
}

}  // namespace
}  // namespace tulvar::e2e
