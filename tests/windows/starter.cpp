// Starts a Windows program as the Windows tests need it started, and ends
// with its exit status:
//   starter explorer PROGRAM [ARGUMENT...]   on a console it has to itself,
//       as Explorer's double-click gives one: the program starts on the
//       starter's console, held until the starter has left it;
//   starter detached PROGRAM [ARGUMENT...]   with no console at all, its
//       standard handles the starter's own.
// Under Wine in a pseudo-terminal the console is Wine's, on that terminal,
// so the end-to-end tests read it there.
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// The program's command line from argv[2] on, each argument quoted, as the
// C runtime's parser reads it back (what the tests pass has no quotes, nor
// backslashes before them).
std::wstring CommandLineOf(int argc, wchar_t** argv) {
  std::wstring line;
  for (int i = 2; i < argc; ++i) {
    if (!line.empty()) line += L' ';
    line += L'"';
    line += argv[i];
    line += L'"';
  }
  return line;
}

int Fail(const char* what) {
  std::fprintf(stderr, "starter: %s failed (%lu)\n", what, GetLastError());
  return 125;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: starter explorer|detached PROGRAM [ARGUMENT...]\n");
    return 125;
  }
  const std::wstring_view how = argv[1];
  const bool detached = how == L"detached";
  if (!detached && how != L"explorer") return Fail("the way to start");
  std::wstring command_line = CommandLineOf(argc, argv);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  if (detached) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  }
  PROCESS_INFORMATION process{};
  const DWORD flags = detached ? DETACHED_PROCESS : CREATE_SUSPENDED;
  if (CreateProcessW(argv[2], command_line.data(), nullptr, nullptr, detached ? TRUE : FALSE, flags, nullptr,
                     nullptr, &startup, &process) == 0) {
    return Fail("CreateProcessW");
  }
  if (!detached) {
    FreeConsole();
    ResumeThread(process.hThread);
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 125;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}
