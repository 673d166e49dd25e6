#include "flow/program.h"

#include <string_view>

#include "core/text_rows.h"
#include "flow/menu_dispatch.h"
#include "scan/scan_run.h"
#include "screens/intro.h"

namespace tulvar {
namespace {

constexpr int kBoxColumn = 18;
constexpr int kBoxTopRow = 10;

// Rows 10-19, each 49 characters from column 18.
constexpr std::string_view kScanCompleteBox[] = {
    "                                                 ",  // 10
    "                    Tulvar                       ",  // 11
    "                                                 ",  // 12
    "       Poszukiwania plemnikow w pamieci          ",  // 13
    "           zakonczono pomyslnie..                ",  // 14
    "                                                 ",  // 15
    "Aborcja jest zbedna. Obejdzie sie bez dzieci uff!",  // 16
    "                                                 ",  // 17
    "            Nacisnij dowolny klawisz!            ",  // 18
    "                                                 ",  // 19
};

static_assert(AllRowsHaveWidth(kScanCompleteBox, 49));

}  // namespace

void HideCursor(Console& console) { console.SetCursorShape(16, 0); }

void ShowScanComplete(Console& console) {
  console.SetBackground(kWhite);
  console.SetForeground(kBlack);
  PutRows(console, kBoxColumn, kBoxTopRow, kScanCompleteBox);
  console.SetBackground(kBlack);
  console.MoveCursor(1, 1);
}

void RunProgram(Console& console, Language /*language*/) {
  // The one key byte every screen stores each key it reads into.
  KeyCode LastKey = 0;

  HideCursor(console);
  ShowIntro(console);  // the generator still has its start seed here
  for (;;) {
    RunMainMenu(console, LastKey);  // returns only when the scan is chosen
    ShowScanFrame(console);
    console.ReseedFromClock();
    RunScan(console, LastKey);
    ShowScanComplete(console);
    LastKey = console.ReadKeyCode();
    // Code 232 leaves the scan screen and its box as they are.
    if (LastKey == kKeyQuitAtCompletion) console.EndProgram(0);
  }
}

}  // namespace tulvar
