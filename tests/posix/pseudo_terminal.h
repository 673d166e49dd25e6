// A pseudo-terminal for the POSIX tests that run the terminal's code in a
// child process of their own: its master, and its slave opened without
// becoming anyone's controlling terminal.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>

namespace tulvar::testing {

struct PseudoTerminal {
  int master = -1;
  int slave = -1;
  std::string name;  // the slave's

  // Both sides open, or -1 where that failed.
  PseudoTerminal() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    std::array<char, 128> path{};
    if (ptsname_r(master, path.data(), path.size()) != 0) return;
    name = path.data();
    slave = open(path.data(), O_RDWR | O_NOCTTY);
  }
  ~PseudoTerminal() {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
};

}  // namespace tulvar::testing
