// The Windows edition as a Windows program, under Wine in a pseudo-terminal
// (see windows_e2e_test.cpp): its own help and its /? and -?, the command
// line as typed, the refusals, and the wait of a console made for it (the
// test's starter, tests/windows/starter.cpp, starts it alone on its
// console, as Explorer's double-click does). Every wait is on whole rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/windows_help.h"
#include "tests/e2e/e2e_screens.h"
#include "tests/e2e/pty_harness.h"
#include "tests/e2e/under_wine.h"

namespace tulvar::e2e {
namespace {

// `program` under Wine, its standard output a pipe.
SpawnOptions UnderWineIntoAPipe(const std::string& program, const std::vector<std::string>& arguments = {}) {
  SpawnOptions options = WindowsProgram(program, arguments);
  options.stdout_is_terminal = false;
  return options;
}

// A path in the Windows build as a Windows program names it: Wine's drive Z:
// is the Unix root.
std::string WindowsPath(const std::string& in_the_build) {
  std::string path = "Z:" + WindowsBuild() + "/" + in_the_build;
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

// tulvar.exe with `arguments`, started by the starter `how` ("explorer" or
// "detached").
SpawnOptions Started(const std::string& how, const std::vector<std::string>& arguments = {}) {
  std::vector<std::string> starter_arguments = {how, WindowsPath("tulvar.exe")};
  starter_arguments.insert(starter_arguments.end(), arguments.begin(), arguments.end());
  return WindowsProgram("tests/windows/tulvar_windows_starter.exe", starter_arguments);
}

std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

using WindowsProgramTest = UnderWineTest;

// What the program printed (on stderr, and on stdout where that is a pipe)
// and its status.
struct Printed {
  int status = -1;
  std::string out;
  std::string err;
};
Printed Print(const SpawnOptions& options) {
  PtySession session(options);
  const auto status = WaitForExit(session);
  return {status ? status->shell_status() : -1, WithoutCarriageReturns(session.stdout_text()),
          WithoutCarriageReturns(session.stderr_text())};
}

TEST_F(WindowsProgramTest, HelpIsWindowsOwnInTheProgramsLanguage) {
  const struct {
    std::vector<std::string> arguments;
    Language language;
  } cases[] = {
      {{"--help"}, Language::kPolish},
      {{"-h"}, Language::kPolish},
      {{"/?"}, Language::kPolish},
      {{"-?"}, Language::kPolish},
      {{"--ascii", "/?", "extra"}, Language::kPolish},  // help wins where it stands
      {{"--lang=en", "/?"}, Language::kEnglish},
      {{"--lang=en", "--help"}, Language::kEnglish},
      {{"--lang=en", "-?"}, Language::kEnglish},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
    const Printed printed = Print(UnderWineIntoAPipe("tulvar.exe", c.arguments));
    EXPECT_EQ(printed.status, 0);
    EXPECT_EQ(printed.out, WindowsHelpText(c.language));
    EXPECT_EQ(printed.err, "");
  }
}

// What the Windows help speaks of, and what it leaves to the Unix one.
TEST(WindowsHelp, SpeaksOfWindows) {
  for (const Language language : {Language::kPolish, Language::kEnglish}) {
    const std::string help(WindowsHelpText(language));
    for (const char* part :
         {"/?",         "-?",     "--help",     "--version",     "--colors=",        "--ascii",
          "--lang=",    "cmd",    "PowerShell", ".\\tulvar.exe", "Windows Terminal", "Ctrl+Break",
          "README.txt", "\n  0 ", "\n  1 ",     "\n  2 ",        "\n  255 ",         "Esc",
          "F10",        "232"}) {
      EXPECT_NE(help.find(part), std::string::npos) << part;
    }
    for (const char* unix_only : {"TERM", "COLORTERM", "SIGTERM", "128+N", "man tulvar"}) {
      EXPECT_EQ(help.find(unix_only), std::string::npos) << unix_only;
    }
  }
}

// "zolw" with its Polish letters comes back in the refusal as it was typed
// (once read through the ANSI code page, it came back as 'z\363lw').
TEST_F(WindowsProgramTest, ArgumentsAsTyped) {
  const struct {
    std::vector<std::string> arguments;
    const char* says;
  } cases[] = {
      {{"żółw"}, "tulvar: zbedny argument 'żółw'"},
      {{"--colors=żółw"}, "tulvar: zla wartosc 'żółw' opcji '--colors'"},
      {{"--łapka"}, "tulvar: nieznana opcja '--łapka'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const Printed printed = Print(UnderWineIntoAPipe("tulvar.exe", c.arguments));
    EXPECT_EQ(printed.status, 2);
    EXPECT_EQ(printed.err.rfind(c.says, 0), 0U) << printed.err;
  }
}

// No console, input not one, output redirected: one line each, saying so,
// within 79 columns, in the program's language; status 1. (Wine makes a
// console of a terminal on standard input or output; with neither, or
// started detached, the program has none.)
TEST_F(WindowsProgramTest, RefusalsSayWhatIsWrong) {
  SpawnOptions input_piped = WindowsProgram("tulvar.exe");
  input_piped.stdin_is_terminal = false;
  SpawnOptions input_piped_english = WindowsProgram("tulvar.exe", {"--lang=en"});
  input_piped_english.stdin_is_terminal = false;
  const SpawnOptions output_piped = UnderWineIntoAPipe("tulvar.exe");
  const SpawnOptions output_piped_english = UnderWineIntoAPipe("tulvar.exe", {"--lang=en"});
  SpawnOptions no_console = Started("detached");
  no_console.stdout_is_terminal = false;
  SpawnOptions no_console_english = Started("detached", {"--lang=en"});
  no_console_english.stdout_is_terminal = false;
  const struct {
    const char* label;
    SpawnOptions options;
    const char* says;
  } cases[] = {
      {"output redirected", output_piped, "tulvar: wyjscie (stdout) jest przekierowane;"},
      {"output redirected, English", output_piped_english, "tulvar: output (stdout) is redirected;"},
      {"input not a console", input_piped, "tulvar: wejscie (stdin) nie jest konsola;"},
      {"input not a console, English", input_piped_english, "tulvar: input (stdin) is not the console;"},
      {"no console", no_console, "tulvar: brak konsoli;"},
      {"no console, English", no_console_english, "tulvar: no console;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Printed printed = Print(c.options);
    EXPECT_EQ(printed.status, 1) << printed.err;
    EXPECT_EQ(printed.err.rfind(c.says, 0), 0U) << printed.err;
    EXPECT_EQ(printed.err.find('\n'), printed.err.size() - 1) << printed.err;
    EXPECT_LE(printed.err.size() - 1, 79U) << printed.err;
    EXPECT_EQ(printed.out, "");
  }
}

// A console made for the program (started alone on it, as a double-click
// starts it) waits after every ending, below what the ending left, with one
// line of its own, until a key, Ctrl+C or Ctrl+Break; the status stays the
// ending's.
TEST_F(WindowsProgramTest, ItsOwnConsoleWaitsForAKeyAfterTheEnding) {
  const std::string polish_line = "Nacisnij dowolny klawisz, aby zamknac okno.";
  const std::string english_line = "Press any key to close the window.";
  const struct {
    const char* label;
    std::vector<std::string> arguments;
    const char* ending;  // typed at the menu
    int status;
    int line_row;  // where the line stands
    const std::string& line;
    const char* ends_the_wait;
  } cases[] = {
      {"Esc, then a key", {}, "\x1b", 0, 2, polish_line, "x"},
      {"Esc, then Ctrl+C", {}, "\x1b", 0, 2, polish_line, "\x03"},
      {"Esc, then Enter, in English", {"--lang=en"}, "\x1b", 0, 2, english_line, "\r"},
      {"Ctrl+C, then a key", {}, "\x03", 255, 25, polish_line, " "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Language language = c.arguments.empty() ? Language::kPolish : Language::kEnglish;
    PtySession session(Started("explorer", c.arguments));
    ASSERT_TRUE(ReachMenu(session, kWineTimeoutMs, language)) << session.stderr_text();
    session.Write(c.ending);
    // What the ending left (Esc's farewell; the menu with the break's "^C",
    // moved up a row for the line below it), and the line, in the console's
    // plain colours.
    ExpectedScreen left =
        c.status == 0 ? ScreenAfter({{}, {{"Esc"}}}, language)
                      : ExpectedScreen(TheMenu(language)).Write(1, 1, "^C", kWhite, kBlack).MovedUp(1);
    left.Write(1, c.line_row, c.line + std::string(80 - c.line.size(), ' '), kLightGray, kBlack);
    ASSERT_TRUE(session.Expect(left, kWineTimeoutMs));
    EXPECT_FALSE(session.WaitForExit(300).has_value()) << "ended without a key";
    session.Write(c.ends_the_wait);
    const auto status = WaitForExit(session);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->shell_status(), c.status);
  }
}

}  // namespace
}  // namespace tulvar::e2e
