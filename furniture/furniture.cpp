#include "furniture/furniture.h"

#include <exception>

#include "core/cp437.h"
#include "core/text_rows.h"

namespace tulvar {
namespace {

struct TitleParts {
  int left_column;
  std::string_view left;
  std::string_view right;  // always from column 35
};

constexpr int kTitleRightColumn = 35;

constexpr TitleParts kTitles[] = {
    {27, "Tulvar", "Program AntyKoncepcyjny"},  // main: columns 33-34 stay blank
    {26, "Konfigura", "cja programu."},         // configuration: one word across the colour change
    {27, "Opcje sp", "ecjalne Tulvar."},        // special options
};

constexpr std::string_view kOwnerLabel = "Licencja : ";
constexpr std::string_view kOwnerText = " Program na wylacznosc dla tych, co nie chca miec zadnych dzieci! ";
constexpr std::string_view kRightsText =
    "Copyright (C) Bractwo Gumowej Rekawicy. Wszelkie prawa i lewa zastrzezone!!";
constexpr std::string_view kF10Hint = " Klawisz F10 - dodatkowe informacje od autorow ";

constexpr std::string_view kPlainRule =
    "────────────────────────────────────────────────────────────────────────────────"_cp437;
constexpr std::string_view kCappedRule =
    "═──────────────────────────────────────────────────────────────────────────────═"_cp437;

static_assert(kOwnerLabel.size() == 11);
static_assert(kOwnerText.size() == 66 && kOwnerText.front() == ' ' && kOwnerText.back() == ' ');
static_assert(kRightsText.size() == 75 && kRightsText.front() != ' ' && kRightsText.back() != ' ');
static_assert(kF10Hint.size() == 47);
static_assert(kPlainRule.size() == 80 && kCappedRule.size() == 80);

}  // namespace

void DrawTitleBar(Console& console, TitleVariant variant) {
  const TitleParts& title = kTitles[static_cast<int>(variant)];
  console.SetForeground(kLightBlue);
  console.MoveCursor(title.left_column, 1);
  console.PutText(title.left);
  console.SetForeground(kGreen);
  console.MoveCursor(kTitleRightColumn, 1);
  console.PutText(title.right);
}

void DrawOwnerLine(Console& console) {
  console.SetForeground(kYellow);
  console.MoveCursor(1, 3);
  console.PutText(kOwnerLabel);
  console.SetForeground(kBlack);
  console.SetBackground(kWhite);
  console.MoveCursor(15, 3);
  console.PutText(kOwnerText);  // ends in column 80: the position wraps to row 4
}

void DrawF10Hint(Console& console) {
  console.MoveCursor(18, 25);
  console.PutText(kF10Hint);
}

void DrawRules(Console& console, RuleStyle style) {
  const std::string_view rule = style == RuleStyle::kPlain ? kPlainRule : kCappedRule;
  console.SetBackground(kBlack);
  console.SetForeground(kBrown);
  console.MoveCursor(1, 2);
  console.PutText(rule);
  console.MoveCursor(1, 4);
  console.PutText(rule);
}

// The slogan's first character walks right from column 2 on row 5 to column
// 10 on row 13, back left to column 2 on row 20 (row 13 is written twice,
// at 10 and then at 9), and right again to column 5 on row 23:
//
//   row  5  .PLEMNIKI PRECZ! ...
//   row  6  ..PLEMNIKI PRECZ! ...
//   ...
//   row 13  ........PLEMNIKI PRECZ! ...     column 80 keeps a Red space
//   ...
//   row 20  .PLEMNIKI PRECZ! ...
//   row 23  ....PLEMNIKI PRECZ! ...
void DrawZigzagBanner(Console& console) {
  console.SetForeground(kRed);
  int column = 1;
  const auto write = [&](int row) {
    console.MoveCursor(column, row);
    console.PutText(BannerSlogan);
  };
  for (int row = 5; row <= 13; ++row) {
    ++column;
    write(row);
  }
  for (int row = 13; row <= 20; ++row) {
    --column;
    write(row);
  }
  for (int row = 21; row <= 23; ++row) {
    ++column;
    write(row);
  }
}

void DrawRightsLine(Console& console) {
  console.SetForeground(kLightRed);
  console.MoveCursor(3, 24);
  console.PutText(kRightsText);
}

void DrawSideScreen(Console& console, TitleVariant variant, int column, int top_row,
                    std::span<const std::string_view> panel) {
  console.ClearScreen();
  DrawTitleBar(console, variant);
  DrawOwnerLine(console);
  DrawRules(console, RuleStyle::kCapped);
  DrawZigzagBanner(console);
  console.SetForeground(kBlack);
  console.SetBackground(kWhite);
  PutRows(console, column, top_row, panel);
}

void DrawMenuFrame(Console& console) {
  console.ClearScreen();
  DrawTitleBar(console, TitleVariant::kMain);
  DrawOwnerLine(console);
  DrawF10Hint(console);
  DrawRules(console, RuleStyle::kCapped);
  DrawZigzagBanner(console);
  DrawRightsLine(console);
}

[[noreturn]] void SayFarewell(Console& console, ColorCode colour, FarewellColour when,
                              std::initializer_list<std::string_view> texts, bool show_cursor) {
  if (when == FarewellColour::kBeforeClear) console.SetForeground(colour);
  console.ClearScreen();
  if (when == FarewellColour::kAfterClear) console.SetForeground(colour);
  for (const std::string_view text : texts) console.PutText(text);
  console.NewLine();
  if (show_cursor) console.SetCursorShape(1, 5);
  console.EndProgram(0);
  // EndProgram never returns, but the compiler cannot see that through the
  // interface; a console that broke that promise could not go on anyway.
  std::terminate();
}

}  // namespace tulvar
