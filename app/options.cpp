#include "app/options.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <optional>

namespace tulvar {
namespace {

// Values of the long options that have no letter of their own.
constexpr int kColoursOption = 256;
constexpr int kAsciiOption = 257;
constexpr int kLanguageOption = 258;

constexpr std::array<option, 6> kLongOptions = {{
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"colors", required_argument, nullptr, kColoursOption},
    {"ascii", no_argument, nullptr, kAsciiOption},
    {"lang", required_argument, nullptr, kLanguageOption},
    {nullptr, 0, nullptr, 0},
}};

// The values of --lang, in Language's order.
constexpr std::array<std::string_view, kLanguageCount> kLanguageNames = {"pl", "en"};

// '-': every argument that is not an option comes back in its place as
// kOperand, so options after it still count (--help wins over an operand,
// as in GNU programs) and the first operand can be named; ':': getopt_long
// reports a missing value as ':' and prints nothing itself (opterr is off
// too), so each mistake gets one line of ours.
constexpr const char* kShortOptions = "-:hV";
constexpr int kOperand = 1;

// Shown under --help. Every line at most 80 columns, ASCII only.
constexpr std::string_view kHelp =
    "Uzycie: tulvar [OPCJA]...\n"
    "Tulvar, Program AntyKoncepcyjny: udaje skaner wirusow w pamieci i na dysku,\n"
    "a poluje na plemniki. Wszystko, co znajdzie, wymysla na poczekaniu: niczego\n"
    "nie czyta, nie zmienia ani nie kasuje. Potrzebny terminal co najmniej 80x25.\n"
    "\n"
    "Opcje:\n"
    "  -h, --help           pokazuje te pomoc i konczy\n"
    "  -V, --version        pokazuje wersje programu i konczy\n"
    "      --colors=TRYB    kolory: auto (tak, jak mowia TERM i COLORTERM), 16,\n"
    "                       256 albo truecolor (24 bity)\n"
    "      --ascii          ramki i paski ze znakow ASCII, takze w terminalu UTF-8\n"
    "\n"
    "Klawisze:\n"
    "  menu                 strzalki (albo H i P) wybieraja, Enter otwiera,\n"
    "                       F10 (albo D) notatki autorow, Esc konczy program\n"
    "  poszukiwania         Esc przerywa i konczy program\n"
    "  znaleziony plemnik   T albo N odpowiada na pytanie, Esc konczy program\n"
    "  opisy plemnikow      strzalki wybieraja, Enter pokazuje opis, Esc do menu\n"
    "  koniec poszukiwan    dowolny klawisz wraca do menu, kod 232 konczy program\n"
    "  pozostale ekrany     dowolny klawisz wraca do menu\n"
    "\n"
    "Kody wyjscia:\n"
    "  0      zwykle zakonczenie: Esc albo kod 232\n"
    "  1      brak terminala: stdin lub stdout to nie terminal, albo TERM nie jest\n"
    "         ustawiona, jest pusta lub rowna dumb\n"
    "  2      zla opcja, zla wartosc albo zbedny argument\n"
    "  255    przerwanie: Ctrl-C albo zamkniety terminal\n"
    "  128+N  sygnal N: 143 po SIGTERM, 131 po SIGQUIT\n"
    "\n"
    "Kod 232 to znak Fi (U+03A6). Wiecej: man tulvar\n";

// The argument as the user typed it, quoted, with control characters shown
// as '?', so a complaint stays on one line.
std::string Quoted(std::string_view argument) {
  std::string quoted = "'";
  for (const char c : argument) {
    const auto byte = static_cast<unsigned char>(c);
    quoted += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  return quoted + "'";
}

// The long option's name as the user typed it, without its value.
std::string_view LongOptionTyped(std::string_view argument) { return argument.substr(0, argument.find('=')); }

// "--colors" or "-h": the option whose value is `value` in kLongOptions.
std::string OptionName(int value) {
  for (const option& known : kLongOptions) {
    if (known.name != nullptr && known.val == value) return std::string("--") + known.name;
  }
  return std::string("-") + static_cast<char>(value);
}

// The values of --colors, and the mode each forces (nothing: the guess).
struct ColourChoice {
  std::string_view name;
  std::optional<ColourMode> mode;
};
constexpr std::array<ColourChoice, 4> kColourChoices = {{
    {"auto", std::nullopt},
    {"16", ColourMode::kAnsi16},
    {"256", ColourMode::kXterm256},
    {"truecolor", ColourMode::kTrueColour},
}};

const ColourChoice* ColourChoiceNamed(std::string_view name) {
  for (const ColourChoice& choice : kColourChoices) {
    if (choice.name == name) return &choice;
  }
  return nullptr;
}

// "auto, 16, 256, truecolor"
std::string ColourChoiceNames() {
  std::string names;
  for (const ColourChoice& choice : kColourChoices) {
    if (!names.empty()) names += ", ";
    names += choice.name;
  }
  return names;
}

CommandLine Refusal(std::string complaint) {
  CommandLine refused;
  refused.action = CommandLine::Action::kRefuse;
  refused.complaint = "tulvar: " + std::move(complaint);
  return refused;
}

}  // namespace

CommandLine ParseCommandLine(int argc, char* const argv[], HelpSwitches help_switches) {
  CommandLine command_line;
  const char* first_operand = nullptr;
  optind = 0;  // glibc: start afresh, forgetting a half-read cluster of letters
  opterr = 0;
  for (;;) {
    // The argument getopt_long is about to read: a long option is always
    // one argument of its own.
    const int at = optind == 0 ? 1 : optind;
    const int found = getopt_long(argc, argv, kShortOptions, kLongOptions.data(), nullptr);
    if (found == -1) break;
    const std::string_view argument = at < argc ? argv[at] : "";
    const bool long_option = argument.starts_with("--");
    if (help_switches == HelpSwitches::kWindows && (argument == "/?" || argument == "-?")) {
      command_line.action = CommandLine::Action::kShowHelp;
      return command_line;
    }
    switch (found) {
      case kOperand:
        if (first_operand == nullptr) first_operand = optarg;
        break;
      case 'h':
        command_line.action = CommandLine::Action::kShowHelp;
        return command_line;
      case 'V':
        command_line.action = CommandLine::Action::kShowVersion;
        return command_line;
      case kColoursOption: {
        const ColourChoice* choice = ColourChoiceNamed(optarg);
        if (choice == nullptr) {
          return Refusal("zla wartosc " + Quoted(optarg) +
                         " opcji '--colors' (do wyboru: " + ColourChoiceNames() + ")");
        }
        command_line.terminal.colours = choice->mode;
        break;
      }
      case kAsciiOption:
        command_line.terminal.glyphs = GlyphSet::kAscii;
        break;
      case kLanguageOption: {
        const auto* name = std::find(kLanguageNames.begin(), kLanguageNames.end(), std::string_view(optarg));
        if (name == kLanguageNames.end()) {
          return Refusal("zla wartosc " + Quoted(optarg) + " opcji '--lang' (do wyboru: pl, en)");
        }
        command_line.terminal.language = static_cast<Language>(name - kLanguageNames.begin());
        break;
      }
      case ':':
        // The BSD getopt_long (mingw-w64's too) also says ':' for a value
        // given to an option that takes none.
        if (!long_option || argument.find('=') == std::string_view::npos) {
          return Refusal("opcja '" + OptionName(optopt) + "' wymaga wartosci");
        }
        [[fallthrough]];
      default:  // '?'
        if (long_option && optopt != 0) {
          return Refusal("opcja '" + OptionName(optopt) + "' nie przyjmuje wartosci");
        }
        if (long_option) return Refusal("nieznana opcja " + Quoted(LongOptionTyped(argument)));
        return Refusal("nieznana opcja " + Quoted(std::string("-") + static_cast<char>(optopt)));
    }
  }
  // After "--" the rest are operands, which getopt_long leaves unread.
  if (first_operand == nullptr && optind < argc) first_operand = argv[optind];
  if (first_operand != nullptr) {
    return Refusal("zbedny argument " + Quoted(first_operand) + " (program nie przyjmuje argumentow)");
  }
  return command_line;
}

std::string_view HelpText() { return kHelp; }

std::string VersionText() { return std::string("tulvar ") + TULVAR_VERSION + "\n"; }

}  // namespace tulvar
