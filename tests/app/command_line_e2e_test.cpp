// The built program's command line, run as a child: --help and --version
// with and without a terminal, each mistake with its status and its two lines
// on stderr and the terminal left alone, and the colour and glyph overrides
// as a terminal emulator sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "tests/e2e/pty_harness.h"

namespace tulvar::e2e {
namespace {

constexpr int kYellow = 14;

// A terminal's output processing turns each line end into CR LF.
std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

std::string Joined(const std::vector<std::string>& arguments) {
  std::string joined = "tulvar";
  for (const std::string& argument : arguments) joined += " " + argument;
  return joined;
}

// Where the program's standard input and output go.
struct Wiring {
  const char* label;
  bool stdin_is_terminal;
  bool stdout_is_terminal;
};
constexpr Wiring kWirings[] = {
    {"in a terminal", true, true},
    {"in a pipe", false, false},
    {"output to a pipe", true, false},
};

SpawnOptions Wired(const std::vector<std::string>& arguments, const Wiring& wiring) {
  SpawnOptions options;
  options.arguments = arguments;
  options.stdin_is_terminal = wiring.stdin_is_terminal;
  options.stdout_is_terminal = wiring.stdout_is_terminal;
  return options;
}

// Runs the program to its end; nothing when it does not end in time.
std::optional<ExitStatus> RunToEnd(PtySession& session) {
  if (!session.started()) return std::nullopt;
  return session.WaitForExit();
}

// What the program wrote on standard output, wherever that went.
std::string Stdout(const PtySession& session, const Wiring& wiring) {
  return wiring.stdout_is_terminal ? WithoutCarriageReturns(session.output()) : session.stdout_text();
}

TEST(CommandLineE2E, HelpAndVersionPrintOnStdoutWithoutTakingTheTerminal) {
  const struct {
    std::vector<std::string> arguments;
    std::string expected;
  } cases[] = {
      {{"--help"}, std::string(HelpText(Language::kPolish))},
      {{"-h"}, std::string(HelpText(Language::kPolish))},
      {{"--lang=en", "--help"}, std::string(HelpText(Language::kEnglish))},
      {{"-h", "--lang", "en"}, std::string(HelpText(Language::kEnglish))},
      {{"--version"}, std::string("tulvar ") + TULVAR_PROJECT_VERSION + "\n"},
      {{"-V"}, std::string("tulvar ") + TULVAR_PROJECT_VERSION + "\n"},
  };
  for (const auto& c : cases) {
    for (const Wiring& wiring : kWirings) {
      SCOPED_TRACE(Joined(c.arguments) + ", " + wiring.label);
      PtySession session(Wired(c.arguments, wiring));
      const auto status = RunToEnd(session);
      ASSERT_TRUE(status.has_value()) << session.error();
      EXPECT_EQ(status->shell_status(), 0);
      EXPECT_EQ(Stdout(session, wiring), c.expected);
      EXPECT_EQ(session.stderr_text(), "");
      if (!wiring.stdout_is_terminal) {
        EXPECT_EQ(session.output(), "") << "nothing on the terminal";
      }
      EXPECT_TRUE(SameSettings(session.Settings(), session.initial_settings()));
    }
  }
}

// Help and version win over operands before them, as in GNU programs.
TEST(CommandLineE2E, HelpWinsOverOperands) {
  const struct {
    std::vector<std::string> arguments;
    std::string expected;
  } cases[] = {
      {{"extra", "--help"}, std::string(HelpText(Language::kPolish))},
      {{"scan", "now", "-V"}, std::string("tulvar ") + TULVAR_PROJECT_VERSION + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.arguments));
    PtySession session(Wired(c.arguments, kWirings[1]));
    const auto status = RunToEnd(session);
    ASSERT_TRUE(status.has_value()) << session.error();
    EXPECT_EQ(status->shell_status(), 0);
    EXPECT_EQ(session.stdout_text(), c.expected);
    EXPECT_EQ(session.stderr_text(), "");
  }
}

// With standard output closed (`tulvar --help >&-`) the text cannot go out:
// one line on stderr says so, and the status is 1, not a silent 0.
TEST(CommandLineE2E, HelpAndVersionReportAWriteError) {
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    SpawnOptions options;
    options.arguments = {option};
    options.stdin_is_terminal = false;
    options.stdout_closed = true;
    PtySession session(options);
    const auto status = RunToEnd(session);
    ASSERT_TRUE(status.has_value()) << session.error();
    EXPECT_EQ(status->shell_status(), 1);
    const std::string& error = session.stderr_text();
    EXPECT_TRUE(error.starts_with("tulvar: ")) << error;
    EXPECT_NE(error.find(std::strerror(EBADF)), std::string::npos) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_TRUE(error.ends_with("\n")) << error;
  }
}

