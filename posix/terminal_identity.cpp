/*
 * Gathers what fstat and the terminal calls tell of a descriptor, then compares two such records
 * field by field.
 */
#include "posix/terminal_identity.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace tulvar {

std::optional<TerminalIdentity> IdentityOf(int fd) {
  struct stat node {};
  if (fstat(fd, &node) != 0) return std::nullopt;
  TerminalIdentity identity;
  identity.node_filesystem = node.st_dev;
  identity.node = node.st_ino;
#ifdef TIOCGDEV
  unsigned int device = 0;
  if (ioctl(fd, TIOCGDEV, &device) == 0) identity.device = static_cast<dev_t>(device);
#endif
  // Both calls return -1 on failure, which leaves the field empty.
  if (const pid_t session = tcgetsid(fd); session > 0) identity.session = session;
  if (const pid_t foreground = tcgetpgrp(fd); foreground > 0) identity.foreground = foreground;
  return identity;
}

bool SameTerminal(const TerminalIdentity& shared, const TerminalIdentity& opened) {
  if (shared.node_filesystem == opened.node_filesystem && shared.node == opened.node) return true;
  // A number missing on either side decides nothing here.
  if (shared.device && opened.device && *shared.device != *opened.device) return false;
  // Two empty optionals compare equal, so without the presence tests two unknown sessions would
  // match.
  return shared.session && shared.session == opened.session && shared.foreground &&
         shared.foreground == opened.foreground;
}

}  // namespace tulvar
