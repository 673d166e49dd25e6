// Tulvar in a Windows console: the front end's main (app/front_end.h) on the
// Windows console's platform, with Windows' own help (and its /? and -?),
// the command line as the user typed it (wmain's UTF-16, in UTF-8 for the
// parser) and lines on stderr that show it so.
#include <memory>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/windows_help.h"
#include "windows/wide_text.h"
#include "windows/windows_platform.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments = tulvar::Utf8Arguments(argc, argv);
  std::vector<char*> utf8_argv;
  utf8_argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) utf8_argv.push_back(argument.data());
  utf8_argv.push_back(nullptr);
  const tulvar::FrontEndWays windows_ways = {
      .help_text = tulvar::WindowsHelpText,
      .help_switches = tulvar::HelpSwitches::kWindows,
      .write_error_line = tulvar::WriteLineOnStderr,
  };
  return tulvar::RunFrontEnd(
      argc, utf8_argv.data(),
      [](const tulvar::TerminalOptions& options, std::string& error) -> std::unique_ptr<tulvar::Platform> {
        return tulvar::WindowsPlatform::Open(error, options);
      },
      {}, windows_ways);
}
