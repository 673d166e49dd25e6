#include "scan/find_report.h"

#include <array>
#include <cstddef>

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
// 41 and each value is written from column 43. The question on row 17 names
// the two letters that answer it, which count in either case.
struct ReportTexts {
  std::array<std::string_view, 5> rows;  // 11-15
  std::string_view question;             // 17
  std::array<char, 2> answers;           // yes, no: capitals
  std::string_view farewell;             // row 1 after Esc
};
constexpr PerLanguage<ReportTexts> kReports = {{
    {
        // Polish
        {
            " Znalazlem plemnika!!                        ",  // 11
            " Marka plemnika       :                      ",  // 12
            " Rozmiar plemnika     :                      ",  // 13
            " Wiek plemnika        :                      ",  // 14
            " Agresywnosc plemnika :                      ",  // 15
        },
        " Czy skasowac tego plemnika (T/N) ?          ",  // 17
        {'T', 'N'},
        " Program plemnikobojczy zakonczyl prace...",
    },
    {
        // English
        {
            " I've found a sperm!!                        ",
            " Sperm brand          :                      ",
            " Sperm size           :                      ",
            " Sperm age            :                      ",
            " Sperm aggressiveness :                      ",
        },
        " Delete this sperm (Y/N) ?                   ",
        {'Y', 'N'},
        " The spermicidal program's work is done...",
    },
}};
constexpr int kBrandRow = 12;
constexpr int kSizeRow = 13;
constexpr int kAgeRow = 14;
constexpr int kAggressivenessRow = 15;
constexpr std::size_t kTextWidth = 45;  // columns 19-63, the box's inside
constexpr int kBlankRow = 16;
constexpr int kQuestionRow = 17;
constexpr std::size_t kBoxWidth = 49;  // columns 18-66, the shadow included
constexpr int kBoxRowCount = 10;

constexpr bool BoxRowsFit() {
  if (std::size(kBoxRows) != kBoxRowCount || kBoxRows[0].size() != 47) return false;
  for (std::size_t i = 1; i < std::size(kBoxRows); ++i) {
    if (kBoxRows[i].size() != kBoxWidth) return false;
  }
  return true;
}
static_assert(BoxRowsFit());

constexpr bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
constexpr char Lower(char capital) { return static_cast<char>(capital - 'A' + 'a'); }

// "(T/N)": the question names its answers, yes first.
constexpr bool NamesItsAnswers(std::string_view question, std::array<char, 2> answers) {
  const char named[] = {'(', answers[0], '/', answers[1], ')'};
  return IsCapital(answers[0]) && IsCapital(answers[1]) && answers[0] != answers[1] &&
         question.find(std::string_view(named, std::size(named))) != std::string_view::npos;
}

// The widest values end inside the interior (column 63): the longest brand,
// "999 " and the longest unit, two digits and the longest phrase.
constexpr bool ValuesFit(Language language) {
  constexpr std::size_t room = 63 - kValueColumn + 1;
  for (const std::string_view name : InLanguage(SpecimenNames, language)) {
    if (name.size() > room) return false;
  }
  for (const std::string_view unit : InLanguage(SizeUnits, language)) {
    if (3 + 1 + unit.size() > room) return false;
  }
  for (const std::string_view phrase : InLanguage(AgeUnits, language)) {
    if (2 + phrase.size() > room || phrase.front() != ' ') return false;
  }
  return true;
}

constexpr bool ReportFits(Language language) {
  const ReportTexts& texts = InLanguage(kReports, language);
  if (!AllRowsHaveWidth(texts.rows, kTextWidth) || texts.question.size() != kTextWidth) return false;
  for (std::size_t i = 1; i < texts.rows.size(); ++i) {
    if (texts.rows[i][kValueColumn - kTextColumn - 2] != ':') return false;  // column 41
  }
  return NamesItsAnswers(texts.question, texts.answers) && texts.farewell.size() == 42 && ValuesFit(language);
}
static_assert(ReportFits(Language::kPolish) && ReportFits(Language::kEnglish));
static_assert(AgeUnits[0][0].size() == 16 && AgeUnits[0][1].size() == 19 && AgeUnits[0][2].size() == 18 &&
              AgeUnits[0][3].size() == 19 && AgeUnits[0][4].size() == 16);

// The question's letters in either case; "N" answers no in both languages.
bool IsAnswer(KeyCode key, const ReportTexts& texts) {
  for (const char answer : texts.answers) {
    if (key == static_cast<KeyCode>(answer) || key == static_cast<KeyCode>(Lower(answer))) return true;
  }
  return false;
}

}  // namespace

void MaybeReportFind(Console& console, KeyCode& LastKey, Language language) {
  if (console.RandomBelow(kFindRollRange) != kFindHit) return;
  const ReportTexts& texts = InLanguage(kReports, language);

  console.SetForeground(kLightRed);
  PutRows(console, kBoxColumn, kBoxTopRow, kBoxRows);

  console.SetBackground(kWhite);
  console.SetForeground(kBlack);
  PutRows(console, kTextColumn, kBoxTopRow + 1, texts.rows);

  // The draws go brand, size, unit, age, phrase, aggressiveness.
  const std::array<std::string_view, kSpecimenCount>& names = InLanguage(SpecimenNames, language);
  const int brand = console.RandomBelow(static_cast<int>(names.size()));
  console.MoveCursor(kValueColumn, kBrandRow);
  console.PutText(names[static_cast<std::size_t>(brand)]);

  console.MoveCursor(kValueColumn, kSizeRow);
  console.PutNumber(console.RandomBelow(kSizeRange));
  console.PutChar(' ');
  const std::array<std::string_view, 10>& units = InLanguage(SizeUnits, language);
  const int unit = console.RandomBelow(static_cast<int>(units.size()));
  console.PutText(units[static_cast<std::size_t>(unit)]);

  const int age = console.RandomBelow(kAgeRange);
  console.MoveCursor(kValueColumn, kAgeRow);
  const std::array<std::string_view, 5>& phrases = InLanguage(AgeUnits, language);
  const int phrase = console.RandomBelow(static_cast<int>(phrases.size()));
  console.PutNumber(age);
  console.PutText(phrases[static_cast<std::size_t>(phrase)]);

  const int aggressiveness = console.RandomBelow(kAggressivenessRange);
  console.MoveCursor(kValueColumn, kAggressivenessRow);
  console.PutNumber(aggressiveness);
  console.PutChar('%');

  console.MoveCursor(kTextColumn, kQuestionRow);
  console.PutText(texts.question);
  console.MoveCursor(kTextColumn, kBlankRow);
  console.PutText(Blanks(kTextWidth));

  console.SetBackground(kBlack);
  console.MoveCursor(1, 1);

  // Single codes are compared, so an extended key's leading 0 is skipped and
  // its second code counts like the letter with that code (Shift+F1's 84 as
  // T, Shift+F6's 89 as Y).
  for (;;) {
    LastKey = console.ReadKeyCode();
    if (LastKey == kKeyEsc) SayFarewell(console, kLightGray, FarewellColour::kAfterClear, {texts.farewell});
    if (IsAnswer(LastKey, texts)) break;
  }

  // Black on Black is in force: the box's cells go back to empty Black.
  FillRows(console, kBoxColumn, kBoxTopRow, kBoxRowCount, Blanks(kBoxWidth));
}

}  // namespace tulvar
