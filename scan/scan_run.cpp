#include "scan/scan_run.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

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

// Row 25, five runs from column 1 to 78: the Esc hint (columns 1-29), the
// stop between (30-34), the rights notice (35-63), a space (64) and the
// version (65-78). Columns 79 and 80 stay as cleared.
struct Footer {
  std::string_view esc_hint;
  std::string_view rights_notice;
  std::string_view version;
};
constexpr PerLanguage<Footer> kFooters = {{
    {"Esc - Przerywa prace programu", "Prawa zastrzezone, lewe tez!!", "wersja < 007 >"},  // Polish
    {"Esc - Interrupts program work", "Rights reserved. Lefts too!!!", "version: <007>"},  // English
}};
constexpr std::string_view kFooterStop = "  .  ";
constexpr std::string_view kFooterSpace = " ";

// Row 1 after Esc between steps, filling it.
constexpr PerLanguage<std::string_view> kFarewell = {
    "Poszukiwania przerwane!! Ktos mogl zajsc w ciaze!!!! Beda dzieci-jak sie swieci!",  // Polish
    "Search interrupted!! Somebody could get pregnant!!!! Kids, sure as eggs is eggs!",  // English
};

static_assert(kEmptyTrack.size() == kTrackEndColumn - kTrackFirstColumn);
static_assert(kFooterRule.size() == 80);
constexpr bool FooterFits(const Footer& footer) {
  return footer.esc_hint.size() == 29 && footer.rights_notice.size() == 29 && footer.version.size() == 14 &&
         footer.rights_notice.front() != ' ' && footer.rights_notice.back() != ' ';
}
static_assert(EveryLanguage(kFooters, FooterFits) && kFooterStop.size() == 5 && kFooterSpace.size() == 1);
static_assert(EveryLanguage(kFarewell, [](std::string_view farewell) { return farewell.size() == 80; }));

constexpr bool IsLowerLetters(std::string_view text) {
  for (const char c : text) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

// The Polish rows have these lengths; every language's rows are read from
// the same memory as the Polish ones, up to the first backslash, and end
// with a backslash.
constexpr std::size_t kLocationLengths[] = {10, 12, 10, 10, 10, 12, 15, 11, 9,  12, 11, 16, 14, 13, 15,
                                            12, 12, 21, 11, 15, 13, 11, 10, 11, 13, 11, 15, 13, 9,  16};
constexpr std::size_t kFileNameLengths[] = {10, 12, 10, 7,  8, 8, 9, 12, 12, 11,
                                            10, 8,  8,  10, 9, 9, 9, 10, 6,  16};

constexpr bool PolishRowsHaveTheirLengths() {
  for (std::size_t i = 0; i < std::size(kLocationLengths); ++i) {
    if (LocationTable[0][i].size() != kLocationLengths[i]) return false;
  }
  for (std::size_t i = 0; i < std::size(kFileNameLengths); ++i) {
    if (FileNameTable[0][i].size() != kFileNameLengths[i]) return false;
  }
  return true;
}
static_assert(PolishRowsHaveTheirLengths());

constexpr std::string_view Memory(std::string_view location) {
  return location.substr(0, location.find('\\'));
}
constexpr bool LocationsAreWellFormed(const std::array<std::string_view, 30>& locations) {
  for (std::size_t i = 0; i < locations.size(); ++i) {
    if (Memory(locations[i]) != Memory(LocationTable[0][i]) || locations[i].back() != '\\') return false;
  }
  return true;
}
static_assert(EveryLanguage(LocationTable, LocationsAreWellFormed));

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
// Row 10: "start░.sex", its sixth character ░.
constexpr bool FileNamesAreWellFormed(const std::array<std::string_view, 20>& names) {
  return IsShadedSysName(names[7]) && IsShadedSysName(names[8]) && IsFiveLetterTxtName(names[14]) &&
         IsFiveLetterTxtName(names[15]) && IsTwoDotThreeName(names[18]) && names[10].size() == 10 &&
         GlyphOf(names[10][5]) == kShadeLight;
}
static_assert(EveryLanguage(FileNameTable, FileNamesAreWellFormed));

// The longest step line fits the blanked run: in Polish, location 17 with
// file name 19, 37 characters.
constexpr std::size_t Longest(std::span<const std::string_view> texts) {
  std::size_t longest = 0;
  for (const std::string_view text : texts) longest = std::max(longest, text.size());
  return longest;
}
constexpr bool StepLinesFit() {
  for (std::size_t language = 0; language < kLanguageCount; ++language) {
    if (Longest(LocationTable[language]) + Longest(FileNameTable[language]) > kStepBlankWidth) return false;
  }
  return true;
}
static_assert(StepLinesFit());
static_assert(Longest(LocationTable[0]) + Longest(FileNameTable[0]) == 37);

}  // namespace

