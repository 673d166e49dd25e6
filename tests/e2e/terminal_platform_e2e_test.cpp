// The terminal's platform where users start it and as they treat it: after
// dropping to another user on a terminal only root may open, with no
// controlling terminal, in a devpts instance of its own; the terminal's own
// colours after every ending; Ctrl-Z for two rounds, and a stopped program
// told to end; Ctrl+C reported as a key.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/console.h"
#include "tests/e2e/e2e_screens.h"
#include "tests/e2e/pty_harness.h"
#include "tests/support/shown_bytes.h"
#include "tests/support/shows_screen.h"

namespace tulvar::e2e {
namespace {

using testing::ShownBytes;

// Another user's: nobody's on Debian.
constexpr const char* kOtherUid = "65534";

// The program where any user may run it: a copy in a folder of its own
// under /tmp, both open to everyone (the build tree may not be).
class ProgramForAnyone {
 public:
  ProgramForAnyone() {
    std::string folder = (std::filesystem::temp_directory_path() / "tulvar-e2e-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return;
    folder_ = folder;
    const std::filesystem::path program = folder_ / "tulvar";
    std::error_code error;
    std::filesystem::copy_file(TulvarBinary(), program, error);
    if (error) return;
    chmod(folder_.c_str(), 0755);
    chmod(program.c_str(), 0755);
    path_ = program.string();
  }
  ~ProgramForAnyone() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  ProgramForAnyone(const ProgramForAnyone&) = delete;
  ProgramForAnyone& operator=(const ProgramForAnyone&) = delete;

  // Empty when it could not be made.
  const std::string& path() const { return path_; }

 private:
  std::filesystem::path folder_;
  std::string path_;
};

// `script` run by sh with the program as $0, as a shell started it.
SpawnOptions InShell(const std::string& script, const std::string& program) {
  SpawnOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", script, program};
  return options;
}

bool Succeeds(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

bool OnPath(const char* program) { return Succeeds(std::string("command -v ") + program); }

// Why the program cannot be started as another user here, or nothing.
std::optional<std::string> NoOtherUser() {
  if (geteuid() != 0) return "needs root, to give the terminal to root alone and drop to another uid";
  if (!OnPath("setpriv") || !OnPath("setsid")) return "needs setpriv and setsid (util-linux)";
  if (!Succeeds(std::string("setpriv --reuid=") + kOtherUid + " --regid=" + kOtherUid +
                " --clear-groups true")) {
    return "cannot drop to another uid here (no CAP_SETUID?)";
  }
  return std::nullopt;
}

// What the program's open files are, by the paths they were opened by.
std::vector<std::string> OpenFiles(pid_t pid) {
  std::vector<std::string> paths;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    std::error_code unreadable;
    const auto target = std::filesystem::read_symlink(entry.path(), unreadable);
    if (!unreadable) paths.push_back(target.string());
  }
  return paths;
}

// The program runs there: the menu shows whole, a key moves its highlight,
// and Esc ends it with status 0 and the terminal given back, the file
// standard output shares with the shell unchanged.
void RunsThere(PtySession& session) {
  KeyWalk walk(session);
  ASSERT_TRUE(walk.Step()) << session.stderr_text();
  ASSERT_TRUE(walk.Step({"Down"}));
  EXPECT_TRUE(EscEndsTheProgram(session)) << session.stderr_text();
  EXPECT_EQ(session.stderr_text(), "");
}

// The terminal is root's alone (0600) and the program runs as another user,
// as after `su` or `runuser`: its device cannot be opened by name, so the
// program writes through /dev/tty, its controlling terminal.
TEST(TerminalPlatformWhere, AnotherUserOnATerminalOnlyRootMayOpen) {
  if (const auto why = NoOtherUser()) GTEST_SKIP() << *why;
  const ProgramForAnyone program;
  ASSERT_FALSE(program.path().empty()) << "could not copy the program where anyone may run it";
  PtySession session(InShell(std::string("chmod 600 \"$(tty)\" && exec setpriv --reuid=") + kOtherUid +
                                 " --regid=" + kOtherUid + " --clear-groups \"$0\"",
                             program.path()));
  ASSERT_TRUE(ReachMenu(session));
  const std::vector<std::string> files = OpenFiles(session.pid());
  EXPECT_NE(std::find(files.begin(), files.end(), "/dev/tty"), files.end()) << "its own file is not /dev/tty";
  RunsThere(session);
}

// The same with no controlling terminal as well (`su -c`, which starts a
// session of its own): neither can be opened, and the program writes
// standard output as it is, blocking, leaving its flags alone. The program
// is the child of setsid, which waits for it.
class NoControllingTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto why = NoOtherUser()) GTEST_SKIP() << *why;
    ASSERT_FALSE(program_.path().empty()) << "could not copy the program where anyone may run it";
  }
  SpawnOptions Options() const {
    return InShell(std::string("chmod 600 \"$(tty)\" && exec setpriv --reuid=") + kOtherUid +
                       " --regid=" + kOtherUid + " --clear-groups setsid -w \"$0\"",
                   program_.path());
  }

