// Tulvar on a Unix terminal: takes the terminal, runs the program, and ends
// with the program's exit code once the terminal has been given back.
#include <cstdio>
#include <exception>
#include <string>

#include "flow/program.h"
#include "posix/terminal_console.h"

int main() {
  int code = 0;
  std::string error;
  {
    auto console = tulvar::TerminalConsole::Open(error);
    if (!console) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    try {
      tulvar::RunProgram(*console);
    } catch (const tulvar::ProgramExit& exit) {
      code = exit.code;
    } catch (const std::exception& failure) {
      error = std::string("tulvar: ") + failure.what();
      code = 1;
    }
  }  // the console gives the terminal back here, before anything is printed
  if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
  return code;
}
