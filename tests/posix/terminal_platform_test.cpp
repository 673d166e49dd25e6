// When the program refuses to start: no terminal on either side, or a TERM
// that cannot take escape sequences. One line each, naming what is needed.
// How ESCDELAY is read.
#include "posix/terminal_platform.h"

#include <gtest/gtest.h>

#include <string>

namespace tulvar {
namespace {

// In either language: the same names, the same one line.
TEST(TerminalRefusal, NamesWhatIsMissing) {
  const struct {
    bool stdin_terminal;
    bool stdout_terminal;
    const char* term;
    const char* names;  // nullptr: no refusal
  } cases[] = {
      {false, true, "xterm", "stdin"},
      {true, false, "xterm", "stdout"},
      {false, false, "xterm", "stdin"},
      {true, true, nullptr, "TERM"},
      {true, true, "", "TERM"},
      {true, true, "dumb", "TERM=dumb"},
      {true, true, "xterm-256color", nullptr},
      {true, true, "linux", nullptr},
      {true, true, "screen", nullptr},
  };
  for (const auto& c : cases) {
    for (const Language language : {Language::kPolish, Language::kEnglish}) {
      const auto refusal = TerminalRefusal(c.stdin_terminal, c.stdout_terminal, c.term, language);
      const std::string label = std::to_string(c.stdin_terminal) + std::to_string(c.stdout_terminal) + " " +
                                (c.term ? c.term : "(unset)") + " in language " +
                                std::to_string(LanguageIndex(language));
      if (c.names == nullptr) {
        EXPECT_FALSE(refusal.has_value()) << label;
        continue;
      }
      ASSERT_TRUE(refusal.has_value()) << label;
      EXPECT_NE(refusal->find(c.names), std::string::npos) << label << ": " << *refusal;
      EXPECT_NE(refusal->find("terminal"), std::string::npos) << label << ": " << *refusal;
      EXPECT_EQ(refusal->find('\n'), std::string::npos) << label;
      EXPECT_LE(refusal->size(), 80U) << label << ": one line of an 80-column terminal";
      EXPECT_EQ(refusal->rfind("tulvar: ", 0), 0U) << label;
    }
  }
}

TEST(TerminalRefusal, SpeaksTheLanguageAsked) {
  EXPECT_EQ(TerminalRefusal(true, true, "dumb", Language::kPolish),
            "tulvar: TERM=dumb nie wystarczy; potrzebny terminal zgodny z xterm lub ANSI");
  EXPECT_EQ(TerminalRefusal(true, true, "dumb", Language::kEnglish),
            "tulvar: TERM=dumb will not do; it needs an xterm- or ANSI-compatible terminal");
  EXPECT_EQ(TerminalRefusal(false, true, "xterm", Language::kEnglish),
            "tulvar: standard input (stdin) is not a terminal; run it in a terminal");
}

TEST(EscDelayMs, ReadsWholeMillisecondsAndElseTheDefault) {
  const struct {
    const char* value;
    int milliseconds;
  } cases[] = {
      {"100", 100},     {"0", 0},      {"1000", 1000}, {"025", 25},
      {"10000", 10000}, {nullptr, 25}, {"", 25},       {"-5", 25},
      {"+5", 25},       {"abc", 25},   {"12ms", 25},   {"1.5", 25},
      {" 50", 25},      {"50 ", 25},   {"10001", 25},  {"99999999999999999999", 25},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscDelayMs(c.value), c.milliseconds) << (c.value ? c.value : "(unset)");
  }
}

}  // namespace
}  // namespace tulvar
