// What the end-to-end tests wait for and read off the emulator's screen:
// the screens the program must show, as the tests' console shows them
// after the same keys (KeyWalk), which of its screens shows, the scan's
// progress, the terminal given back, and the rows dumped for a failure
// message. (The menu's highlight is read by tests/support/menu_highlight.h.)
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/pty_harness.h"
#include "tests/support/expected_screen.h"
#include "tests/support/key_script.h"
#include "tests/support/screen_helpers.h"

namespace tulvar::e2e {

// What row 1 shows after the Esc ways out (tests/support/screen_text.h).
using testing::kMenuFarewell;
using testing::kReportFarewell;
using testing::kScanFarewell;

using testing::ExpectedScreen;

// Every row of the screen, one a line, for a failure message.
std::string Dump(const VtermScreen& screen);

// The cells from (column, row) show `utf8` in `foreground` on `background`
// (CGA codes; a blank's foreground is not looked at).
::testing::AssertionResult CellsAre(const PtySession& session, int column, int row, const std::string& utf8,
                                    int foreground, int background);

// The screens a test waits for, whole, as the tests' console draws them.
// The menu as it waits for its first key after the intro.
const ExpectedScreen& TheMenu(Language language = Language::kPolish);
// The screen after a key script's steps, each step's keys once the screen
// before waits (see RunScript), the cells the seed decides left out.
ExpectedScreen ScreenAfter(const std::vector<testing::ScriptStep>& steps,
                           Language language = Language::kPolish);
// A find report waiting for its answer over a scan, whatever the seed: the
// scan's frame, the box and its texts, not its values, the step line or the
// progress.
const ExpectedScreen& AFindReport(Language language = Language::kPolish);
// The scan's frame at any step, a find report open or not.
const ExpectedScreen& AScan(Language language = Language::kPolish);
// The intro at any moment of its fill, once the hold is over: all but the
// fill's cells on row 10.
const ExpectedScreen& TheIntrosFill();
// The intro's first frame, shown through its 1.5 s hold.
const ExpectedScreen& TheIntrosHold(Language language = Language::kPolish);
// The notice a terminal smaller than 80 x 25 shows, alone on row 1, in the
// terminal's default colours unless said otherwise.
ExpectedScreen TooSmallNotice(int columns, int rows, std::string_view notice,
                              std::uint8_t foreground = ExpectedScreen::kTerminalDefault,
                              std::uint8_t background = ExpectedScreen::kTerminalDefault);

// Until the program waits for the menu's first key, after the intro: the
// whole menu shows.
::testing::AssertionResult ReachMenu(PtySession& session, int timeout_ms = kDefaultTimeoutMs,
                                     Language language = Language::kPolish);

// The time of day held still for a program (HoldingTheClock): faketime
// shows it kHeldTime, the tests' console's scripts run at kScriptTimeOfDay,
// the same moment.
inline constexpr const char* kHeldTime = "2026-01-01 12:00:00";
static_assert(testing::kScriptTimeOfDay.hour == 12 && testing::kScriptTimeOfDay.minute == 0 &&
              testing::kScriptTimeOfDay.second == 0 && testing::kScriptTimeOfDay.hundredths == 0);
// `options` started under Debian's faketime with the time of day standing
// at kHeldTime, so a scan's seed is known, while the monotonic clock its
// pauses run on goes on. Wine's server keeps the time of day for its
// programs, so a program under Wine gets a Wine prefix, and so a server, of
// its own (made under faketime on its first use).
SpawnOptions HoldingTheClock(SpawnOptions options);
// `options` started with faketime's library and every clock the program
// reads standing still, the monotonic one too: a pause never ends by
// itself, so whatever ends one is known to have ended it.
SpawnOptions StoppingTheClock(SpawnOptions options);

// How a KeyWalk types and compares.
struct WalkOptions {
  int timeout_ms = kDefaultTimeoutMs;  // for each step
  Language language = Language::kPolish;
  // How the terminal shows each glyph (AsciiStandIn under --ascii); none,
  // as the program's own.
  char (*glyph)(std::uint8_t) = nullptr;
  // The program's clock is held (HoldingTheClock): the cells the seed
  // decides are looked at too.
  bool clock_held = false;
};

// A key script typed at the program step by step (key_script.h): each
// step's keys as xterm sends them, then a wait until the screen shows, in
// full, what the tests' console shows after the same keys, the cells the
// seed decides left out unless the clock is held. A step that answers find
// reports types "n" at each one on the way. A step whose keys end the
// program waits for it to end with the same status and screen above the
// prompt's place (or that screen moved up a row, for the prompt below it);
// from there on the terminal is the shell's, blank in its own colours.
//
//   KeyWalk walk(session);
//   ASSERT_TRUE(walk.Step());              // the menu after the intro
//   ASSERT_TRUE(walk.Step({"Down"}));      // item 2 highlighted
//   ASSERT_TRUE(walk.Step({"Esc"}));       // the farewell, status 0
class KeyWalk {
 public:
  explicit KeyWalk(PtySession& session, WalkOptions options = {}) : session_(session), options_(options) {}

