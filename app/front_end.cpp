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
// The reason's words, before the system's own.
struct WriteError {
  const char* failed;
  const char* unknown;
};
constexpr PerLanguage<WriteError> kWriteErrors = {{
    {"tulvar: blad zapisu na standardowe wyjscie", "nieznany blad"},
    {"tulvar: error writing to standard output", "unknown error"},
}};

int PrintOnStdout(std::string_view text, Language language) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return 0;
  const int error = errno;
  const WriteError& words = InLanguage(kWriteErrors, language);
  std::fprintf(stderr, "%s: %s\n", words.failed, error != 0 ? std::strerror(error) : words.unknown);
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
  const Language language = command_line.terminal.language;
  switch (command_line.action) {
    case CommandLine::Action::kShowHelp:
      return PrintOnStdout(HelpText(language), language);
    case CommandLine::Action::kShowVersion:
      return PrintOnStdout(VersionText(), language);
    case CommandLine::Action::kRefuse: {
      const std::string_view pointer = HelpPointer(language);
      std::fprintf(stderr, "%s\n%.*s\n", command_line.complaint.c_str(), static_cast<int>(pointer.size()),
                   pointer.data());
      return kUsageStatus;
    }
    case CommandLine::Action::kRun:
      break;
  }
  return Run(command_line.terminal, open_platform, end_by_signal);
}

}  // namespace tulvar