 private:
  ProgramForAnyone program_;
};

TEST_F(NoControllingTerminal, AnotherUserStillRunsThere) {
  PtySession session(Options());
  RunsThere(session);
}

// The child of `parent`, once there is one; -1 when none comes.
pid_t ChildOf(pid_t parent) {
  for (int tries = 0; tries < 500; ++tries) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      const pid_t pid = std::stoi(name);
      if (ProcStatField(pid, 4) == std::to_string(parent)) return pid;
    }
    usleep(10'000);
  }
  return -1;
}

// Its write blocked on a terminal that does not read, SIGTERM still ends
// the program at once (the write given up): the settings back without a
// byte read, the shared file's flags never touched, and, read at last, the
// cursor and autowrap back.
TEST_F(NoControllingTerminal, ASignalEndsAWriteThatBlocks) {
  PtySession session(Options());
  ASSERT_TRUE(ReachMenu(session));
  const pid_t program = ChildOf(session.pid());
  ASSERT_GT(program, 0) << "setsid started no program";
  ASSERT_TRUE(BlockOutput(session));
  const auto state = ProcStatField(program, 3);
  EXPECT_TRUE(state && *state == "S") << "the program is not asleep in its write";
  kill(program, SIGTERM);
  ASSERT_TRUE(session.WaitForExit().has_value()) << "still running with its write blocked";
  EXPECT_TRUE(GivenBackThoughUnread(session));
}

// In a devpts instance of its own (`unshare -m`, then a new devpts on
// /dev/pts, as in a container), where the terminal's node is not to be
// found: the program writes through /dev/tty.
TEST(TerminalPlatformWhere, AFreshDevptsInstance) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to mount a devpts instance";
  constexpr const char* kMount = "mount -t devpts -o newinstance,ptmxmode=0666 devpts /dev/pts";
  if (!OnPath("unshare") || !Succeeds(std::string("unshare -m sh -c '") + kMount + "'")) {
    GTEST_SKIP() << "cannot mount a devpts instance of its own here (needs unshare and mount namespaces)";
  }
  PtySession session(
      InShell(std::string("exec unshare -m sh -c '") + kMount + " && exec \"$0\"' \"$0\"", TulvarBinary()));
  ASSERT_TRUE(ReachMenu(session));
  const std::vector<std::string> files = OpenFiles(session.pid());
  EXPECT_NE(std::find(files.begin(), files.end(), "/dev/tty"), files.end()) << "its own file is not /dev/tty";
  RunsThere(session);
}

// ---------------------------------------------------------------------------
// The terminal's own colours.

struct Ending {
  const char* name;
  int rows;
  std::function<::testing::AssertionResult(PtySession&)> reach;  // where it ends
  std::function<void(PtySession&)> end;
  int status;
  // Where the prompt starts after what the ending leaves above it; 0 when
  // it leaves something else.
  std::function<int(const VtermScreen&)> prompt_row;
};
void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

