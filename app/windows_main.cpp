// Tulvar in a Windows console: the front end's main (app/front_end.h) on the
// Windows console's platform.
#include <memory>
#include <string>

#include "app/front_end.h"
#include "windows/windows_platform.h"

int main(int argc, char** argv) {
  return tulvar::RunFrontEnd(
      argc, argv,
      [](const tulvar::TerminalOptions& options, std::string& error) -> std::unique_ptr<tulvar::Platform> {
        return tulvar::WindowsPlatform::Open(error, options);
      });
}