  ::testing::AssertionResult Step(const std::vector<std::string>& keys = {},
                                  bool answering_find_reports = false);
  // As Step, with the keys typed as `bytes` (another encoding of them).
  ::testing::AssertionResult StepTyping(std::string_view bytes, const std::vector<std::string>& keys);
  // The screen the walk has reached, the cells the seed decides left out
  // unless the clock is held.
  ExpectedScreen expected() const;
  const testing::Checkpoint& checkpoint() const { return checkpoint_; }

 private:
  ::testing::AssertionResult Reach(bool answering_find_reports);

  PtySession& session_;
  WalkOptions options_;
  std::vector<testing::ScriptStep> steps_;
  testing::Checkpoint checkpoint_;
};

// Stops reading the terminal and has the menu repaint (Ctrl-L) until the
// program no longer takes in keys: it is waiting to write.
::testing::AssertionResult BlockOutput(PtySession& session);

// After the program has ended: the terminal as the shell had it (see
// NotGivenBack).
::testing::AssertionResult GivenBack(const PtySession& session);
// Once the program writes no more (it has ended, or is stopped): takes in
// all it wrote, then the terminal is as the shell had it (GivenBack). A
// hand-back read only in part can look whole (the cursor shown, before
// the cursor's move below the screen), so it is never waited for.
::testing::AssertionResult TakenInAllGivenBack(PtySession& session);
// After the program ended on a terminal that does not read (BlockOutput):
// its settings back and the shared file's flags untouched without a byte
// read, and, read at last, the rest (the cursor, autowrap, the attributes).
::testing::AssertionResult GivenBackThoughUnread(PtySession& session);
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

// Walks a whole key script at the program (KeyWalk), each checkpoint in
// full; the failure names the step.
::testing::AssertionResult WalkScript(PtySession& session, const std::vector<testing::ScriptStep>& steps,
                                      const WalkOptions& options = {});

// Types `answer` at a find report, and waits until the report closes, or
// another one with more of the bar done behind it shows: the next step may
// find again at once.
::testing::AssertionResult AnswerFindReport(PtySession& session, std::string_view answer,
                                            Language language = Language::kPolish);

// Until a find report waits, answering none; false when the scan ends
// first (the completion box shows).
::testing::AssertionResult WaitForFindReport(PtySession& session, int timeout_ms = kDefaultTimeoutMs);

// `program` (a path in the Windows build folder `windows_build`) under
// Wine, through tools/wine-run, in the build's own Wine prefix, in an
// 80 x 25 terminal unless said otherwise, its cells read as Wine's console
// means them (AsWineMeansIt).
SpawnOptions UnderWine(const std::string& windows_build, const std::string& program,
                       const std::vector<std::string>& arguments = {});

// After the program has given the terminal back: the cursor waits, visible,
// at column 1 of `row`, and a line the shell writes next lands there
// cleanly: the row reads that line and blanks, the line in the terminal's
// default colours. `default_row`: the rest of the row too, as a line of its
// own below the drawing is; not so after an Esc farewell, whose rows are
// the program's Black.
::testing::AssertionResult PromptLandsCleanly(PtySession& session, int row, bool default_row = true);

// Wine's console shows its LightGray on Black, the console's plain colours,
// in the terminal's own default colours.
TermCell AsWineMeansIt(TermCell cell);

}  // namespace tulvar::e2e
