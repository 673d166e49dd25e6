/*
 * Converts between UTF-8 and UTF-16 by asking Windows for the size first and filling a string of
 * that size second; the argument list and the console line on stderr build on this.
 */
#include "windows/wide_text.h"

#include <windows.h>

#include <cstdio>

namespace tulvar {

std::string Utf8Of(std::wstring_view wide) {
  // The conversion call fails on a zero length, so empty text returns before it.
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

std::wstring WideOf(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length = static_cast<int>(utf8.size());
  // Counts UTF-16 units, not characters: the four bytes of one emoji give 2. With the length
  // passed explicitly, no terminating null is counted.
  const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), units);
  return wide;
}

std::vector<std::string> Utf8Arguments(int argc, const wchar_t* const argv[]) {
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) arguments.push_back(Utf8Of(argv[i]));
  return arguments;
}

void WriteLineOnStderr(std::string_view utf8) {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  // GetConsoleMode fails on a file or pipe, which sends redirected output to the byte path below.
  if (error != nullptr && error != INVALID_HANDLE_VALUE && GetConsoleMode(error, &mode) != 0) {
    const std::wstring line = WideOf(utf8) + L"\r\n";
    DWORD written = 0;
    WriteConsoleW(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    return;
  }
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace tulvar
