// Tulvar on a Unix terminal: reads the command line, takes the terminal, runs
// the program, and ends with the program's exit code once the terminal has
// been given back, or by the signal that ended it. Help, the version and a mistake on the command line never
// touch the terminal.
#include <signal.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "app/options.h"
#include "flow/program.h"
#include "posix/terminal_console.h"

namespace {

// Writes `text` on stdout: status 0; or, when it could not be written (a
// full disk, a closed pipe, stdout closed), one line on stderr saying why
// and status 1, as GNU programs do.
int PrintOnStdout(std::string_view text) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return 0;
  const int error = errno;
  std::fprintf(stderr, "tulvar: blad zapisu na standardowe wyjscie: %s\n",
               error != 0 ? std::strerror(error) : "nieznany blad");
  return 1;
}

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

int Run(const tulvar::TerminalOptions& options) {
  tulvar::ProgramExit ending{0};
  std::string error;
  {
    auto console = tulvar::TerminalConsole::Open(error, options);
    if (!console) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    try {
      tulvar::RunProgram(*console);
    } catch (const tulvar::ProgramExit& exit) {
      ending = exit;
    } catch (const std::exception& failure) {
      error = std::string("tulvar: ") + failure.what();
      ending.code = 1;
    }
  }  // the console gives the terminal back here, before anything is printed
  if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
  if (ending.signal != 0) RaiseWithDefaultAction(ending.signal);
  return ending.code;
}

}  // namespace

int main(int argc, char** argv) {
  using tulvar::CommandLine;
  const CommandLine command_line = tulvar::ParseCommandLine(argc, argv);
  switch (command_line.action) {
    case CommandLine::Action::kShowHelp:
      return PrintOnStdout(tulvar::HelpText());
    case CommandLine::Action::kShowVersion:
      return PrintOnStdout(tulvar::VersionText());
    case CommandLine::Action::kRefuse:
      std::fprintf(stderr, "%s\n%.*s\n", command_line.complaint.c_str(),
                   static_cast<int>(tulvar::kHelpPointer.size()), tulvar::kHelpPointer.data());
      return tulvar::kUsageStatus;
    case CommandLine::Action::kRun:
      break;
  }
  return Run(command_line.terminal);
}
