// When the program refuses to start: no terminal on either side, or a TERM
// that cannot take escape sequences. One line each, naming what is needed.
#include "posix/terminal_console.h"

#include <gtest/gtest.h>

namespace tulvar {
namespace {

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
    const auto refusal = TerminalRefusal(c.stdin_terminal, c.stdout_terminal, c.term);
    const std::string label = std::to_string(c.stdin_terminal) + std::to_string(c.stdout_terminal) + " " +
                              (c.term ? c.term : "(unset)");
    if (c.names == nullptr) {
      EXPECT_FALSE(refusal.has_value()) << label;
      continue;
    }
    ASSERT_TRUE(refusal.has_value()) << label;
    EXPECT_NE(refusal->find(c.names), std::string::npos) << label << ": " << *refusal;
    EXPECT_NE(refusal->find("terminal"), std::string::npos) << label << ": " << *refusal;
    EXPECT_EQ(refusal->find('\n'), std::string::npos) << label;
    EXPECT_EQ(refusal->rfind("tulvar: ", 0), 0U) << label;
  }
}

}  // namespace
}  // namespace tulvar
