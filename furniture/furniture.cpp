#include "furniture/furniture.h"

#include <array>
#include <exception>

#include "core/cp437.h"
#include "core/text_rows.h"

namespace tulvar {
namespace {

// Row 1, by TitleVariant: main, configuration, special options. The left
// part stands at its column, the right part from column 35. In the main bar
// columns 33-34 stay blank; in the others the left part ends at column 34, so
// one word runs across the colour change. Every language's parts have these
// widths.
struct TitleParts {
  std::string_view left;
  std::string_view right;
};
constexpr int kTitleLeftColumns[] = {27, 26, 27};
constexpr int kTitleRightColumn = 35;
constexpr std::size_t kTitleWidths[][2] = {{6, 23}, {9, 13}, {8, 15}};

constexpr PerLanguage<std::array<TitleParts, 3>> kTitles = {{
    {{
        // Polish
        {"Tulvar", "Program AntyKoncepcyjny"},
        {"Konfigura", "cja programu."},
        {"Opcje sp", "ecjalne Tulvar."},
    }},
    {{
        // English
        {"Tulvar", "Anti-Conception Program"},
        {"Program c", "onfiguration."},
        {"Tulvar s", "pecial options."},
    }},
}};

constexpr bool TitlesHaveTheirWidths(const std::array<TitleParts, 3>& titles) {
  for (std::size_t i = 0; i < titles.size(); ++i) {
    if (titles[i].left.size() != kTitleWidths[i][0] || titles[i].right.size() != kTitleWidths[i][1]) {
      return false;
    }
  }
  return true;
}
static_assert(EveryLanguage(kTitles, TitlesHaveTheirWidths));
constexpr int LeftEnd(std::size_t variant) {
  return kTitleLeftColumns[variant] + static_cast<int>(kTitleWidths[variant][0]) - 1;
}
static_assert(LeftEnd(0) == kTitleRightColumn - 3 && LeftEnd(1) == kTitleRightColumn - 1 &&
              LeftEnd(2) == kTitleRightColumn - 1);

// Row 3 from column 1 and from column 15, row 24 from column 3, row 25 from
// column 18.
struct FrameTexts {
  std::string_view owner_label;
  std::string_view owner_text;
  std::string_view rights_text;
  std::string_view f10_hint;
};

constexpr PerLanguage<FrameTexts> kFrameTexts = {{
    {
        // Polish
        "Licencja : ",
        " Program na wylacznosc dla tych, co nie chca miec zadnych dzieci! ",
        "Copyright (C) Bractwo Gumowej Rekawicy. Wszelkie prawa i lewa zastrzezone!!",
        " Klawisz F10 - dodatkowe informacje od autorow ",
    },
    {
        // English
        "Licensed : ",
        " For the exclusive use of those who want no children, whatsoever! ",
        "Copyright (C) The Rubber Glove Brotherhood. All rights and lefts reserved!!",
        " Press F10 - more information from the authors ",
    },
}};

constexpr std::string_view kPlainRule =
    "────────────────────────────────────────────────────────────────────────────────"_cp437;
constexpr std::string_view kCappedRule =
    "═──────────────────────────────────────────────────────────────────────────────═"_cp437;

constexpr bool FrameTextsFit(const FrameTexts& texts) {
  return texts.owner_label.size() == 11 && texts.owner_text.size() == 66 && texts.owner_text.front() == ' ' &&
         texts.owner_text.back() == ' ' && texts.rights_text.size() == 75 &&
         texts.rights_text.front() != ' ' && texts.rights_text.back() != ' ' && texts.f10_hint.size() == 47 &&
         texts.f10_hint.front() == ' ' && texts.f10_hint.back() == ' ';
}
static_assert(EveryLanguage(kFrameTexts, FrameTextsFit));
static_assert(kPlainRule.size() == 80 && kCappedRule.size() == 80);

// Four times one 15-character cry, 3, 3 and 4 spaces between, a space after
// the last.
constexpr bool IsFourCries(std::string_view slogan) {
  constexpr std::size_t kCryWidth = 15;
  const std::string_view cry = slogan.substr(0, kCryWidth);
  if (cry.front() == ' ' || cry.back() == ' ') return false;
  std::size_t at = 0;
  for (const std::string_view gap : {"   ", "   ", "    ", " "}) {
    if (slogan.substr(at, kCryWidth) != cry || slogan.substr(at + kCryWidth, gap.size()) != gap) return false;
    at += kCryWidth + gap.size();
  }
  return at == slogan.size() && at == 71;
}
static_assert(EveryLanguage(BannerSlogan, IsFourCries));

}  // namespace

void DrawTitleBar(Console& console, Language language, TitleVariant variant) {
  const auto index = static_cast<std::size_t>(variant);
  const TitleParts& title = InLanguage(kTitles, language)[index];
  console.SetForeground(kLightBlue);
  console.MoveCursor(kTitleLeftColumns[index], 1);
  console.PutText(title.left);
  console.SetForeground(kGreen);
  console.MoveCursor(kTitleRightColumn, 1);
  console.PutText(title.right);
}

void DrawOwnerLine(Console& console, Language language) {
  const FrameTexts& texts = InLanguage(kFrameTexts, language);
  console.SetForeground(kYellow);
  console.MoveCursor(1, 3);
  console.PutText(texts.owner_label);
  console.SetForeground(kBlack);
  console.SetBackground(kWhite);
  console.MoveCursor(15, 3);
  console.PutText(texts.owner_text);  // ends in column 80: the position wraps to row 4
}

void DrawF10Hint(Console& console, Language language) {
  console.MoveCursor(18, 25);
  console.PutText(InLanguage(kFrameTexts, language).f10_hint);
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
void DrawZigzagBanner(Console& console, Language language) {
  const std::string_view slogan = InLanguage(BannerSlogan, language);
  console.SetForeground(kRed);
  int column = 1;
  const auto write = [&](int row) {
    console.MoveCursor(column, row);
    console.PutText(slogan);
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

void DrawRightsLine(Console& console, Language language) {
  console.SetForeground(kLightRed);
  console.MoveCursor(3, 24);
  console.PutText(InLanguage(kFrameTexts, language).rights_text);
}

void DrawSideScreen(Console& console, Language language, TitleVariant variant, int column, int top_row,
                    std::span<const std::string_view> panel) {
  console.ClearScreen();
  DrawTitleBar(console, language, variant);
  DrawOwnerLine(console, language);
  DrawRules(console, RuleStyle::kCapped);
  DrawZigzagBanner(console, language);
  console.SetForeground(kBlack);
  console.SetBackground(kWhite);
  PutRows(console, column, top_row, panel);
}

void DrawMenuFrame(Console& console, Language language) {
  console.ClearScreen();
  DrawTitleBar(console, language, TitleVariant::kMain);
  DrawOwnerLine(console, language);
  DrawF10Hint(console, language);
  DrawRules(console, RuleStyle::kCapped);
  DrawZigzagBanner(console, language);
  DrawRightsLine(console, language);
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