// Also without TERM, as in a bare CI job: nothing needs the terminal.
TEST(CommandLineE2E, HelpNeedsNoTerm) {
  SpawnOptions options;
  options.arguments = {"--help"};
  options.stdin_is_terminal = false;
  options.stdout_is_terminal = false;
  options.environment.emplace_back("TERM", std::nullopt);
  PtySession session(options);
  const auto status = RunToEnd(session);
  ASSERT_TRUE(status.has_value()) << session.error();
  EXPECT_EQ(status->shell_status(), 0);
  EXPECT_EQ(session.stdout_text(), HelpText(Language::kPolish));
}

// In the language of the command line's --lang, Polish without one.
TEST(CommandLineE2E, MistakesEndWithStatusTwoAndTwoLinesOnStderr) {
  const struct {
    std::vector<std::string> arguments;
    const char* names;
    Language language = Language::kPolish;
  } cases[] = {
      {{"--bogus"}, "'--bogus'"},
      {{"-x"}, "'-x'"},
      {{"--colors=17"}, "'17'"},
      {{"--colors"}, "'--colors'"},
      {{"--ascii=1"}, "'--ascii'"},
      {{"scan"}, "'scan'"},
      {{"--ascii", "--colors=16", "extra"}, "'extra'"},
      {{"--lang=de"}, "zla wartosc 'de' opcji '--lang'"},
      {{"--lang=en", "--lang=de"}, "bad value 'de' for option '--lang'", Language::kEnglish},
      {{"--bogus", "--lang=en"}, "unknown option '--bogus'", Language::kEnglish},
  };
  for (const auto& c : cases) {
    for (const Wiring& wiring : kWirings) {
      SCOPED_TRACE(Joined(c.arguments) + ", " + wiring.label);
      PtySession session(Wired(c.arguments, wiring));
      const auto status = RunToEnd(session);
      ASSERT_TRUE(status.has_value()) << session.error();
      EXPECT_EQ(status->shell_status(), 2);
      const std::string& error = session.stderr_text();
      const std::size_t first_end = error.find('\n');
      ASSERT_NE(first_end, std::string::npos) << error;
      const std::string first = error.substr(0, first_end);
      EXPECT_TRUE(first.starts_with("tulvar: ")) << first;
      EXPECT_NE(first.find(c.names), std::string::npos) << first;
      EXPECT_EQ(error.substr(first_end + 1), std::string(HelpPointer(c.language)) + "\n") << error;
      EXPECT_EQ(session.output(), "") << "the terminal got bytes";
      EXPECT_EQ(session.stdout_text(), "");
      EXPECT_TRUE(SameSettings(session.Settings(), session.initial_settings()));
    }
  }
}

// Until the intro's first frame is on the screen: the logo at (24, 3).
::testing::AssertionResult ReachLogo(PtySession& session, const char* logo) {
  if (!session.started()) return ::testing::AssertionFailure() << session.error();
  if (session.WaitForText(24, 3, logo)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "row 3 reads \"" << session.screen().RowText(3) << "\"; stderr: " << session.stderr_text();
}

// Ends the program from outside and expects the terminal given back.
void EndAndExpectGivenBack(PtySession& session) {
  session.Signal(SIGTERM);
  const auto status = session.WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->shell_status(), 128 + SIGTERM);
  const auto not_given_back = NotGivenBack(session);
  EXPECT_FALSE(not_given_back.has_value()) << *not_given_back;
}

enum class Sgr { kAnsi16, kPalette256, kTrueColour };

