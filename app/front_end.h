// The one main() of the terminal's and the Windows console's front ends:
// reads the command line, then takes the platform with the options it gave
// and runs the program on the console over it, ending with the program's
// exit code once the platform has been given back. Help, the version and a
// mistake on the command line never touch the terminal.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/options.h"
#include "console/platform.h"
#include "core/language.h"
#include "terminal/terminal_options.h"

namespace tulvar {

// Takes the platform, or returns nothing with `error` set to a one-line
// reason. The platform gives itself back when destroyed.
using OpenPlatform =
    std::function<std::unique_ptr<Platform>(const TerminalOptions& options, std::string& error)>;
// Ends the process by the signal that ended the program (ProgramExit's
// `signal`), once the console is given back; where there are none, nothing.
using EndBySignal = std::function<void(int signal_number)>;

// What a front end has of its own around the program; the terminal's takes
// every default.
struct FrontEndWays {
  // The text --help prints, in the language the command line chose; nothing:
  // HelpText.
  std::function<std::string_view(Language)> help_text;
  // The arguments besides --help and -h that ask for it.
  HelpSwitches help_switches = HelpSwitches::kUnix;
  // Writes one line (UTF-8, without its line end) on stderr; nothing: as
  // bytes through stdio.
  std::function<void(std::string_view)> write_error_line;
};

// The process's exit status: the program's exit code; 0 after help or the
// version (1, with the reason on stderr, when they could not be written);
// kUsageStatus after a mistake on the command line; 1 when the console
// cannot be taken, or the program fails (the reason on stderr, after the
// platform is given back).
int RunFrontEnd(int argc, char* const argv[], const OpenPlatform& open_platform,
                const EndBySignal& end_by_signal = {}, const FrontEndWays& ways = {});

}  // namespace tulvar
