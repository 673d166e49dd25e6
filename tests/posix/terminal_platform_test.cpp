// When the program refuses to start: no terminal on either side, or a TERM
// that cannot take escape sequences. One line each, naming what is needed.
// How ESCDELAY is read. And, in a child process on a pseudo-terminal, a
// stack overflow that still gives the terminal back.
#include "posix/terminal_platform.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "tests/posix/pseudo_terminal.h"

namespace tulvar {
namespace {

using testing::PseudoTerminal;

// In either language: the same names, the same one line.
TEST(TerminalRefusal, NamesWhatIsMissing) {
  const struct {
    bool stdin_terminal;
    bool stdout_terminal;
    const char* term;
    const char* names;  // nullptr: no refusal
  } cases[] = {
      {false, true, "xterm", "stdin"},
      {true, false, "xterm", "stdout"},
      {false, false, "xterm", "stdin"},
      {true, true, nullptr, "TERM"},
      {true, true, "", "TERM"},
      {true, true, "dumb", "TERM=dumb"},
      {true, true, "xterm-256color", nullptr},
      {true, true, "linux", nullptr},
      {true, true, "screen", nullptr},
  };
  for (const auto& c : cases) {
    for (const Language language : {Language::kPolish, Language::kEnglish}) {
      const auto refusal = TerminalRefusal(c.stdin_terminal, c.stdout_terminal, c.term, language);
      const std::string label = std::to_string(c.stdin_terminal) + std::to_string(c.stdout_terminal) + " " +
                                (c.term ? c.term : "(unset)") + " in language " +
                                std::to_string(LanguageIndex(language));
      if (c.names == nullptr) {
        EXPECT_FALSE(refusal.has_value()) << label;
        continue;
      }
      ASSERT_TRUE(refusal.has_value()) << label;
      EXPECT_NE(refusal->find(c.names), std::string::npos) << label << ": " << *refusal;
      EXPECT_NE(refusal->find("terminal"), std::string::npos) << label << ": " << *refusal;
      EXPECT_EQ(refusal->find('\n'), std::string::npos) << label;
      EXPECT_LE(refusal->size(), 80U) << label << ": one line of an 80-column terminal";
      EXPECT_EQ(refusal->rfind("tulvar: ", 0), 0U) << label;
    }
  }
}

TEST(TerminalRefusal, SpeaksTheLanguageAsked) {
  EXPECT_EQ(TerminalRefusal(true, true, "dumb", Language::kPolish),
            "tulvar: TERM=dumb nie wystarczy; potrzebny terminal zgodny z xterm lub ANSI");
  EXPECT_EQ(TerminalRefusal(true, true, "dumb", Language::kEnglish),
            "tulvar: TERM=dumb will not do; it needs an xterm- or ANSI-compatible terminal");
  EXPECT_EQ(TerminalRefusal(false, true, "xterm", Language::kEnglish),
            "tulvar: standard input (stdin) is not a terminal; run it in a terminal");
}

TEST(EscDelayMs, ReadsWholeMillisecondsAndElseTheDefault) {
  const struct {
    const char* value;
    int milliseconds;
  } cases[] = {
      {"25", 25},       {"0", 0},       {"1000", 1000}, {"025", 25},
      {"10000", 10000}, {nullptr, 100}, {"", 100},      {"-5", 100},
      {"+5", 100},      {"abc", 100},   {"12ms", 100},  {"1.5", 100},
      {" 50", 100},     {"50 ", 100},   {"10001", 100}, {"99999999999999999999", 100},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscDelayMs(c.value), c.milliseconds) << (c.value ? c.value : "(unset)");
  }
}

// Recurses until the stack runs out (`depth_left` is beyond reach); each
// frame holds a kilobyte the compiler must keep.
int Overflow(std::uint64_t depth_left) {
  std::array<volatile char, 1024> frame{};
  frame[0] = static_cast<char>(depth_left);
  if (depth_left == 0) return frame[0];
  return Overflow(depth_left - 1) + frame[0];
}

// Reads what `fd` has until `child` ends, and then the rest.
std::string ReadUntilTheEnd(int fd, pid_t child, int& status) {
  std::string bytes;
  std::array<char, 4096> buffer{};
  bool ended = false;
  for (int rounds = 0; rounds < 2000; ++rounds) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 10) > 0) {
      const ssize_t got = read(fd, buffer.data(), buffer.size());
      if (got > 0) {
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
        continue;
      }
    }
    if (ended) break;
    ended = waitpid(child, &status, WNOHANG) == child;
  }
  return bytes;
}

// The platform takes the terminal and draws a frame (the cursor hidden,
// autowrap off); then the stack overflows. The fault's handler, on a stack
// of its own, shows the cursor, turns autowrap on and puts the settings
// back before the fault ends the process.
TEST(TerminalPlatform, AStackOverflowStillGivesTheTerminalBack) {
  PseudoTerminal pty;
  ASSERT_GE(pty.slave, 0) << "no pseudo-terminal";
  termios before{};
  ASSERT_EQ(tcgetattr(pty.slave, &before), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setsid() < 0 || ioctl(pty.slave, TIOCSCTTY, 0) != 0) _exit(10);
    dup2(pty.slave, STDIN_FILENO);
    dup2(pty.slave, STDOUT_FILENO);
    setenv("TERM", "xterm-256color", 1);
    std::string error;
    const auto platform = TerminalPlatform::Open(error);
    if (!platform) _exit(11);
    ScreenBuffer screen;
    screen.SetCursorShape(32, 0);  // hidden
    screen.PutText("drawn");
    platform->Present(screen, {});
    // A small stack, so it runs out at once.
    const rlimit small{std::size_t{1} << 20, std::size_t{1} << 20};
    setrlimit(RLIMIT_STACK, &small);
    _exit(Overflow(std::numeric_limits<std::uint64_t>::max()) == 0 ? 12 : 13);
  }
  int status = 0;
  const std::string out = ReadUntilTheEnd(pty.master, child, status);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status) << " (11: no terminal)";
  EXPECT_EQ(WTERMSIG(status), SIGSEGV) << strsignal(WTERMSIG(status));
  const std::size_t hidden = out.rfind("\x1b[?25l");
  const std::size_t wrap_off = out.rfind("\x1b[?7l");
  ASSERT_NE(hidden, std::string::npos) << "the frame was not drawn";
  ASSERT_NE(out.find("drawn"), std::string::npos);
  EXPECT_NE(out.find("\x1b[?25h", hidden), std::string::npos) << "the cursor left hidden";
  EXPECT_NE(out.find("\x1b[?7h", wrap_off), std::string::npos) << "autowrap left off";
  termios after{};
  ASSERT_EQ(tcgetattr(pty.slave, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag) << "raw mode left on";
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

}  // namespace
}  // namespace tulvar