// --colors forces the mode whatever TERM and COLORTERM say; auto keeps the
// guess. The logo's Yellow arrives in the forced mode's form, and no SGR of
// another mode is sent.
TEST(CommandLineE2E, ColoursOverrideTheGuess) {
  const struct {
    const char* term;
    std::optional<std::string> colorterm;
    std::vector<std::string> arguments;
    Sgr sent;
    std::optional<std::string> sty = std::nullopt;  // set inside GNU screen
  } cases[] = {
      {"xterm-256color", "truecolor", {"--colors=16"}, Sgr::kAnsi16},
      {"xterm-256color", "truecolor", {"--colors=256"}, Sgr::kPalette256},
      {"xterm", std::nullopt, {"--colors=256"}, Sgr::kPalette256},
      {"xterm", std::nullopt, {"--colors=truecolor"}, Sgr::kTrueColour},
      {"xterm-256color", "truecolor", {"--colors=auto"}, Sgr::kTrueColour},
      {"xterm-256color", std::nullopt, {}, Sgr::kPalette256},
      {"xterm", std::nullopt, {}, Sgr::kAnsi16},
      // GNU screen passes COLORTERM on, but takes 256 colours at most.
      {"screen", "truecolor", {}, Sgr::kPalette256, "4242.pts-1.host"},
      {"screen", "truecolor", {"--colors=truecolor"}, Sgr::kTrueColour, "4242.pts-1.host"},
      {"screen", "truecolor", {"--colors=16"}, Sgr::kAnsi16, "4242.pts-1.host"},
      {"linux", "truecolor", {}, Sgr::kAnsi16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("TERM=") + c.term + " COLORTERM=" + c.colorterm.value_or("(unset)") +
                 " STY=" + c.sty.value_or("(unset)") + " " + Joined(c.arguments));
    SpawnOptions options;
    options.arguments = c.arguments;
    options.environment.emplace_back("TERM", c.term);
    options.environment.emplace_back("COLORTERM", c.colorterm);
    options.environment.emplace_back("STY", c.sty);
    PtySession session(options);
    ASSERT_TRUE(ReachLogo(session, "█████"));
    const TermCell logo = session.Cell(24, 3);
    EXPECT_EQ(logo.foreground, kYellow);
    const std::string& out = session.output();
    const bool direct = out.find("38;2;") != std::string::npos || out.find("48;2;") != std::string::npos;
    const bool palette = out.find("38;5;") != std::string::npos || out.find("48;5;") != std::string::npos;
    switch (c.sent) {
      case Sgr::kAnsi16:
        EXPECT_FALSE(direct);
        EXPECT_FALSE(palette);
        EXPECT_GE(logo.foreground_index, 0);
        EXPECT_LT(logo.foreground_index, 16);
        break;
      case Sgr::kPalette256:
        EXPECT_FALSE(direct);
        EXPECT_TRUE(palette);
        EXPECT_GE(logo.foreground_index, 16);
        break;
      case Sgr::kTrueColour:
        EXPECT_TRUE(direct);
        EXPECT_FALSE(palette);
        EXPECT_EQ(logo.foreground_index, -1);
        break;
    }
    EndAndExpectGivenBack(session);
  }
}

// --ascii sends the plain stand-ins in a UTF-8 locale: not one byte above
// 127 reaches the terminal, and the logo's blocks show as '#'.
TEST(CommandLineE2E, AsciiSendsTheStandInsInAUtf8Locale) {
  const struct {
    std::vector<std::string> arguments;
    const char* logo;
    bool utf8_sent;
  } cases[] = {
      {{"--ascii"}, "#####", false},
      {{}, "█████", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.arguments));
    SpawnOptions options;
    options.arguments = c.arguments;
    options.environment.emplace_back("LANG", "C.UTF-8");
    PtySession session(options);
    ASSERT_TRUE(ReachLogo(session, c.logo));
    const std::string& out = session.output();
    const bool high_bytes =
        std::any_of(out.begin(), out.end(), [](char byte) { return static_cast<unsigned char>(byte) > 127; });
    EXPECT_EQ(high_bytes, c.utf8_sent);
    EndAndExpectGivenBack(session);
  }
}

// The keyboard of a UTF-8 terminal still sends UTF-8 under --ascii, and keys
// are read so: "€", which code page 437 lacks, is one ignored character, not
// three bytes that would break the configuration page and leave it.
TEST(CommandLineE2E, AsciiStillReadsUtf8Keys) {
  SpawnOptions options;
  options.arguments = {"--ascii"};
  PtySession session(options);
  ASSERT_TRUE(session.started()) << session.error();
  ASSERT_TRUE(session.WaitForText(32, 9, "MENU PROGRAMU")) << session.stderr_text();
  session.Write("\x1b[B\r");  // Down, Enter: the configuration page
  ASSERT_TRUE(session.WaitForRowContaining(10, "SZUKANIE:"));
  ASSERT_TRUE(session.WaitForQuiet(300));
  session.Write("\xe2\x82\xac");  // €
  ASSERT_TRUE(session.WaitForQuiet(300));
  EXPECT_EQ(session.screen().RowText(15).find("UWAGA!"), std::string::npos) << "the page broke";
  EXPECT_NE(session.screen().RowText(10).find("SZUKANIE:"), std::string::npos) << "the page was left";
  session.Write("x");  // a key it can read breaks the page
  EXPECT_TRUE(session.WaitForRowContaining(15, "UWAGA! Konfiguracja sie popsula."));
  EndAndExpectGivenBack(session);
}

}  // namespace
}  // namespace tulvar::e2e
