#include "flow/program.h"

#include <array>
#include <string_view>

#include "core/text_rows.h"
#include "flow/menu_dispatch.h"
#include "scan/scan_run.h"
#include "screens/intro.h"

namespace tulvar {
namespace {

constexpr int kBoxColumn = 18;
constexpr int kBoxTopRow = 10;

// Rows 10-19, each 49 characters from column 18; the name on row 11 and
// the blank rows are the same in every language.
constexpr std::string_view kBlankBoxRow = Blanks(49);
constexpr std::string_view kNameRow = "                    Tulvar                       ";
constexpr PerLanguage<std::array<std::string_view, 10>> kScanCompleteBox = {{
    {
        // Polish
        kBlankBoxRow,                                         // 10
        kNameRow,                                             // 11
        kBlankBoxRow,                                         // 12
        "       Poszukiwania plemnikow w pamieci          ",  // 13
        "           zakonczono pomyslnie..                ",  // 14
        kBlankBoxRow,                                         // 15
        "Aborcja jest zbedna. Obejdzie sie bez dzieci uff!",  // 16
        kBlankBoxRow,                                         // 17
        "            Nacisnij dowolny klawisz!            ",  // 18
        kBlankBoxRow,                                         // 19
    },
    {
        // English
        kBlankBoxRow,
        kNameRow,
        kBlankBoxRow,
        "        The search for sperm in memory           ",
        "          was completed successfully..           ",
        kBlankBoxRow,
        "Abortion is unnecessary. No kids this time, phew!",
        kBlankBoxRow,
        "                 Press any key!                  ",
        kBlankBoxRow,
    },
}};

static_assert(EveryLanguage(kScanCompleteBox, [](const auto& box) { return AllRowsHaveWidth(box, 49); }));

}  // namespace

void HideCursor(Console& console) { console.SetCursorShape(16, 0); }

void ShowScanComplete(Console& console, Language language) {
  console.SetBackground(kWhite);
  console.SetForeground(kBlack);
  PutRows(console, kBoxColumn, kBoxTopRow, InLanguage(kScanCompleteBox, language));
  console.SetBackground(kBlack);
  console.MoveCursor(1, 1);
}

void RunProgram(Console& console, Language language) {
  // The one key byte every screen stores each key it reads into.
  KeyCode LastKey = 0;

  HideCursor(console);
  ShowIntro(console, language);  // the generator still has its start seed here
  for (;;) {
    RunMainMenu(console, LastKey, language);  // returns only when the scan is chosen
    ShowScanFrame(console, language);
    console.ReseedFromClock();
    RunScan(console, LastKey, language);
    ShowScanComplete(console, language);
    LastKey = console.ReadKeyCode();
    // Code 232 leaves the scan screen and its box as they are.
    if (LastKey == kKeyQuitAtCompletion) console.EndProgram(0);
  }
}

}  // namespace tulvar
