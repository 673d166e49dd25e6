// Which terminal an open file is, so the program can open a file of its own
// on the terminal standard output shows, wherever it runs: after su (the
// device node is another user's), in a container (the terminal's node is in
// a devpts instance this mount namespace does not show), or with standard
// output on a terminal other than the controlling one.
//
// A file opened through /dev/tty says little of itself: fstat reports
// /dev/tty's own node and device (5, 0), never the terminal's. What it does
// say, as any terminal file does, is the terminal's own device number
// (TIOCGDEV, where the kernel has it) and, for the caller's controlling
// terminal alone, its session and foreground process group. Device numbers
// repeat from one devpts instance to the next, so the number alone proves
// nothing; the session does, as a session has one controlling terminal.
#pragma once

#include <sys/types.h>

#include <optional>

namespace tulvar {

struct TerminalIdentity {
  // The device node the file was opened through (fstat's st_dev, st_ino).
  dev_t node_filesystem = 0;
  ino_t node = 0;
  // The terminal's device number as the terminal reports it (TIOCGDEV).
  std::optional<dev_t> device;
  // The session whose controlling terminal it is, and its foreground
  // process group: known for the caller's controlling terminal only.
  std::optional<pid_t> session;
  std::optional<pid_t> foreground;
};

// What `fd` says of its terminal; nothing when it is no open file.
std::optional<TerminalIdentity> IdentityOf(int fd);

// True when `opened` is certainly the terminal `shared` is: the same device
// node opened again, or both the caller's controlling terminal (the same
// session and foreground process group) with the same device number where
// both report one. Anything less (a device number alone) is not enough.
bool SameTerminal(const TerminalIdentity& shared, const TerminalIdentity& opened);

}  // namespace tulvar