void ShowScanFrame(Console& console, Language language) {
  console.ClearScreen();
  DrawTitleBar(console, language, TitleVariant::kMain);
  DrawOwnerLine(console, language);
  DrawRules(console, RuleStyle::kPlain);
  // The footer goes before the row-24 rule; at 78 characters it never
  // reaches column 80, so the screen cannot scroll.
  console.SetForeground(kCyan);
  console.MoveCursor(1, 25);
  const Footer& footer = InLanguage(kFooters, language);
  for (const std::string_view run :
       {footer.esc_hint, kFooterStop, footer.rights_notice, kFooterSpace, footer.version}) {
    console.PutText(run);
  }
  console.SetForeground(kWhite);
  console.MoveCursor(1, 24);
  console.PutText(kFooterRule);
}

void ShowScanStep(Console& console, Language language) {
  const std::array<std::string_view, 30>& locations = InLanguage(LocationTable, language);
  const std::array<std::string_view, 20>& file_names = InLanguage(FileNameTable, language);
  const int file_name_draw = console.RandomBelow(static_cast<int>(file_names.size()));
  const int location_draw = console.RandomBelow(static_cast<int>(locations.size()));
  console.MoveCursor(kStepColumn, kStepRow);
  console.PutText(Blanks(kStepBlankWidth));
  console.MoveCursor(kStepColumn, kStepRow);
  console.PutText(locations[static_cast<std::size_t>(location_draw)]);
  console.PutText(file_names[static_cast<std::size_t>(file_name_draw)]);
}

// LastKey is never reset here: on entry it holds the menu's Enter, and a
// find report returns only after an answer key, so only an Esc read between
// steps of this scan ends it.
void RunScan(Console& console, KeyCode& LastKey, Language language) {
  console.SetForeground(kGreen);
  console.MoveCursor(kTrackFirstColumn, kTrackRow);
  console.PutText(kEmptyTrack);

  std::int32_t ScanColumn = kTrackFirstColumn;  // the next cell of the track
  for (;;) {
    console.SetForeground(kLightGreen);
    console.MoveCursor(ScanColumn, kTrackRow);
    console.PutChar(kShadeMedium);  // the cell keeps its ▒ and turns LightGreen
    ShowScanStep(console, language);
    MaybeReportFind(console, LastKey, language);
    console.MoveCursor(1, 1);
    console.PauseMs(console.RandomBelow(kMaxPauseMs));
    ++ScanColumn;

    // At most one key per step, read only when one is waiting; keys typed
    // ahead are drained one per step.
    if (ScanColumn != kTrackEndColumn && !console.KeyWaiting()) continue;
    if (console.KeyWaiting()) LastKey = console.ReadKeyCode();
    if (ScanColumn == kTrackEndColumn || LastKey == kKeyEsc) break;
  }

  if (LastKey == kKeyEsc) {
    SayFarewell(console, kLightGreen, FarewellColour::kBeforeClear, {InLanguage(kFarewell, language)});
  }
}

}  // namespace tulvar
