/*
 * Runs the program in a pseudo-terminal session and holds its screen against one computed by
 * playing the same keys on an in-process test console. Fixed screens such as the menu or a find
 * report are computed once per language and kept in function-local statics, while KeyWalk computes
 * its expectation anew after each step from the keys sent so far. Around these stand launch
 * options that fake the clock or go through Wine, a classifier that knows a screen by its texts,
 * and checks of the exit status, the terminal's settings and the prompt after the end. Failures
 * come back as AssertionResult messages, often with the screen dumped.
 */
#include "tests/e2e/e2e_screens.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/cp437.h"
#include "flow/program.h"
#include "tests/support/ms_since.h"
#include "tests/support/shows_screen.h"
#include "tests/support/test_console.h"

namespace tulvar::e2e {
namespace {

using testing::Checkpoint;
using testing::RunScript;
using testing::ScriptStep;

// The first find report of the scan at the scripts' time of day, which
// finds before its end (AFindReport's own test holds it to that), in
// `language`, whatever its seed: its values, the step line and the progress
// left out.
ExpectedScreen FindReportAtAnySeed(Language language) {
  // The empty first step stands for arriving at the menu; Enter in the second starts the scan, and
  // back() is the screen that step comes to rest on.
  const std::vector<Checkpoint> seen = RunScript({{}, {{"Enter"}}}, testing::kScriptTimeOfDay, language);
  // With these areas ignored, one stored screen fits a report of any scan. The price is that two
  // successive reports look alike, so AnswerFindReport has to tell them apart by the progress bar.
  return ExpectedScreen(seen.back().screen)
      .Ignore(testing::kFindReportValues)
      .Ignore(testing::kStepLine)
      .Ignore(testing::kProgressTrack);
}

// The intro's frames as the tests' console presents them, in order.
std::vector<ScreenBuffer> IntroFrames(Language language = Language::kPolish) {
  testing::TestConsole console;
  std::vector<ScreenBuffer> frames;
  // The handler runs at each presentation and appends to the local vector by reference, so the
  // whole run has to end before frames is returned.
  console.platform().on_present = [&frames](const ScreenBuffer& screen, FrameInfo) {
    frames.push_back(screen);
  };
  // The run goes on until the program first waits for a key, which is at the menu, so the frames
  // gathered are the intro's and, last, the menu's.
  testing::RunToKeyWait([&] { RunProgram(console, language); });
  frames.pop_back();  // the menu's
  return frames;
}

}  // namespace

// The leading newline puts the dump below the message it is appended to, and the bar after each
// row makes trailing blanks visible.
std::string Dump(const VtermScreen& screen) {
  std::string text = "\n";
  for (int row = 1; row <= screen.rows(); ++row) text += screen.RowText(row) + "|\n";
  return text;
}

::testing::AssertionResult CellsAre(const PtySession& session, int column, int row, const std::string& utf8,
                                    int foreground, int background) {
  // The text is compared first because the loop below relies on it: once the text matches, the
  // glyphs read cell by cell are the bytes of utf8 in order, and their sizes add up to its length.
  if (!session.screen().TextAt(column, row, utf8)) {
    return ::testing::AssertionFailure()
           << "row " << row << " reads \"" << session.screen().RowText(row) << "\"";
  }
  std::size_t pos = 0;
  // c counts columns and pos counts bytes. A glyph of two bytes moves pos on by 2 but c by 1, so
  // the loop ends on bytes used up, not on a number of columns.
  for (int c = column; pos < utf8.size(); ++c) {
    const TermCell cell = session.Cell(c, row);
    pos += cell.glyph.size();
    // A blank shows no foreground.
    if ((cell.glyph != " " && cell.foreground != foreground) || cell.background != background) {
      return ::testing::AssertionFailure()
             << "cell (" << c << ", " << row << ") is " << cell.foreground << " on " << cell.background;
    }
  }
  return ::testing::AssertionSuccess();
}

// Both languages are computed at the first call, Polish first as PerLanguage orders them, and the
// reference stays valid to the end of the test process.
const ExpectedScreen& TheMenu(Language language) {
  static const PerLanguage<ExpectedScreen> menus = {ScreenAfter({{}}, Language::kPolish),
                                                    ScreenAfter({{}}, Language::kEnglish)};
  return InLanguage(menus, language);
}

// Plays the whole script anew at each call, so callers that need a screen repeatedly keep it, as
// TheMenu does. steps must yield at least one checkpoint, since back() is taken unchecked.
ExpectedScreen ScreenAfter(const std::vector<ScriptStep>& steps, Language language) {
  return RunScript(steps, testing::kScriptTimeOfDay, language).back().Expected();
}

const ExpectedScreen& AFindReport(Language language) {
  static const PerLanguage<ExpectedScreen> reports = {FindReportAtAnySeed(Language::kPolish),
                                                      FindReportAtAnySeed(Language::kEnglish)};
  return InLanguage(reports, language);
}

// Built from copies of the cached find reports with the box ignored as well, which leaves the
// scan's screen around it; AFindReport's own screens keep their box.
const ExpectedScreen& AScan(Language language) {
  static const PerLanguage<ExpectedScreen> scans = {
      ExpectedScreen(AFindReport(Language::kPolish)).Ignore(testing::kFindReportBox),
      ExpectedScreen(AFindReport(Language::kEnglish)).Ignore(testing::kFindReportBox)};
  return InLanguage(scans, language);
}

// Takes the last intro frame, in IntroFrames' default Polish, and leaves out the fill's own cells,
// so how far the fill has got does not matter to a comparison.
const ExpectedScreen& TheIntrosFill() {
  // The fill's cells: row 10, columns 3 to 78.
  static const ExpectedScreen fill = ExpectedScreen(IntroFrames().back()).Ignore(10, 3, 78);
  return fill;
}

// The hold is the very first frame of the intro; front() needs one to be left after IntroFrames
// has dropped the menu's.
const ExpectedScreen& TheIntrosHold(Language language) {
  static const PerLanguage<ExpectedScreen> holds = {ExpectedScreen(IntroFrames(Language::kPolish).front()),
                                                    ExpectedScreen(IntroFrames(Language::kEnglish).front())};
  return InLanguage(holds, language);
}

ExpectedScreen TooSmallNotice(int columns, int rows, std::string_view notice, std::uint8_t foreground,
                              std::uint8_t background) {
  // Every row is first blanked in the notice's colours, then the notice is written over the start
  // of row 1. In the other order the blanks would wipe it out. For 40 by 10 that is ten rows of 40
  // spaces, then the text.
  ExpectedScreen expected(columns, rows);
  for (int row = 1; row <= rows; ++row) {
    expected.Write(1, row, std::string(static_cast<std::size_t>(columns), ' '), foreground, background);
  }
  return expected.Write(1, 1, notice, foreground, background);
}

::testing::AssertionResult ReachMenu(PtySession& session, int timeout_ms, Language language) {
  return session.Expect(TheMenu(language), timeout_ms);
}

SpawnOptions HoldingTheClock(SpawnOptions options) {
  // The old program becomes an argument before it is overwritten below: "prog a" turns into
  // "faketime -f <time> prog a". Swapping the two statements would make faketime start itself.
  options.arguments.insert(options.arguments.begin(), {"-f", kHeldTime, options.program});
  options.program = "/usr/bin/faketime";
  // The monotonic clock stays real, so waits measured by it still run out while the time of day is
  // held.
  options.environment.emplace_back("FAKETIME_DONT_FAKE_MONOTONIC", "1");
  // faketime's library goes before a sanitizer's runtime.
  options.environment.emplace_back("ASAN_OPTIONS", "verify_asan_link_order=0");
  // A Wine prefix has its own server process, so the changed name keeps this run from sharing one
  // with runs on the real clock. The entry must already be there: UnderWine is applied first, this
  // second. An entry without a value is left alone.
  for (auto& [name, value] : options.environment) {
    if (name == "WINEPREFIX" && value) *value += "-held-clock";
  }
  return options;
}

SpawnOptions StoppingTheClock(SpawnOptions options) {
  // faketime's library itself, not the faketime command: the command waits
  // for the program in the terminal's foreground group, where a Ctrl-C's
  // SIGINT kills it, and the program's own status would be lost. "@"
  // starts the clocks at that moment, "i0,0" moves them on by nothing at
  // each reading.
  options.environment.emplace_back("LD_PRELOAD",
                                   "/usr/lib/" TULVAR_LIBRARY_ARCHITECTURE "/faketime/libfaketime.so.1");
  // HoldingTheClock exempts the monotonic clock from faking; nothing does so here, so it stands
  // still along with the time of day.
  options.environment.emplace_back("FAKETIME", std::string("@") + kHeldTime + " i0,0");
  options.environment.emplace_back("ASAN_OPTIONS", "verify_asan_link_order=0");
  return options;
}

::testing::AssertionResult KeyWalk::Step(const std::vector<std::string>& keys, bool answering_find_reports) {
  // The keys of a step go out in a single write, in order. The step is recorded before that,
  // because Reach replays steps_ and must find it there; it stays recorded even if the write
  // fails, so a walk is over at its first failure.
  std::string bytes;
  for (const std::string& key : keys) bytes += testing::XtermBytesOf(key);
  steps_.push_back({keys, answering_find_reports});
  if (!session_.Write(bytes)) return ::testing::AssertionFailure() << "the keys were not taken";
  return Reach(answering_find_reports);
}

::testing::AssertionResult KeyWalk::StepTyping(std::string_view bytes, const std::vector<std::string>& keys) {
  // Sends the bytes exactly as given, while keys is what the test console replays. The caller has
  // to make both mean the same input, or the two programs drift apart for the rest of the walk.
  steps_.push_back({keys, false});
  if (!session_.Write(bytes)) return ::testing::AssertionFailure() << "the keys were not taken";
  return Reach(false);
}

// With the clock held the terminal shows the script's own time, so the checkpoint's screen is
// compared as it is; otherwise the checkpoint's Expected() is used. A glyph function, if set, is
// applied to either.
ExpectedScreen KeyWalk::expected() const {
  const ExpectedScreen expected =
      options_.clock_held ? ExpectedScreen(checkpoint_.screen) : checkpoint_.Expected();
  return options_.glyph != nullptr ? expected.WithGlyphs(options_.glyph) : expected;
}

::testing::AssertionResult KeyWalk::Reach(bool answering_find_reports) {
  const int timeout_ms = options_.timeout_ms;
  // The script is replayed from its start at every step, so after the third step three steps run
  // again. The replay shares no state with the session; they agree because they got the same keys.
  const std::vector<Checkpoint> seen = RunScript(steps_, testing::kScriptTimeOfDay, options_.language);
  // One checkpoint belongs to each step played. Fewer than the steps means the program had already
  // ended on the test console, and the newest keys had nothing to go to.
  if (seen.size() < steps_.size()) {
    return ::testing::AssertionFailure()
           << "the program ends on the tests' console before step " << steps_.size();
  }
  // expected() reads checkpoint_, so it has to be stored before the call.
  checkpoint_ = seen.back();
  const ExpectedScreen expected = this->expected();
  // An exit code means this step ends the program. The exit is awaited first, because the cursor's
  // place read below is the prompt's only after the hand-back.
  if (checkpoint_.exit_code) {
    const auto status = session_.WaitForExit(timeout_ms);
    if (!status) return ::testing::AssertionFailure() << "still running" << Dump(session_.screen());
    if (status->shell_status() != *checkpoint_.exit_code) {
      return ::testing::AssertionFailure()
             << "ended with status " << status->shell_status() << ", not " << *checkpoint_.exit_code;
    }
    // The hand-back blanks the terminal from the prompt's place to its end
    // in the terminal's own colours; above the prompt the screen stays.
    const int prompt_column = session_.screen().cursor_column();
    const int prompt_row = session_.screen().cursor_row();
    // Works on a copy and ignores everything from the cursor on. With the cursor at row 24, column
    // 5 of 25 rows, row 24 is ignored from column 5 and row 25 from column 1.
    const auto above_the_prompt = [&](ExpectedScreen screen) {
      for (int row = prompt_row; row <= screen.rows(); ++row) {
        screen.Ignore(row, row == prompt_row ? prompt_column : 1, screen.columns());
      }
      return screen;
    };
    const ExpectedScreen in_place = above_the_prompt(expected);
    // A line feed on the bottom row scrolls the terminal by one, so the last screen may stand a
    // row higher. The shift comes before the ignoring, since the prompt's place is already counted
    // on the scrolled terminal.
    const ExpectedScreen moved_up = above_the_prompt(expected.MovedUp(1));
    if (session_.WaitForOneOf({in_place, moved_up}, 0)) return ::testing::AssertionSuccess();
    // Neither variant matched; this call supplies the failure message.
    return session_.Expect(in_place, 0);
  }
  if (!answering_find_reports) return session_.Expect(expected, timeout_ms);
  const std::vector<ExpectedScreen> either = {expected, AFindReport(options_.language)};
  // Each find report gets its answer until the expected screen, index 0, appears. The timeout
  // starts afresh for every wait, so it limits the gap between two reports, not the whole scan.
  // AnswerFindReport returns successfully only once the report has gone or the bar has moved, so
  // one report is not answered twice.
  for (;;) {
    const std::optional<std::size_t> shown = session_.WaitForOneOf(either, timeout_ms);
    if (!shown) return session_.Expect(expected, 0);
    if (*shown == 0) return ::testing::AssertionSuccess();
    if (auto answered = AnswerFindReport(session_, testing::kFindReportAnswer, options_.language);
        !answered) {
      return answered;
    }
  }
}

::testing::AssertionResult GivenBack(const PtySession& session) {
  if (const auto wrong = NotGivenBack(session)) return ::testing::AssertionFailure() << *wrong;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult BlockOutput(PtySession& session) {
  // With its output no longer read, the program fills the terminal's buffer and at last blocks in
  // a write, and then stops reading keys too. Ctrl-L is sent again whenever the last one has been
  // read, to keep output coming. Reading stays paused on return; GivenBackThoughUnread resumes it.
  session.PauseReading(true);
  const auto start = testing::Clock::now();
  std::optional<testing::Clock::time_point> unread_since;
  while (testing::MsSince(start) < 10000) {
    if (session.UnreadInput() == 0) {
      // The 200 ms must be one unbroken stretch. Input left for 50 ms and then read shows a busy
      // program, not a blocked one, so the count starts over.
      unread_since.reset();
      if (!session.Write("\x0c", 1000)) return ::testing::AssertionFailure() << "Ctrl-L not taken";
    } else if (!unread_since) {
      unread_since = testing::Clock::now();
    } else if (testing::MsSince(*unread_since) >= 200) {
      return ::testing::AssertionSuccess();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (session.WaitForExit(0)) return ::testing::AssertionFailure() << "the program ended";
  }
  return ::testing::AssertionFailure() << "the program kept reading: its output never blocked";
}

::testing::AssertionResult TakenInAllGivenBack(PtySession& session) {
  // Output still on its way may hold part of the hand-back, so it is taken in before the terminal
  // is judged.
  session.TakeInAll();
  return GivenBack(session);
}

::testing::AssertionResult GivenBackThoughUnread(PtySession& session) {
  // Settings and flags are compared while the output is still unread; reading resumes only
  // afterwards, for the checks that need the output itself.
  if (!SameSettings(session.Settings(), session.initial_settings())) {
    return ::testing::AssertionFailure()
           << "settings not given back: " << DescribeSettings(session.Settings());
  }
  // These flags belong to the open file description, which processes sharing the terminal have in
  // common. A non-blocking mode left on would reach the shell as well.
  if (session.OutputFlags() != session.initial_output_flags()) {
    return ::testing::AssertionFailure() << "the shared file's flags changed";
  }
  session.PauseReading(false);
  return TakenInAllGivenBack(session);
}

::testing::AssertionResult EndsGivingBack(PtySession& session, int status) {
  const auto ended = session.WaitForExit();
  if (!ended) return ::testing::AssertionFailure() << "still running" << Dump(session.screen());
  if (ended->shell_status() != status) {
    return ::testing::AssertionFailure() << "status " << ended->shell_status() << ", not " << status;
  }
  return GivenBack(session);
}

::testing::AssertionResult EscEndsTheProgram(PtySession& session) {
  session.Write("\x1b");
  return EndsGivingBack(session, 0);
}

namespace {

// A text a screen shows at its place, in Polish and in English.
struct ScreenMark {
  // Where the text's first character stands, counted from 1. It differs by language where the
  // texts do: the completion's line starts at column 30 in Polish and at 35 in English.
  PerLanguage<int> column;
  int row;
  PerLanguage<std::string_view> text;
};

// Each screen by its marks, all of them in one language; the first whose
// marks show wins, so a box is known before the screen under it.
struct ScreenMarks {
  Shown shown;
  // Needs at least one mark: all_of over an empty list is true, and such an entry would match any
  // screen.
  std::vector<ScreenMark> marks;
};

// The order is part of the data: the report and completion boxes come before the scan, whose
// bottom line can still show beneath them. A new box belongs ahead of the screen it covers.
const std::vector<ScreenMarks>& KnownScreens() {
  static const std::vector<ScreenMarks> screens = {
      {Shown::kReport,
       {{{19, 19}, 17, {" Czy skasowac tego plemnika (T/N) ?", " Delete this sperm (Y/N) ?"}}}},
      {Shown::kCompletion, {{{30, 35}, 18, {"Nacisnij dowolny klawisz!", "Press any key!"}}}},
      {Shown::kScan, {{{1, 1}, 25, {"Esc - Przerywa prace programu", "Esc - Interrupts program work"}}}},
      {Shown::kCatalogue,
       {{{1, 1}, 4, {"          OTO LISTA PLEMNIKOW", "          HERE IS THE LIST OF SPERM"}}}},
      {Shown::kConfiguration, {{{26, 26}, 1, {"Konfiguracja programu.", "Program configuration."}}}},
      {Shown::kSpecial, {{{27, 27}, 1, {"Opcje specjalne Tulvar.", "Tulvar special options."}}}},
      {Shown::kAuthors, {{{29, 29}, 2, {"UWAGA! PRZECZYTAC UFARZNIE:", "WARNING! READ IT KAREFULLY:"}}}},
      {Shown::kMenu,
       {{{18, 18},
         25,
         {" Klawisz F10 - dodatkowe informacje od autorow ",
          " Press F10 - more information from the authors "}},
        {{21, 21}, 10, {" Poszukiwania plemnikow w pamieci", " Search memory for sperm"}}}},
  };
  return screens;
}

}  // namespace

// Each screen by a text it has in Polish, or in English.
Shown Classify(const VtermScreen& screen) {
  for (const ScreenMarks& known : KnownScreens()) {
    for (std::size_t language = 0; language < kLanguageCount; ++language) {
      const auto shows = [&](const ScreenMark& mark) {
        return screen.TextAt(mark.column[language], mark.row, mark.text[language]);
      };
      if (std::all_of(known.marks.begin(), known.marks.end(), shows)) return known.shown;
    }
  }
  // The intro is looked for last and anywhere within its row, not at a fixed column. One of its
  // two texts is enough, so either stage of it counts.
  const auto row_has = [&screen](int row, std::string_view text) {
    return screen.RowText(row).find(text) != std::string::npos;
  };
  if (row_has(10, "P R O G R A M  A N T Y P L E M N I K O W Y") || row_has(9, "Szukam plemnikow na dysku") ||
      row_has(10, "S P E R M - K I L L I N G  S O F T W A R E") || row_has(9, "Hunting for sperm on disk")) {
    return Shown::kIntro;
  }
  return Shown::kUnknown;
}

const char* Name(Shown shown) {
  // There is no default label, so a compiler that warns of unhandled enumerators points here when
  // Shown grows.
  switch (shown) {
    case Shown::kIntro:
      return "the intro";
    case Shown::kMenu:
      return "the menu";
    case Shown::kAuthors:
      return "the authors' page";
    case Shown::kConfiguration:
      return "the configuration";
    case Shown::kSpecial:
      return "the special options";
    case Shown::kCatalogue:
      return "the catalogue";
    case Shown::kScan:
      return "a scan";
    case Shown::kReport:
      return "a find report";
    case Shown::kCompletion:
      return "the completion box";
    case Shown::kUnknown:
      break;
  }
  return "no screen known";
}

// Counts the filled cells of the bar on row 22, which gives 0 to 77 for columns 2 to 78. A cell
// counts only if glyph and both colours match.
int ScanProgress(const VtermScreen& screen) {
  int done = 0;
  for (int column = 2; column <= 78; ++column) {
    if (testing::ShowsCell(screen.Cell(column, 22), Cell{kShadeMedium, kLightGreen, kBlack})) ++done;
  }
  return done;
}

::testing::AssertionResult PromptLandsCleanly(PtySession& session, int row, bool default_row) {
  // A reference to the session's live screen, so the checks after the write below see the shell's
  // line on it.
  const VtermScreen& screen = session.screen();
  if (!screen.cursor_visible()) return ::testing::AssertionFailure() << "the cursor is hidden";
  if (screen.cursor_column() != 1 || screen.cursor_row() != row) {
    return ::testing::AssertionFailure()
           << "the cursor is at (" << screen.cursor_column() << ", " << screen.cursor_row() << "), not (1, "
           << row << ")" << Dump(screen);
  }
  // Plays the shell's next prompt, written to the terminal from outside the program. Colours or
  // text the program left behind would show up in it.
  const std::string line = "$ echo next";
  if (!session.WriteAsOtherProcess(line) || !screen.TextAt(1, row, line)) {
    return ::testing::AssertionFailure() << "the shell's line did not land on row " << row << Dump(screen);
  }
  // The line has 11 characters, so an 80-column row must end in 69 blanks. The screen has to be
  // wider than the line, or the unsigned subtraction wraps.
  const std::string rest(static_cast<std::size_t>(screen.columns()) - line.size(), ' ');
  if (screen.RowText(row) != line + rest) {
    return ::testing::AssertionFailure() << "row " << row << " reads \"" << screen.RowText(row) << "\"";
  }
  // With default_row the background is checked across the whole row, otherwise just under the 11
  // characters. The foreground is checked under the text alone, as a blank shows none.
  const int last = default_row ? screen.columns() : static_cast<int>(line.size());
  for (int column = 1; column <= last; ++column) {
    const TermCell cell = screen.Cell(column, row);
    const bool text = column <= static_cast<int>(line.size());
    if ((text && cell.foreground != kDefaultColour) || cell.background != kDefaultColour) {
      return ::testing::AssertionFailure() << "cell (" << column << ", " << row << ") is " << cell.foreground
                                           << " on " << cell.background << ", not the default colours";
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WalkScript(PtySession& session, const std::vector<ScriptStep>& steps,
                                      const WalkOptions& options) {
  // One KeyWalk serves all the steps, since each expectation depends on the keys before it. The
  // walk stops at the first step that fails, and the message names it counting from 1.
  KeyWalk walk(session, options);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (auto reached = walk.Step(steps[i].keys, steps[i].answering_find_reports); !reached) {
      std::string keys;
      for (const std::string& key : steps[i].keys) keys += (keys.empty() ? "" : " ") + key;
      return reached << "\nat step " << i + 1 << " of " << steps.size() << " (keys: " << keys << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// The bar's LightGreen cells only grow: a count past the report's own
// tells a later report from this one, also when no frame between them was
// seen.
::testing::AssertionResult AnswerFindReport(PtySession& session, std::string_view answer, Language language) {
  // Read before the answer is sent, as the bar may move straight after. If it stood at 12 and the
  // next report comes at 15, the screen still matches AFindReport, but 15 differs from 12 and the
  // answer counts as taken.
  const int progress = ScanProgress(session.screen());
  session.Write(answer);
  if (session.WaitUntil([&](const VtermScreen& screen) {
        return !testing::ShowsScreen(screen, AFindReport(language)) || ScanProgress(screen) != progress;
      })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "the find report stayed after \"" << answer << "\"" << Dump(session.screen());
}

::testing::AssertionResult WaitForFindReport(PtySession& session, int timeout_ms) {
  // The screen of a scan with its reports answered to the end. Waiting for it too makes a scan
  // without a find fail as soon as it completes, not at the timeout.
  const ExpectedScreen completion = ScreenAfter({{}, {{"Enter"}, true}});
  const std::optional<std::size_t> shown = session.WaitForOneOf({AFindReport(), completion}, timeout_ms);
  // An empty optional is unequal to 0, so a timeout also falls through to the failure, where shown
  // tells the two cases apart.
  if (shown == 0U) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << (shown ? "the scan ended without a find" : "no find report") << Dump(session.screen());
}

SpawnOptions UnderWine(const std::string& windows_build, const std::string& program,
                       const std::vector<std::string>& arguments) {
  SpawnOptions options;
  options.program = TULVAR_WINE_RUN;
  // The wrapper gets the Windows program's path as its first argument and the program's own
  // arguments after it.
  options.arguments = {windows_build + "/" + program};
  options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
  options.environment.emplace_back("WINEPREFIX", windows_build + "/wine-prefix");
  options.read_cell = AsWineMeansIt;
  return options;
}

// Takes the terminal's default colours for light gray on black, the usual colours of a Windows
// console, so such cells can match expected screens that name them. Foreground and background are
// replaced independently; other colours pass unchanged.
TermCell AsWineMeansIt(TermCell cell) {
  if (cell.foreground == kDefaultColour) cell.foreground = kLightGray;
  if (cell.background == kDefaultColour) cell.background = kBlack;
  return cell;
}

}  // namespace tulvar::e2e
