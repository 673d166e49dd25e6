#include "scan/scan_run.h"

#include <cstdint>

#include "core/cp437.h"
#include "core/text_rows.h"
#include "furniture/furniture.h"
#include "scan/find_report.h"

namespace tulvar {
namespace {

constexpr int kStepRow = 21;
constexpr int kStepColumn = 2;
constexpr int kTrackRow = 22;
constexpr int kTrackFirstColumn = 2;
constexpr int kTrackEndColumn = 79;  // one past the last cell, column 78
constexpr int kMaxPauseMs = 500;     // a step pauses 0 to 499 ms

constexpr std::string_view kEmptyTrack =
    "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒"_cp437;
constexpr std::size_t kStepBlankWidth = 58;  // columns 2-59
constexpr std::string_view kFooterRule =
    "────────────────────────────────────────────────────────────────────────────────"_cp437;

// Row 25, five runs from column 1 to 78; columns 79 and 80 stay as cleared.
constexpr std::string_view kFooterRuns[] = {
    "Esc - Przerywa prace programu",  // columns 1-29
    "  .  ",                          // columns 30-34
    "Prawa zastrzezone, lewe tez!!",  // columns 35-63: the rights notice
    " ",                              // column 64
    "wersja < 007 >",                 // columns 65-78
};

constexpr std::string_view kFarewell =
    "Poszukiwania przerwane!! Ktos mogl zajsc w ciaze!!!! Beda dzieci-jak sie swieci!";

static_assert(kEmptyTrack.size() == kTrackEndColumn - kTrackFirstColumn);
static_assert(kFooterRule.size() == 80);
static_assert(kFooterRuns[0].size() == 29 && kFooterRuns[1].size() == 5 && kFooterRuns[2].size() == 29 &&
              kFooterRuns[3].size() == 1 && kFooterRuns[4].size() == 14);
static_assert(kFooterRuns[2].front() != ' ' && kFooterRuns[2].back() != ' ');
static_assert(kFarewell.size() == 80);

constexpr bool IsLowerLetters(std::string_view text) {
  for (const char c : text) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

constexpr std::size_t kLocationLengths[] = {10, 12, 10, 10, 10, 12, 15, 11, 9,  12, 11, 16, 14, 13, 15,
                                            12, 12, 21, 11, 15, 13, 11, 10, 11, 13, 11, 15, 13, 9,  16};
constexpr std::size_t kFileNameLengths[] = {10, 12, 10, 7,  8, 8, 9, 12, 12, 11,
                                            10, 8,  8,  10, 9, 9, 9, 10, 6,  16};

constexpr bool LocationsHaveTheirLengths() {
  for (std::size_t i = 0; i < LocationTable.size(); ++i) {
    if (LocationTable[i].size() != kLocationLengths[i] || LocationTable[i].back() != '\\') return false;
  }
  return true;
}
constexpr bool FileNamesHaveTheirLengths() {
  for (std::size_t i = 0; i < FileNameTable.size(); ++i) {
    if (FileNameTable[i].size() != kFileNameLengths[i]) return false;
  }
  return true;
}
static_assert(LocationsHaveTheirLengths());
static_assert(FileNamesHaveTheirLengths());

// Rows 7 and 8: seven letters, ░, ".sys".
constexpr bool IsShadedSysName(std::string_view name) {
  return name.size() == 12 && IsLowerLetters(name.substr(0, 7)) && GlyphOf(name[7]) == kShadeLight &&
         name.substr(8) == ".sys";
}
// Rows 14 and 15: five letters, ".txt".
constexpr bool IsFiveLetterTxtName(std::string_view name) {
  return name.size() == 9 && IsLowerLetters(name.substr(0, 5)) && name.substr(5) == ".txt";
}
// Row 18: two letters, a full stop, three letters.
constexpr bool IsTwoDotThreeName(std::string_view name) {
  return name.size() == 6 && IsLowerLetters(name.substr(0, 2)) && name[2] == '.' &&
         IsLowerLetters(name.substr(3));
}
static_assert(IsShadedSysName(FileNameTable[7]) && IsShadedSysName(FileNameTable[8]));
static_assert(IsFiveLetterTxtName(FileNameTable[14]) && IsFiveLetterTxtName(FileNameTable[15]));
static_assert(IsTwoDotThreeName(FileNameTable[18]));
static_assert(GlyphOf(FileNameTable[10][5]) == kShadeLight);

// The longest step line, location 17 with file name 19, fits the blanked run.
static_assert(LocationTable[17].size() + FileNameTable[19].size() == 37);
static_assert(37 <= kStepBlankWidth);

}  // namespace

void ShowScanFrame(Console& console) {
  console.ClearScreen();
  DrawTitleBar(console, TitleVariant::kMain);
  DrawOwnerLine(console);
  DrawRules(console, RuleStyle::kPlain);
  // The footer goes before the row-24 rule; at 78 characters it never
  // reaches column 80, so the screen cannot scroll.
  console.SetForeground(kCyan);
  console.MoveCursor(1, 25);
  for (const std::string_view run : kFooterRuns) console.PutText(run);
  console.SetForeground(kWhite);
  console.MoveCursor(1, 24);
  console.PutText(kFooterRule);
}

void ShowScanStep(Console& console) {
  const int file_name_draw = console.RandomBelow(static_cast<int>(FileNameTable.size()));
  const int location_draw = console.RandomBelow(static_cast<int>(LocationTable.size()));
  console.MoveCursor(kStepColumn, kStepRow);
  console.PutText(Blanks(kStepBlankWidth));
  console.MoveCursor(kStepColumn, kStepRow);
  console.PutText(LocationTable[static_cast<std::size_t>(location_draw)]);
  console.PutText(FileNameTable[static_cast<std::size_t>(file_name_draw)]);
}

// LastKey is never reset here: on entry it holds the menu's Enter, and a
// find report returns only after an answer key, so only an Esc read between
// steps of this scan ends it.
void RunScan(Console& console, KeyCode& LastKey) {
  console.SetForeground(kGreen);
  console.MoveCursor(kTrackFirstColumn, kTrackRow);
  console.PutText(kEmptyTrack);

  std::int32_t ScanColumn = kTrackFirstColumn;  // the next cell of the track
  for (;;) {
    console.SetForeground(kLightGreen);
    console.MoveCursor(ScanColumn, kTrackRow);
    console.PutChar(kShadeMedium);  // the cell keeps its ▒ and turns LightGreen
    ShowScanStep(console);
    MaybeReportFind(console, LastKey);
    console.MoveCursor(1, 1);
    console.PauseMs(console.RandomBelow(kMaxPauseMs));
    ++ScanColumn;

    // At most one key per step, read only when one is waiting; keys typed
    // ahead are drained one per step.
    if (ScanColumn != kTrackEndColumn && !console.KeyWaiting()) continue;
    if (console.KeyWaiting()) LastKey = console.ReadKeyCode();
    if (ScanColumn == kTrackEndColumn || LastKey == kKeyEsc) break;
  }

  if (LastKey == kKeyEsc) SayFarewell(console, kLightGreen, FarewellColour::kBeforeClear, {kFarewell});
}

}  // namespace tulvar
