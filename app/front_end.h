// The one main() of every console front end: reads the command line, then
// opens the platform's console with the options it gave and runs the
// program on it, ending with the program's exit code once the console has
// been given back. Help, the version and a mistake on the command line
// never touch the console.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/console.h"
#include "terminal/terminal_options.h"

namespace tulvar {

// Takes the platform's console, or returns nothing with `error` set to a
// one-line reason. The console gives itself back when destroyed.
using OpenConsole =
    std::function<std::unique_ptr<Console>(const TerminalOptions& options, std::string& error)>;
// Ends the process by the signal that ended the program (ProgramExit's
// `signal`), once the console is given back; where there are none, nothing.
using EndBySignal = std::function<void(int signal_number)>;

// The process's exit status: the program's exit code; 0 after help or the
// version (1, with the reason on stderr, when they could not be written);
// kUsageStatus after a mistake on the command line; 1 when the console
// cannot be taken, or the program fails (the reason on stderr, after the
// console is given back).
int RunFrontEnd(int argc, char* const argv[], const OpenConsole& open_console,
                const EndBySignal& end_by_signal = {});

}  // namespace tulvar
