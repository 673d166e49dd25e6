#include "scan/find_report.h"

#include "core/cp437.h"
#include "core/text_rows.h"
#include "furniture/furniture.h"
#include "specimens/specimens.h"

namespace tulvar {
namespace {

constexpr int kFindRollRange = 10;
constexpr int kFindHit = 4;  // the one roll of ten that finds a specimen
constexpr int kSizeRange = 1000;
constexpr int kAgeRange = 100;
constexpr int kAggressivenessRange = 100;

constexpr int kBoxColumn = 18;
constexpr int kBoxTopRow = 10;
constexpr int kTextColumn = 19;
constexpr int kValueColumn = 43;

// Rows 10-19 from column 18, LightRed on Black: the frame covers columns
// 18-64 of rows 10-18, its shadow columns 65-66 of rows 11-18 and columns
// 20-66 of row 19.
constexpr std::string_view kBoxRows[] = {
    "███████████████████████████████████████████████"_cp437,    // 10
    "█                                             █░░"_cp437,  // 11
    "█                                             █░░"_cp437,  // 12
    "█                                             █░░"_cp437,  // 13
    "█                                             █░░"_cp437,  // 14
    "█                                             █░░"_cp437,  // 15
    "█                                             █░░"_cp437,  // 16
    "█                                             █░░"_cp437,  // 17
    "███████████████████████████████████████████████░░"_cp437,  // 18
    "  ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░"_cp437,  // 19
};

// Rows 11-15 from column 19, Black on LightGray; the colons stand in column
// 41 and each value is written from column 43.
constexpr std::string_view kReportRows[] = {
    " Znalazlem plemnika!!                        ",  // 11
    " Marka plemnika       :                      ",  // 12
    " Rozmiar plemnika     :                      ",  // 13
    " Wiek plemnika        :                      ",  // 14
    " Agresywnosc plemnika :                      ",  // 15
};
constexpr int kBrandRow = 12;
constexpr int kSizeRow = 13;
constexpr int kAgeRow = 14;
constexpr int kAggressivenessRow = 15;
constexpr std::size_t kTextWidth = 45;  // columns 19-63, the box's inside
constexpr int kBlankRow = 16;
constexpr int kQuestionRow = 17;
constexpr std::string_view kQuestion = " Czy skasowac tego plemnika (T/N) ?          ";
constexpr std::size_t kBoxWidth = 49;  // columns 18-66, the shadow included
constexpr int kBoxRowCount = 10;

constexpr std::string_view kFarewell = " Program plemnikobojczy zakonczyl prace...";

constexpr bool BoxRowsFit() {
  if (std::size(kBoxRows) != kBoxRowCount || kBoxRows[0].size() != 47) return false;
  for (std::size_t i = 1; i < std::size(kBoxRows); ++i) {
    if (kBoxRows[i].size() != kBoxWidth) return false;
  }
  return true;
}
constexpr bool ReportRowsFit() {
  if (!AllRowsHaveWidth(kReportRows, kTextWidth)) return false;
  for (std::size_t i = 1; i < std::size(kReportRows); ++i) {
    if (kReportRows[i][kValueColumn - kTextColumn - 2] != ':') return false;  // column 41
  }
  return true;
}
static_assert(BoxRowsFit());
static_assert(ReportRowsFit());
static_assert(kQuestion.size() == kTextWidth);
static_assert(kFarewell.size() == 42);

// The widest values end inside the interior (column 63): a 17-character
// brand, "999 bytes", and two digits with a 19-character phrase.
constexpr bool ValuesFit() {
  constexpr std::size_t room = 63 - kValueColumn + 1;
  for (const std::string_view name : SpecimenNames) {
    if (name.size() > room) return false;
  }
  for (const std::string_view unit : SizeUnits) {
    if (3 + 1 + unit.size() > room) return false;
  }
  for (const std::string_view phrase : AgeUnits) {
    if (2 + phrase.size() > room || phrase.front() != ' ') return false;
  }
  return true;
}
static_assert(ValuesFit());
static_assert(AgeUnits[0].size() == 16 && AgeUnits[1].size() == 19 && AgeUnits[2].size() == 18 &&
              AgeUnits[3].size() == 19 && AgeUnits[4].size() == 16);

bool IsAnswer(KeyCode key) { return key == 'N' || key == 'T' || key == 'n' || key == 't'; }

}  // namespace

void MaybeReportFind(Console& console, KeyCode& LastKey) {
  if (console.RandomBelow(kFindRollRange) != kFindHit) return;

  console.SetForeground(kLightRed);
  PutRows(console, kBoxColumn, kBoxTopRow, kBoxRows);

  console.SetBackground(kWhite);
  console.SetForeground(kBlack);
  PutRows(console, kTextColumn, kBoxTopRow + 1, kReportRows);

  // The draws go brand, size, unit, age, phrase, aggressiveness.
  const int brand = console.RandomBelow(static_cast<int>(SpecimenNames.size()));
  console.MoveCursor(kValueColumn, kBrandRow);
  console.PutText(SpecimenNames[static_cast<std::size_t>(brand)]);

  console.MoveCursor(kValueColumn, kSizeRow);
  console.PutNumber(console.RandomBelow(kSizeRange));
  console.PutChar(' ');
  const int unit = console.RandomBelow(static_cast<int>(SizeUnits.size()));
  console.PutText(SizeUnits[static_cast<std::size_t>(unit)]);

  const int age = console.RandomBelow(kAgeRange);
  console.MoveCursor(kValueColumn, kAgeRow);
  const int phrase = console.RandomBelow(static_cast<int>(AgeUnits.size()));
  console.PutNumber(age);
  console.PutText(AgeUnits[static_cast<std::size_t>(phrase)]);

  const int aggressiveness = console.RandomBelow(kAggressivenessRange);
  console.MoveCursor(kValueColumn, kAggressivenessRow);
  console.PutNumber(aggressiveness);
  console.PutChar('%');

  console.MoveCursor(kTextColumn, kQuestionRow);
  console.PutText(kQuestion);
  console.MoveCursor(kTextColumn, kBlankRow);
  console.PutText(Blanks(kTextWidth));

  console.SetBackground(kBlack);
  console.MoveCursor(1, 1);

  // Single codes are compared, so an extended key's leading 0 is skipped and
  // its second code counts like the letter with that code.
  for (;;) {
    LastKey = console.ReadKeyCode();
    if (LastKey == kKeyEsc) SayFarewell(console, kLightGray, FarewellColour::kAfterClear, {kFarewell});
    if (IsAnswer(LastKey)) break;
  }

  // Black on Black is in force: the box's cells go back to empty Black.
  FillRows(console, kBoxColumn, kBoxTopRow, kBoxRowCount, Blanks(kBoxWidth));
}

}  // namespace tulvar
