// When a file the program opened is the terminal standard output shows: the
// decision on its own, then on real pseudo-terminals, opened by name and
// through /dev/tty (whose fstat tells /dev/tty's own node, never the
// terminal's).
#include "posix/terminal_identity.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/posix/pseudo_terminal.h"

namespace tulvar {
namespace {

using testing::PseudoTerminal;

// Two device nodes: a terminal's under /dev/pts, and /dev/tty's.
constexpr dev_t kDevpts = 0x17;
constexpr ino_t kPtsNode = 6;
constexpr dev_t kDevtmpfs = 0x5;
constexpr ino_t kTtyNode = 12;
// The terminal's device number, and another terminal's.
constexpr dev_t kPts3 = (136 << 8) | 3;
constexpr dev_t kPts4 = (136 << 8) | 4;

TerminalIdentity Node(dev_t filesystem, ino_t node, std::optional<dev_t> device,
                      std::optional<pid_t> session = std::nullopt,
                      std::optional<pid_t> foreground = std::nullopt) {
  return {filesystem, node, device, session, foreground};
}

TEST(SameTerminal, TheSameNodeOrTheSameControllingTerminal) {
  const struct {
    const char* label;
    TerminalIdentity shared;
    TerminalIdentity opened;
    bool same;
  } cases[] = {
      {"its node opened again by name", Node(kDevpts, kPtsNode, kPts3), Node(kDevpts, kPtsNode, kPts3), true},
      {"its node, on a kernel without TIOCGDEV", Node(kDevpts, kPtsNode, {}), Node(kDevpts, kPtsNode, {}),
       true},
      {"another terminal's node", Node(kDevpts, kPtsNode, kPts3), Node(kDevpts, kPtsNode + 1, kPts4), false},
      {"/dev/tty, standard output the controlling terminal", Node(kDevpts, kPtsNode, kPts3, 100, 120),
       Node(kDevtmpfs, kTtyNode, kPts3, 100, 120), true},
      {"/dev/tty, without TIOCGDEV: the session and the foreground tell",
       Node(kDevpts, kPtsNode, {}, 100, 120), Node(kDevtmpfs, kTtyNode, {}, 100, 120), true},
      {"/dev/tty, another device number", Node(kDevpts, kPtsNode, kPts4, 100, 120),
       Node(kDevtmpfs, kTtyNode, kPts3, 100, 120), false},
      // Standard output on a terminal that is not the controlling one shows
      // no session: a devpts instance of its own may number it as the
      // controlling terminal is numbered.
      {"/dev/tty, standard output another terminal of the same number", Node(kDevpts, kPtsNode, kPts3),
       Node(kDevtmpfs, kTtyNode, kPts3, 100, 120), false},
      {"/dev/tty, the device number alone", Node(kDevpts, kPtsNode, kPts3), Node(kDevtmpfs, kTtyNode, kPts3),
       false},
      {"/dev/tty, another session", Node(kDevpts, kPtsNode, kPts3, 100, 120),
       Node(kDevtmpfs, kTtyNode, kPts3, 200, 120), false},
      {"/dev/tty, another foreground group", Node(kDevpts, kPtsNode, kPts3, 100, 120),
       Node(kDevtmpfs, kTtyNode, kPts3, 100, 130), false},
      {"/dev/tty, the session without the foreground group", Node(kDevpts, kPtsNode, kPts3, 100),
       Node(kDevtmpfs, kTtyNode, kPts3, 100), false},
  };
  for (const auto& c : cases) EXPECT_EQ(SameTerminal(c.shared, c.opened), c.same) << c.label;
}

TEST(IdentityOf, ATerminalOpenedAgainByNameIsTheSameAndAnotherIsNot) {
  PseudoTerminal one;
  PseudoTerminal two;
  ASSERT_GE(one.slave, 0);
  ASSERT_GE(two.slave, 0);
  const int again = open(one.name.c_str(), O_WRONLY | O_NOCTTY);
  ASSERT_GE(again, 0);
  const auto shared = IdentityOf(one.slave);
  const auto opened = IdentityOf(again);
  const auto other = IdentityOf(two.slave);
  close(again);
  ASSERT_TRUE(shared && opened && other);
  EXPECT_TRUE(SameTerminal(*shared, *opened));
  EXPECT_FALSE(SameTerminal(*shared, *other));
  struct stat node {};
  ASSERT_EQ(fstat(one.slave, &node), 0);
  if (shared->device) {
    EXPECT_EQ(*shared->device, node.st_rdev) << "TIOCGDEV tells the device number";
  }
  EXPECT_FALSE(shared->session.has_value()) << "no one's controlling terminal";
  EXPECT_FALSE(IdentityOf(-1).has_value());
}

// In a child of its own session with the pseudo-terminal as its controlling
// terminal: /dev/tty is that terminal, and not another one.
TEST(IdentityOf, DevTtyIsTheControllingTerminalAndNoOther) {
  PseudoTerminal controlling;
  PseudoTerminal other;
  ASSERT_GE(controlling.slave, 0);
  ASSERT_GE(other.slave, 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setsid() < 0 || ioctl(controlling.slave, TIOCSCTTY, 0) != 0) _exit(10);
    const int tty = open("/dev/tty", O_WRONLY | O_NOCTTY);
    if (tty < 0) _exit(11);
    const auto through_tty = IdentityOf(tty);
    const auto by_name = IdentityOf(controlling.slave);
    const auto not_ours = IdentityOf(other.slave);
    if (!through_tty || !by_name || !not_ours) _exit(12);
    if (!by_name->session || *by_name->session != getsid(0)) _exit(13);
    if (!SameTerminal(*by_name, *through_tty)) _exit(14);
    if (SameTerminal(*not_ours, *through_tty)) _exit(15);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no controlling terminal, 11 no /dev/tty, 12 no identity, 13 no "
                                       "session, 14 /dev/tty not the same, 15 another terminal the same";
}

}  // namespace
}  // namespace tulvar
