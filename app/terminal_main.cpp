// Tulvar on a Unix terminal: the front end's main (app/front_end.h) on the
// terminal's platform. A program that a signal ended ends the process by
// that signal, once the terminal has been given back.
#include <signal.h>

#include <csignal>
#include <memory>
#include <string>

#include "app/front_end.h"
#include "posix/terminal_platform.h"

namespace {

// Ends the process with `signal_number`'s default action, as a program that
// signal ended should end: a parent sees it killed by the signal (shells
// show 128 + its number), and SIGQUIT may leave a core. Returns only if the
// signal does not end the process after all.
void RaiseWithDefaultAction(int signal_number) {
  std::signal(signal_number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal_number);
}

}  // namespace

int main(int argc, char** argv) {
  return tulvar::RunFrontEnd(
      argc, argv,
      [](const tulvar::TerminalOptions& options, std::string& error) -> std::unique_ptr<tulvar::Platform> {
        return tulvar::TerminalPlatform::Open(error, options);
      },
      RaiseWithDefaultAction);
}
