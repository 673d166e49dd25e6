#include "app/front_end.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>

#include "app/options.h"
#include "console/pc_console.h"
#include "flow/program.h"

namespace tulvar {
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

int Run(const TerminalOptions& options, const OpenPlatform& open_platform, const EndBySignal& end_by_signal) {
  ProgramExit ending{0};
  std::string error;
  {
    const std::unique_ptr<Platform> platform = open_platform(options, error);
    if (!platform) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    try {
      PcConsole console(*platform);
      RunProgram(console, options.language);
    } catch (const ProgramExit& exit) {
      ending = exit;
    } catch (const std::exception& failure) {
      error = std::string("tulvar: ") + failure.what();
      ending.code = 1;
    }
  }  // the platform is given back here, before anything is printed
  if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
  if (ending.signal != 0 && end_by_signal) end_by_signal(ending.signal);
  return ending.code;
}

}  // namespace

int RunFrontEnd(int argc, char* const argv[], const OpenPlatform& open_platform,
                const EndBySignal& end_by_signal) {
  const CommandLine command_line = ParseCommandLine(argc, argv);
  switch (command_line.action) {
    case CommandLine::Action::kShowHelp:
      return PrintOnStdout(HelpText());
    case CommandLine::Action::kShowVersion:
      return PrintOnStdout(VersionText());
    case CommandLine::Action::kRefuse:
      std::fprintf(stderr, "%s\n%.*s\n", command_line.complaint.c_str(),
                   static_cast<int>(kHelpPointer.size()), kHelpPointer.data());
      return kUsageStatus;
    case CommandLine::Action::kRun:
      break;
  }
  return Run(command_line.terminal, open_platform, end_by_signal);
}

}  // namespace tulvar
