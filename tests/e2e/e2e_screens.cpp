#include "tests/e2e/e2e_screens.h"

#include <chrono>
#include <optional>
#include <thread>

#include "core/cp437.h"
#include "tests/support/ms_since.h"
#include "tests/support/shows_screen.h"

namespace tulvar::e2e {

std::string Dump(const VtermScreen& screen) {
  std::string text = "\n";
  for (int row = 1; row <= screen.rows(); ++row) text += screen.RowText(row) + "|\n";
  return text;
}

::testing::AssertionResult CellsAre(const PtySession& session, int column, int row, const std::string& utf8,
                                    int foreground, int background) {
  if (!session.screen().TextAt(column, row, utf8)) {
    return ::testing::AssertionFailure()
           << "row " << row << " reads \"" << session.screen().RowText(row) << "\"";
  }
  std::size_t pos = 0;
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

ShownCells::ShownCells(const VtermScreen& screen) {
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column)
      cells_.push_back(screen.Cell(column, row));
  }
}

bool ShownCells::ShownAgain(const VtermScreen& screen) const {
  std::size_t i = 0;
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      if (!LooksSame(screen.Cell(column, row), cells_[i++])) return false;
    }
  }
  return true;
}

::testing::AssertionResult ReachMenu(PtySession& session, int timeout_ms) {
  if (!session.started()) return ::testing::AssertionFailure() << session.error();
  // In either language (Classify knows both menus).
  if (session.WaitUntil([](const VtermScreen& screen) { return Classify(screen) == Shown::kMenu; },
                        timeout_ms)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "no menu; stderr: " << session.stderr_text() << Dump(session.screen());
}

::testing::AssertionResult GivenBack(const PtySession& session) {
  if (const auto wrong = NotGivenBack(session)) return ::testing::AssertionFailure() << *wrong;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult BlockOutput(PtySession& session) {
  session.PauseReading(true);
  const auto start = testing::Clock::now();
  std::optional<testing::Clock::time_point> unread_since;
  while (testing::MsSince(start) < 10000) {
    if (session.UnreadInput() == 0) {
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

::testing::AssertionResult ReadUntilGivenBack(PtySession& session, int timeout_ms) {
  const auto start = testing::Clock::now();
  for (;;) {
    const auto wrong = NotGivenBack(session);
    if (!wrong) return ::testing::AssertionSuccess();
    if (testing::MsSince(start) >= timeout_ms) return ::testing::AssertionFailure() << *wrong;
    session.Pump(10);
  }
}

::testing::AssertionResult GivenBackThoughUnread(PtySession& session) {
  if (!SameSettings(session.Settings(), session.initial_settings())) {
    return ::testing::AssertionFailure()
           << "settings not given back: " << DescribeSettings(session.Settings());
  }
  if (session.OutputFlags() != session.initial_output_flags()) {
    return ::testing::AssertionFailure() << "the shared file's flags changed";
  }
  session.PauseReading(false);
  return ReadUntilGivenBack(session, 5000);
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

// Each screen by a text it has in Polish, or in English.
Shown Classify(const VtermScreen& screen) {
  const auto row_has = [&screen](int row, std::string_view text) {
    return screen.RowText(row).find(text) != std::string::npos;
  };
  if (screen.TextAt(19, 17, " Czy skasowac tego plemnika (T/N) ?") ||
      screen.TextAt(19, 17, " Delete this sperm (Y/N) ?")) {
    return Shown::kReport;
  }
  if (screen.TextAt(30, 18, "Nacisnij dowolny klawisz!") || screen.TextAt(35, 18, "Press any key!")) {
    return Shown::kCompletion;
  }
  if (screen.TextAt(1, 25, "Esc - Przerywa prace programu") ||
      screen.TextAt(1, 25, "Esc - Interrupts program work")) {
    return Shown::kScan;
  }
  if (screen.TextAt(1, 4, "          OTO LISTA PLEMNIKOW") ||
      screen.TextAt(1, 4, "          HERE IS THE LIST OF SPERM")) {
    return Shown::kCatalogue;
  }
  if (screen.TextAt(26, 1, "Konfiguracja programu.") || screen.TextAt(26, 1, "Program configuration.")) {
    return Shown::kConfiguration;
  }
  if (screen.TextAt(27, 1, "Opcje specjalne Tulvar.") || screen.TextAt(27, 1, "Tulvar special options.")) {
    return Shown::kSpecial;
  }
  if (screen.TextAt(29, 2, "UWAGA! PRZECZYTAC UFARZNIE:") ||
      screen.TextAt(29, 2, "WARNING! READ IT KAREFULLY:")) {
    return Shown::kAuthors;
  }
  if ((screen.TextAt(18, 25, " Klawisz F10 - dodatkowe informacje od autorow ") &&
       screen.TextAt(21, 10, " Poszukiwania plemnikow w pamieci")) ||
      (screen.TextAt(18, 25, " Press F10 - more information from the authors ") &&
       screen.TextAt(21, 10, " Search memory for sperm"))) {
    return Shown::kMenu;
  }
  if (row_has(10, "P R O G R A M  A N T Y P L E M N I K O W Y") || row_has(9, "Szukam plemnikow na dysku") ||
      row_has(10, "S P E R M - K I L L I N G  S O F T W A R E") || row_has(9, "Hunting for sperm on disk")) {
    return Shown::kIntro;
  }
  return Shown::kUnknown;
}

const char* Name(Shown shown) {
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

int ScanProgress(const VtermScreen& screen) {
  int done = 0;
  for (int column = 2; column <= 78; ++column) {
    if (testing::ShowsCell(screen.Cell(column, 22), Cell{kShadeMedium, kLightGreen, kBlack})) ++done;
  }
  return done;
}

::testing::AssertionResult PromptLandsCleanly(PtySession& session, int row, bool default_row) {
  const VtermScreen& screen = session.screen();
  if (!screen.cursor_visible()) return ::testing::AssertionFailure() << "the cursor is hidden";
  if (screen.cursor_column() != 1 || screen.cursor_row() != row) {
    return ::testing::AssertionFailure()
           << "the cursor is at (" << screen.cursor_column() << ", " << screen.cursor_row() << "), not (1, "
           << row << ")" << Dump(screen);
  }
  const std::string line = "$ echo next";
  if (!session.WriteAsOtherProcess(line) || !session.WaitForText(1, row, line, 5000)) {
    return ::testing::AssertionFailure() << "the shell's line did not land on row " << row << Dump(screen);
  }
  const std::string rest(static_cast<std::size_t>(screen.columns()) - line.size(), ' ');
  if (screen.RowText(row) != line + rest) {
    return ::testing::AssertionFailure() << "row " << row << " reads \"" << screen.RowText(row) << "\"";
  }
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

::testing::AssertionResult WaitForScreen(PtySession& session, Shown screen, int timeout_ms) {
  if (session.WaitUntil([&](const VtermScreen& shown) { return Classify(shown) == screen; }, timeout_ms)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no " << Name(screen) << " screen" << Dump(session.screen());
}

::testing::AssertionResult AnswerFindReport(PtySession& session, std::string_view answer) {
  const int progress = ScanProgress(session.screen());
  session.Write(answer);
  if (session.WaitUntil([&](const VtermScreen& screen) {
        return Classify(screen) != Shown::kReport || ScanProgress(screen) != progress;
      })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "the find report stayed after \"" << answer << "\"" << Dump(session.screen());
}

SpawnOptions UnderWine(const std::string& windows_build, const std::string& program,
                       const std::vector<std::string>& arguments) {
  SpawnOptions options;
  options.program = TULVAR_WINE_RUN;
  options.arguments = {windows_build + "/" + program};
  options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
  options.environment.emplace_back("WINEPREFIX", windows_build + "/wine-prefix");
  return options;
}

}  // namespace tulvar::e2e
