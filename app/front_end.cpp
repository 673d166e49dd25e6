#include "app/front_end.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "app/options.h"
#include "console/pc_console.h"
#include "flow/program.h"

namespace tulvar {
namespace {

// One line on stderr, the front end's way.
void WriteErrorLine(const FrontEndWays& ways, std::string_view line) {
  if (ways.write_error_line) {
    ways.write_error_line(line);
  } else {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
}

// Writes `text` on stdout: status 0; or, when it could not be written (a
// full disk, a closed pipe, stdout closed), one line on stderr saying why
// and status 1, as GNU programs do.
int PrintOnStdout(std::string_view text, const FrontEndWays& ways) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return 0;
  const int error = errno;
  WriteErrorLine(ways, std::string("tulvar: blad zapisu na standardowe wyjscie: ") +
                           (error != 0 ? std::strerror(error) : "nieznany blad"));
  return 1;
}

int Run(const TerminalOptions& options, const OpenPlatform& open_platform, const EndBySignal& end_by_signal,
        const FrontEndWays& ways) {
  ProgramExit ending{0};
  std::string error;
  {
    const std::unique_ptr<Platform> platform = open_platform(options, error);
    if (!platform) {
      WriteErrorLine(ways, error);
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
  if (!error.empty()) WriteErrorLine(ways, error);
  if (ending.signal != 0 && end_by_signal) end_by_signal(ending.signal);
  return ending.code;
}

}  // namespace

int RunFrontEnd(int argc, char* const argv[], const OpenPlatform& open_platform,
                const EndBySignal& end_by_signal, const FrontEndWays& ways) {
  const CommandLine command_line = ParseCommandLine(argc, argv, ways.help_switches);
  switch (command_line.action) {
    case CommandLine::Action::kShowHelp:
      return PrintOnStdout(ways.help_text ? ways.help_text(command_line.terminal.language) : HelpText(),
                           ways);
    case CommandLine::Action::kShowVersion:
      return PrintOnStdout(VersionText(), ways);
    case CommandLine::Action::kRefuse:
      WriteErrorLine(ways, command_line.complaint);
      WriteErrorLine(ways, kHelpPointer);
      return kUsageStatus;
    case CommandLine::Action::kRun:
      break;
  }
  return Run(command_line.terminal, open_platform, end_by_signal, ways);
}

}  // namespace tulvar
