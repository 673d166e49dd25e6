// When the program refuses to start: no terminal on either side, or a TERM
// that cannot take escape sequences. One line each, naming what is needed.
// How ESCDELAY is read, and where the shell's prompt goes after each of the
// program's real endings.
#include "posix/terminal_console.h"

#include <gtest/gtest.h>

#include <functional>

#include "flow/program.h"
#include "tests/support/screen_helpers.h"
#include "tests/support/scripted_console.h"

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
    EXPECT_LE(refusal->size(), 80U) << label << ": one line of an 80-column terminal";
    EXPECT_EQ(refusal->rfind("tulvar: ", 0), 0U) << label;
  }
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

// The screen each ending leaves, from the real program flow where it can
// be reached with keys typed ahead.
TEST(PromptFitsAtOutputPosition, OnlyAfterTheEscFarewells) {
  constexpr long kIntroMs = 1500 + 3683;
  const struct {
    const char* label;
    std::function<void(testing::ScriptedConsole&)> end;
    bool fits;
  } cases[] = {
      {"Esc at the menu", [](testing::ScriptedConsole& c) { c.QueueKeys({kKeyEsc}); }, true},
      // Read after the first step, or by its find report: a farewell either way.
      {"Esc during a scan",
       [](testing::ScriptedConsole& c) {
         c.QueueKeys({kKeyEnter, kKeyEsc});
       },
       true},
      {"a user break as the intro ends", [](testing::ScriptedConsole& c) { c.QueueBreakAt(kIntroMs); },
       false},
      {"a user break during a scan",
       [](testing::ScriptedConsole& c) {
         c.QueueKeys({kKeyEnter});
         c.QueueBreakAt(kIntroMs + 3000);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testing::ScriptedConsole console;
    c.end(console);
    testing::RunToExit([&] { RunProgram(console); });
    EXPECT_EQ(PromptFitsAtOutputPosition(console.screen()), c.fits) << testing::RowText(console.screen(), 1);
  }
  // Code 232 leaves the completion box, with the output position at the top.
  testing::ScriptedConsole console;
  console.ClearScreen();
  ShowScanComplete(console);
  EXPECT_FALSE(PromptFitsAtOutputPosition(console.screen()));
}

// Blank means a space or nothing on Black, from the output position to the
// screen's last cell, and the position must start a row: what lies on the
// rows before it does not count, but a prompt beside the drawing would.
TEST(PromptFitsAtOutputPosition, LooksFromTheStartOfTheOutputRowOn) {
  const struct {
    const char* label;
    std::function<void(ScreenBuffer&)> draw;
    bool fits;
  } cases[] = {
      {"an empty screen", [](ScreenBuffer&) {}, true},
      {"text before the position",
       [](ScreenBuffer& s) {
         s.PutText("farewell");
         s.NewLine();
       },
       true},
      {"text right at the position",
       [](ScreenBuffer& s) {
         s.PutText("farewell");
         s.MoveCursor(3, 1);
       },
       false},
      {"one glyph in the last cell",
       [](ScreenBuffer& s) {
         s.MoveCursor(80, 25);
         s.PutChar('.');
         s.MoveCursor(1, 2);
       },
       false},
      {"blanks on Blue",
       [](ScreenBuffer& s) {
         s.SetBackground(kBlue);
         s.Clear();
       },
       false},
      {"text before the position on its row",
       [](ScreenBuffer& s) {
         s.MoveCursor(21, 11);
         s.PutText("P R O G R A M");
       },
       false},
      {"the position in column 80 after a row of text",
       [](ScreenBuffer& s) {
         s.MoveCursor(1, 11);
         s.PutText(std::string(79, '='));
       },
       false},
      {"byte 0 shows blank",
       [](ScreenBuffer& s) {
         s.MoveCursor(40, 10);
         s.PutChar(0);
         s.MoveCursor(1, 1);
       },
       true},
  };
  for (const auto& c : cases) {
    ScreenBuffer screen;
    c.draw(screen);
    EXPECT_EQ(PromptFitsAtOutputPosition(screen), c.fits) << c.label;
  }
}

}  // namespace
}  // namespace tulvar
