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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "terminal/glyphs.h"
#include "tests/e2e/e2e_screens.h"
#include "tests/e2e/pty_harness.h"

namespace tulvar::e2e {
namespace {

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
// guess. The menu arrives in the forced mode's colours (its title's
// LightBlue among them), and no SGR of another mode is sent. The programs
// run side by side, each to its menu, a state that stays.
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
  std::vector<std::unique_ptr<PtySession>> sessions;
  for (const auto& c : cases) {
    SpawnOptions options;
    options.arguments = c.arguments;
    options.environment.emplace_back("TERM", c.term);
    options.environment.emplace_back("COLORTERM", c.colorterm);
    options.environment.emplace_back("STY", c.sty);
    sessions.push_back(std::make_unique<PtySession>(options));
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    PtySession& session = *sessions[i];
    SCOPED_TRACE(std::string("TERM=") + c.term + " COLORTERM=" + c.colorterm.value_or("(unset)") +
                 " STY=" + c.sty.value_or("(unset)") + " " + Joined(c.arguments));
    ASSERT_TRUE(ReachMenu(session));
    const TermCell title = session.Cell(27, 1);  // "Tulvar", LightBlue
    const std::string& out = session.output();
    const bool direct = out.find("38;2;") != std::string::npos || out.find("48;2;") != std::string::npos;
    const bool palette = out.find("38;5;") != std::string::npos || out.find("48;5;") != std::string::npos;
    switch (c.sent) {
      case Sgr::kAnsi16:
        EXPECT_FALSE(direct);
        EXPECT_FALSE(palette);
        EXPECT_GE(title.foreground_index, 0);
        EXPECT_LT(title.foreground_index, 16);
        break;
      case Sgr::kPalette256:
        EXPECT_FALSE(direct);
        EXPECT_TRUE(palette);
        EXPECT_GE(title.foreground_index, 16);
        break;
      case Sgr::kTrueColour:
        EXPECT_TRUE(direct);
        EXPECT_FALSE(palette);
        EXPECT_EQ(title.foreground_index, -1);
        break;
    }
    EndAndExpectGivenBack(session);
  }
}

// --ascii sends the plain stand-ins in a UTF-8 locale: not one byte above
// 127 reaches the terminal, and the menu shows every glyph by its stand-in.
TEST(CommandLineE2E, AsciiSendsTheStandInsInAUtf8Locale) {
  const struct {
    std::vector<std::string> arguments;
    bool utf8_sent;
  } cases[] = {
      {{"--ascii"}, false},
      {{}, true},
  };
  std::vector<std::unique_ptr<PtySession>> sessions;
  for (const auto& c : cases) {
    SpawnOptions options;
    options.arguments = c.arguments;
    options.environment.emplace_back("LANG", "C.UTF-8");
    sessions.push_back(std::make_unique<PtySession>(options));
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    PtySession& session = *sessions[i];
    SCOPED_TRACE(Joined(c.arguments));
    ASSERT_TRUE(session.Expect(c.utf8_sent ? TheMenu() : TheMenu().WithGlyphs(AsciiStandIn)));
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
  KeyWalk walk(session, {.glyph = AsciiStandIn});
  ASSERT_TRUE(walk.Step());
  ASSERT_TRUE(walk.Step({"Down", "Enter"}));  // the configuration page
  // €, then x: the page's first key breaks it. Had € been taken as keys,
  // the first would have broken the page and the second left it.
  ASSERT_TRUE(walk.StepTyping("\xe2\x82\xac", {}));
  ASSERT_TRUE(walk.Step({"x"}));
  EXPECT_NE(session.screen().RowText(15).find("UWAGA! Konfiguracja sie popsula."), std::string::npos)
      << Dump(session.screen());
  EndAndExpectGivenBack(session);
}

}  // namespace
}  // namespace tulvar::e2e
