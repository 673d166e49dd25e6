// What the helps of every edition share: the keys of the program's screens,
// in each language, and the joining of a help's parts at compile time, so
// the keys are written once and every help still has its widths checked by
// the compiler.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "core/language.h"

namespace tulvar {

// The keys of the screens, as the helps list them: every line within 79
// columns (a Windows console wraps a full line of 80), ASCII, each ending
// in a line end.
inline constexpr PerLanguage<std::string_view> kScreenKeysHelp = {
    "  menu                 strzalki (albo H i P) wybieraja, Enter otwiera,\n"
    "                       F10 (albo D) notatki autorow, Esc konczy program\n"
    "  poszukiwania         Esc przerywa i konczy program\n"
    "  znaleziony plemnik   T albo N odpowiada na pytanie, Esc konczy program\n"
    "  opisy plemnikow      strzalki wybieraja, Enter pokazuje opis, Esc do menu\n"
    "  koniec poszukiwan    dowolny klawisz do menu, kod 232 konczy program\n"
    "  pozostale ekrany     dowolny klawisz wraca do menu\n",

    "  the menu             the arrows (or H and P) choose, Enter opens,\n"
    "                       F10 (or D) the authors' notes, Esc ends the program\n"
    "  the scan             Esc breaks it off and ends the program\n"
    "  a find report        Y or N answers the question, Esc ends the program\n"
    "  the catalogue        the arrows choose, Enter shows one, Esc to the menu\n"
    "  the scan's end       any key to the menu, code 232 ends the program\n"
    "  the other screens    any key goes back to the menu\n",
};

// A help put together from its parts, at compile time.
struct JoinedHelp {
  static constexpr std::size_t kCapacity = 4096;
  std::array<char, kCapacity> chars{};
  std::size_t size = 0;

  constexpr std::string_view view() const { return {chars.data(), size}; }
};

consteval JoinedHelp JoinHelp(std::initializer_list<std::string_view> parts) {
  JoinedHelp help;
  for (const std::string_view part : parts) {
    if (help.size + part.size() > JoinedHelp::kCapacity) throw "a help longer than JoinedHelp holds";
    for (const char c : part) help.chars[help.size++] = c;
  }
  return help;
}

// Every line ASCII and at most `columns` wide, and the text ends in a line
// end.
consteval bool HelpFits(std::string_view text, std::size_t columns) {
  std::size_t width = 0;
  for (const char c : text) {
    if (c == '\n') {
      width = 0;
    } else if (static_cast<unsigned char>(c) >= 0x80 || c < ' ' || ++width > columns) {
      return false;
    }
  }
  return text.ends_with('\n');
}

static_assert(HelpFits(kScreenKeysHelp[0], 79) && HelpFits(kScreenKeysHelp[1], 79));

}  // namespace tulvar
