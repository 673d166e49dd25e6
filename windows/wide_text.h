// Text between the program, which speaks UTF-8, and Windows, which speaks
// UTF-16: the command line as the user typed it, and lines on stderr that
// show it so, whatever the console's code page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tulvar {

// `wide` in UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8Of(std::wstring_view wide);
// `utf8` in UTF-16; a byte that is not UTF-8 becomes U+FFFD.
std::wstring WideOf(std::string_view utf8);

// The arguments wmain() was given, in UTF-8, for the command line's parser.
std::vector<std::string> Utf8Arguments(int argc, const wchar_t* const argv[]);

// `utf8` and a line end on stderr: through the console as UTF-16 when stderr
// is a console, else as UTF-8 bytes (a file, a pipe).
void WriteLineOnStderr(std::string_view utf8);

}  // namespace tulvar
