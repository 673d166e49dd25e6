#include "app/front_end.h"

#include <cstdio>
#include <exception>
#include <string_view>

#include "app/options.h"
#include "flow/program.h"

namespace tulvar {
namespace {

// Writes `text` on stdout: status 0, or 1 when it could not be written (a
// full disk, a closed pipe).
int PrintOnStdout(std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return std::fflush(stdout) == 0 && written ? 0 : 1;
}

int Run(const TerminalOptions& options, const OpenConsole& open_console) {
  int code = 0;
  std::string error;
  {
    const std::unique_ptr<Console> console = open_console(options, error);
    if (!console) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    try {
      RunProgram(*console);
    } catch (const ProgramExit& exit) {
      code = exit.code;
    } catch (const std::exception& failure) {
      error = std::string("tulvar: ") + failure.what();
      code = 1;
    }
  }  // the console is given back here, before anything is printed
  if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
  return code;
}

}  // namespace

int RunFrontEnd(int argc, char* const argv[], const OpenConsole& open_console) {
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
  return Run(command_line.terminal, open_console);
}

}  // namespace tulvar
