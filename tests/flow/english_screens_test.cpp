// Every screen in English, drawn whole by the real program flow on the
// tests' console and compared cell by cell, glyph, foreground and
// background, with a golden file a person can read: tests/flow/english/
// NAME.screen holds the 25 rows as the screen shows them, then each row's
// foreground and background codes (one hex digit a cell). The English
// screen must also have the Polish one's colours: the same background in
// every cell, and the same foreground wherever both show a glyph, since a
// translation changes words, never places or colours.
//
// TULVAR_WRITE_SCREENS=1 writes the files afresh from the program instead;
// read what they show before committing them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/cp437.h"
#include "flow/program.h"
#include "screens/intro.h"
#include "tests/support/program_screens.h"
#include "tests/support/screen_helpers.h"

namespace tulvar {
namespace {

using testing::FindReportWaits;
using testing::RowText;
using testing::TestConsole;

// A scan started at this time of day opens a find report in its fifth
// step: not in its first.
constexpr TimeOfDay kEarlyFindTime{12, 34, 56, 6};

// The program in `language` with `keys` typed ahead, to where the script
// runs out (tests/support/program_screens.h).
ScreenBuffer RunUntilStopped(Language language, std::initializer_list<KeyCode> keys,
                             const std::function<void(TestConsole&)>& on_read = {}) {
  return testing::ScreenWhereTheScriptEnds(language, keys, kEarlyFindTime, on_read);
}

// The intro with its bar full, the moment before the menu.
ScreenBuffer IntroDone(Language language) {
  TestConsole console;
  HideCursor(console);
  ShowIntro(console, language);
  return console.screen();
}

// Answers each find report with Y or N in turn, in the language's letters,
// until the completion box waits.
ScreenBuffer ScanComplete(Language language) {
  bool yes = true;
  return RunUntilStopped(language, {kKeyEnter}, [&](TestConsole& console) {
    if (console.keys_left() != 0 || !FindReportWaits(console.screen())) return;
    console.QueueText(language == Language::kEnglish ? (yes ? "Y" : "n") : (yes ? "T" : "n"));
    yes = !yes;
  });
}

// Esc at the first find report's question.
ScreenBuffer ReportFarewell(Language language) {
  return RunUntilStopped(language, {kKeyEnter}, [](TestConsole& console) {
    if (console.keys_left() == 0 && FindReportWaits(console.screen())) console.QueueKeys({kKeyEsc});
  });
}

struct ScreenCase {
  const char* name;
  std::function<ScreenBuffer(Language)> take;
};
void PrintTo(const ScreenCase& screen_case, std::ostream* out) { *out << screen_case.name; }

// Extended keys as the keyboard gives them: 0, then the scan code.
const ScreenCase kScreens[] = {
    {"intro_hold", testing::IntroDuringItsHold},
    {"intro", IntroDone},
    {"menu", [](Language language) { return RunUntilStopped(language, {}); }},
    {"authors",
     [](Language language) {
       return RunUntilStopped(language, {0, kScanF10});
     }},
    {"configuration",
     [](Language language) {
       return RunUntilStopped(language, {0, kScanDown, kKeyEnter});
     }},
    {"configuration_warning",
     [](Language language) {
       return RunUntilStopped(language, {0, kScanDown, kKeyEnter, 'x'});
     }},
    {"special_options",
     [](Language language) {
       return RunUntilStopped(language, {0, kScanDown, 0, kScanDown, kKeyEnter});
     }},
    // Item 4; Up to specimen 20, whose pane opens; then specimen 9's, closed
    // by a key the list ignores, so the pane area shows its refill.
    {"catalogue_pane",
     [](Language language) {
       return RunUntilStopped(language, {0, kScanUp, kKeyEnter, 0, kScanUp, kKeyEnter});
     }},
    {"catalogue_refilled",
     [](Language language) {
       return RunUntilStopped(language, {0,         kScanUp, kKeyEnter, 0,         kScanDown, 0, kScanDown, 0,
                                         kScanDown, 0,       kScanDown, 0,         kScanDown, 0, kScanDown, 0,
                                         kScanDown, 0,       kScanDown, kKeyEnter, 'x'});
     }},
    {"scan_report", [](Language language) { return RunUntilStopped(language, {kKeyEnter}); }},
    {"scan_complete", ScanComplete},
    {"menu_farewell", [](Language language) { return RunUntilStopped(language, {kKeyEsc}); }},
    {"scan_farewell",
     [](Language language) {
       return RunUntilStopped(language, {kKeyEnter, kKeyEsc});
     }},
    {"report_farewell", ReportFarewell},
};

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The golden file's form of `screen`: the rows as UTF-8, a line of their
// own each, then a line of foreground and of background digits a row.
std::string Golden(const ScreenBuffer& screen) {
  std::string text;
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) text += RowText(screen, row) + "\n";
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    std::string foreground;
    std::string background;
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      foreground += kHexDigits[screen.At(column, row).foreground];
      background += kHexDigits[screen.At(column, row).background];
    }
    text += foreground + " " + background + "\n";
  }
  return text;
}

