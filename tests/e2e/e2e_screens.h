// What the end-to-end tests read off the emulator's screen: which of the
// program's screens shows, the scan's progress, the terminal given back,
// and the rows dumped for a failure message. (The menu's highlight is read
// by tests/support/menu_highlight.h.)
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/pty_harness.h"
#include "tests/support/screen_helpers.h"

namespace tulvar::e2e {

// What row 1 shows after the Esc ways out (tests/support/screen_helpers.h).
using testing::kMenuFarewell;
using testing::kReportFarewell;
using testing::kScanFarewell;

// Every row of the screen, one a line, for a failure message.
std::string Dump(const VtermScreen& screen);

// The cells from (column, row) show `utf8` in `foreground` on `background`
// (CGA codes; a blank's foreground is not looked at).
::testing::AssertionResult CellsAre(const PtySession& session, int column, int row, const std::string& utf8,
                                    int foreground, int background);

// What the emulator showed in the program's 80 x 25 cells at one moment, to
// tell when a screen looks that way again (after a repaint, say).
class ShownCells {
 public:
  explicit ShownCells(const VtermScreen& screen);
  // Every cell of `screen` looks as it did (LooksSame).
  bool ShownAgain(const VtermScreen& screen) const;

 private:
  std::vector<TermCell> cells_;
};

// Until the program waits for the menu's first key, after the intro.
::testing::AssertionResult ReachMenu(PtySession& session, int timeout_ms = kDefaultTimeoutMs);

// After the program has ended: the terminal as the shell had it (see
// NotGivenBack).
::testing::AssertionResult GivenBack(const PtySession& session);
// Waits for the program to end: it ends with `status`, as a shell shows it
// (128 + N after signal N), and the terminal is given back.
::testing::AssertionResult EndsGivingBack(PtySession& session, int status);
// Esc typed where it ends the program: it ends with status 0 and the
// terminal given back.
::testing::AssertionResult EscEndsTheProgram(PtySession& session);

enum class Shown : std::uint8_t {
  kUnknown,
  kIntro,
  kMenu,
  kAuthors,
  kConfiguration,
  kSpecial,
  kCatalogue,
  kScan,
  kReport,
  kCompletion,
};

// The screen shown, told by a text only it has.
Shown Classify(const VtermScreen& screen);
const char* Name(Shown shown);

// Cells of the scan's bar done so far: LightGreen ▒ on Black on row 22.
int ScanProgress(const VtermScreen& screen);

// Until `screen` shows.
::testing::AssertionResult WaitForScreen(PtySession& session, Shown screen,
                                         int timeout_ms = kDefaultTimeoutMs);

// Types `answer` at a find report, and waits until the report closes, or
// another one with more of the bar done behind it shows: the next step may
// find again at once.
::testing::AssertionResult AnswerFindReport(PtySession& session, std::string_view answer);

// The Windows build folder that `make test-windows` names in
// TULVAR_WINDOWS_BUILD, or "" when none is named.
std::string WindowsBuild();

// `program` (a path in the Windows build folder `windows_build`) under
// Wine, through tools/wine-run, in the build's own Wine prefix, in an
// 80 x 25 terminal unless said otherwise.
SpawnOptions UnderWine(const std::string& windows_build, const std::string& program,
                       const std::vector<std::string>& arguments = {});

// Wine's console shows its LightGray on Black, the console's plain colours,
// in the terminal's own default colours: a cell read as it means it.
TermCell AsWineMeansIt(TermCell cell);

// After the program has given the terminal back: the cursor waits, visible,
// at column 1 of `row`, and a line the shell writes next lands there
// cleanly: the row reads that line and blanks, the line in the terminal's
// default colours. `default_row`: the rest of the row too, as a line of its
// own below the drawing is; not so after an Esc farewell, whose rows are
// the program's Black.
::testing::AssertionResult PromptLandsCleanly(PtySession& session, int row, bool default_row = true);

}  // namespace tulvar::e2e
