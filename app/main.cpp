// Tulvar on a Unix terminal: the front end's main (app/front_end.h) on the
// POSIX terminal console.
#include <memory>
#include <string>

#include "app/front_end.h"
#include "posix/terminal_console.h"

int main(int argc, char** argv) {
  return tulvar::RunFrontEnd(
      argc, argv,
      [](const tulvar::TerminalOptions& options, std::string& error) -> std::unique_ptr<tulvar::Console> {
        return tulvar::TerminalConsole::Open(error, options);
      });
}