std::string GoldenPath(const char* name) {
  return std::string(TULVAR_ENGLISH_SCREENS) + "/" + name + ".screen";
}

class EnglishScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(EnglishScreen, IsDrawnWholeAsItsGoldenFileShows) {
  const ScreenBuffer english = GetParam().take(Language::kEnglish);
  const std::string path = GoldenPath(GetParam().name);
  if (std::getenv("TULVAR_WRITE_SCREENS") != nullptr) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << Golden(english);
  }
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << "no golden file " << path;
  std::stringstream golden;
  golden << file.rdbuf();
  std::istringstream expected(golden.str());
  std::istringstream shown(Golden(english));
  std::string expected_line;
  std::string shown_line;
  for (int line = 1; std::getline(expected, expected_line); ++line) {
    ASSERT_TRUE(std::getline(shown, shown_line)) << "line " << line;
    const char* part = line <= ScreenBuffer::kRows ? "text of row " : "colours of row ";
    ASSERT_EQ(shown_line, expected_line) << part << (line - 1) % ScreenBuffer::kRows + 1;
  }
  EXPECT_FALSE(std::getline(shown, shown_line)) << "the golden file ends early";
}

TEST_P(EnglishScreen, HasThePolishScreensColours) {
  const ScreenBuffer english = GetParam().take(Language::kEnglish);
  const ScreenBuffer polish = GetParam().take(Language::kPolish);
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      const Cell& e = english.At(column, row);
      const Cell& p = polish.At(column, row);
      ASSERT_EQ(e.background, p.background) << "column " << column << ", row " << row;
      if (e.glyph == ' ' || p.glyph == ' ') continue;
      ASSERT_EQ(e.foreground, p.foreground)
          << "column " << column << ", row " << row << ": '"
          << Utf8FromCp437(std::string(1, static_cast<char>(e.glyph))) << "' against '"
          << Utf8FromCp437(std::string(1, static_cast<char>(p.glyph))) << "'";
    }
  }
  EXPECT_EQ(english.CursorVisible(), polish.CursorVisible());
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, EnglishScreen, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& screen) {
                           return screen.param.name;
                         });

// The screens the report needs are the ones they are said to be.
TEST(EnglishScreens, TheScansShowWhatTheirNamesSay) {
  EXPECT_TRUE(FindReportWaits(RunUntilStopped(Language::kEnglish, {kKeyEnter})));
  EXPECT_EQ(RowText(ReportFarewell(Language::kEnglish), 1, 1, 42), testing::kEnglishReportFarewell);
  EXPECT_EQ(RowText(RunUntilStopped(Language::kEnglish, {kKeyEnter, kKeyEsc}), 1),
            testing::kEnglishScanFarewell);
  EXPECT_EQ(RowText(ScanComplete(Language::kEnglish), 18, 35, 48), "Press any key!");
}

}  // namespace
}  // namespace tulvar