::testing::AssertionResult AtTheMenu(PtySession& session) { return ReachMenu(session); }

// A scan's step or its find report, whichever the first step shows.
::testing::AssertionResult InAScan(PtySession& session) {
  if (auto menu = ReachMenu(session); !menu) return menu;
  session.Write("\r");
  return session.Expect(AScan());
}

// The farewell of the screen Esc was read on: a scan's fills row 1, and its
// line end leaves row 2 empty; a find report's is one line.
int AfterAFarewell(const VtermScreen& screen) {
  if (screen.TextAt(1, 1, std::string(kMenuFarewell))) return 2;
  if (screen.TextAt(1, 1, std::string(kReportFarewell))) return 2;
  if (screen.TextAt(1, 1, std::string(kScanFarewell))) return 3;
  return 0;
}

// The menu left in view with its title row on `row`, the prompt on `prompt_row`.
std::function<int(const VtermScreen&)> BelowTheMenu(int row, int prompt_row) {
  return [row, prompt_row](const VtermScreen& screen) {
    return screen.TextAt(32, row, "MENU PROGRAMU") ? prompt_row : 0;
  };
}

class TheTerminalsOwnColours : public ::testing::TestWithParam<Ending> {};

// From the prompt's row to the end of the screen every cell is blank in the
// terminal's default colours, the one under the cursor too, while the
// farewell or the drawing above it stays.
TEST_P(TheTerminalsOwnColours, FromThePromptToTheEndOfTheScreen) {
  const Ending& ending = GetParam();
  SpawnOptions options;
  options.rows = ending.rows;
  PtySession session(options);
  ASSERT_TRUE(ending.reach(session)) << Dump(session.screen());
  ending.end(session);
  ASSERT_TRUE(EndsGivingBack(session, ending.status));
  const VtermScreen& screen = session.screen();
  const int prompt_row = ending.prompt_row(screen);
  ASSERT_NE(prompt_row, 0) << "not what the ending leaves" << Dump(screen);
  ASSERT_EQ(screen.cursor_row(), prompt_row) << Dump(screen);
  ASSERT_EQ(screen.cursor_column(), 1);
  for (int row = prompt_row; row <= screen.rows(); ++row) {
    for (int column = 1; column <= screen.columns(); ++column) {
      const TermCell cell = screen.Cell(column, row);
      ASSERT_TRUE(cell.glyph == " " && cell.foreground == kDefaultColour && cell.background == kDefaultColour)
          << "cell (" << column << ", " << row << ") is \"" << cell.glyph << "\" " << cell.foreground
          << " on " << cell.background << Dump(screen);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TheTerminalsOwnColours,
    ::testing::Values(
        Ending{"EscAtTheMenu", 30, AtTheMenu, [](PtySession& s) { s.Write("\x1b"); }, 0, AfterAFarewell},
        Ending{"EscInAScan", 30, InAScan, [](PtySession& s) { s.Write("\x1b"); }, 0, AfterAFarewell},
        Ending{"CtrlC", 30, AtTheMenu, [](PtySession& s) { s.Write("\x03"); }, 255, BelowTheMenu(9, 26)},
        Ending{"CtrlCOn25Rows", 25, AtTheMenu, [](PtySession& s) { s.Write("\x03"); }, 255,
               BelowTheMenu(8, 25)},
        Ending{"Sigterm", 30, AtTheMenu, [](PtySession& s) { s.Signal(SIGTERM); }, 128 + SIGTERM,
               BelowTheMenu(9, 26)},
        Ending{"Sigusr1", 30, AtTheMenu, [](PtySession& s) { s.Signal(SIGUSR1); }, 128 + SIGUSR1,
               BelowTheMenu(9, 26)}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// ---------------------------------------------------------------------------
// Stopping and continuing.

// Until the program, continued, has the terminal again: the screen it
// left repainted whole, the cursor hidden, raw mode.
::testing::AssertionResult TakenAgain(PtySession& session, const KeyWalk& walk) {
  if (auto repainted = session.Expect(walk.expected()); !repainted) return repainted;
  if (session.screen().cursor_visible()) return ::testing::AssertionFailure() << "the cursor shows";
  if ((session.Settings().c_lflag & ICANON) != 0) return ::testing::AssertionFailure() << "not in raw mode";
  return ::testing::AssertionSuccess();
}

// Ctrl-Z, then fg, twice: each time the shell gets the terminal back (its
// settings, the cursor visible, autowrap on), and each time the program runs
// on after it.
TEST(TerminalPlatformStops, CtrlZForTwoRounds) {
  SpawnOptions options;
  options.as_shell_job = true;
  PtySession session(options);
  KeyWalk walk(session);
  ASSERT_TRUE(walk.Step());
  for (const int round : {1, 2}) {
    SCOPED_TRACE("round " + std::to_string(round));
    session.Write("\x1a");
    ASSERT_TRUE(session.WaitForStopped(true)) << "Ctrl-Z did not stop the program";
    ASSERT_TRUE(TakenInAllGivenBack(session)) << Dump(session.screen());
    EXPECT_TRUE(PromptLandsCleanly(session, 25));
    session.Signal(SIGCONT);
    ASSERT_TRUE(session.WaitForStopped(false));
    ASSERT_TRUE(TakenAgain(session, walk));
    EXPECT_TRUE(walk.Step({"Down"})) << "no longer answers";
  }
  EXPECT_TRUE(EscEndsTheProgram(session));
}

// A stopped program sent a signal that ends it, then continued, as `kill %1`
// does: it ends as that signal ends it, without taking the terminal again
// (not a byte written, the shell's settings left as they are).
TEST(TerminalPlatformStops, AStoppedProgramEndsWhenTold) {
  const struct {
    const char* label;
    int signal_number;
    int status;
  } cases[] = {
      {"SIGTERM", SIGTERM, 128 + SIGTERM},
      {"SIGHUP", SIGHUP, 128 + SIGHUP},
      {"SIGINT", SIGINT, kUserBreakExitCode},
      {"SIGUSR1", SIGUSR1, 128 + SIGUSR1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SpawnOptions options;
    options.as_shell_job = true;
    PtySession session(options);
    ASSERT_TRUE(ReachMenu(session));
    session.Write("\x1a");
    ASSERT_TRUE(session.WaitForStopped(true));
    ASSERT_TRUE(TakenInAllGivenBack(session));
    const std::size_t written = session.output().size();
    session.Signal(c.signal_number);
    session.Signal(SIGCONT);
    const auto status = session.WaitForExit();
    ASSERT_TRUE(status.has_value()) << "still there after " << c.label << " and SIGCONT";
    EXPECT_EQ(status->shell_status(), c.status);
    EXPECT_EQ(session.output().size(), written)
        << "wrote after it was continued: " << ShownBytes(session.output().substr(written));
    EXPECT_TRUE(GivenBack(session));
  }
}

// ---------------------------------------------------------------------------
// Keys.

// Ctrl+C from a terminal that reports it as a key (kitty's keyboard
// protocol, xterm's modifyOtherKeys at its second level) is the user break:
// "^C", status 255, as the control byte is.
TEST(TerminalPlatformKeys, CtrlCReportedAsAKeyIsTheBreak) {
  for (const char* report : {"\x1b[99;5u", "\x1b[27;5;99~"}) {
    SCOPED_TRACE(ShownBytes(report));
    SpawnOptions options;
    options.rows = 30;  // "^C" stays in view at the top
    PtySession session(options);
    ASSERT_TRUE(ReachMenu(session));
    session.Write(report);
    ASSERT_TRUE(EndsGivingBack(session, kUserBreakExitCode));
    EXPECT_TRUE(session.screen().TextAt(1, 1, "^C")) << Dump(session.screen());
  }
}

}  // namespace
}  // namespace tulvar::e2e
