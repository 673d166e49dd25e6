// The command line: --help, --version, and the choices that override what
// the terminal console guesses from TERM, COLORTERM and the locale. It is
// read before anything touches the terminal, so help, the version and
// mistakes work in a pipe too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "terminal/terminal_options.h"

namespace tulvar {

struct CommandLine {
  enum class Action : std::uint8_t {
    kRun,          // take the terminal with `terminal` and run the program
    kShowHelp,     // print HelpText() on stdout, status 0
    kShowVersion,  // print VersionText() on stdout, status 0
    kRefuse,       // print `complaint` and kHelpPointer on stderr, status 2
  };
  Action action = Action::kRun;
  TerminalOptions terminal;
  // For kRefuse: one line naming the bad option, value or argument, without
  // a line end.
  std::string complaint;
};

// The exit status of a command line the program refuses.
inline constexpr int kUsageStatus = 2;

// The line after a complaint, on stderr.
inline constexpr std::string_view kHelpPointer = "Sprobuj: tulvar --help";

// Which arguments ask for help besides --help and -h: on Windows also "/?"
// and "-?", as its own programs take them; elsewhere those are mistakes.
enum class HelpSwitches : std::uint8_t { kUnix, kWindows };

// Reads argv with getopt_long. Options are taken in order, wherever they
// stand among the operands (everything after "--" is an operand), until
// --help, --version or the first mistake in an option, which decides; else
// an operand is a mistake (the program takes none), the first one named.
// The last --colors wins. With HelpSwitches::kWindows, "/?" and "-?" ask for
// help where they stand, as --help does.
// Resets getopt's own state first, so it can be called more than once (its
// globals are the standard parser's, not the program's).
CommandLine ParseCommandLine(int argc, char* const argv[], HelpSwitches help_switches = HelpSwitches::kUnix);

// The usage text for --help: ASCII, no line wider than 80 columns, ending in
// a line end.
std::string_view HelpText();

// "tulvar X.Y.Z" and a line end, the version the build was configured with.
std::string VersionText();

}  // namespace tulvar
