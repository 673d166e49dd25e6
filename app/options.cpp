#include "app/options.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

#include "app/help_text.h"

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
constexpr PerLanguage<std::string_view> kLanguageNames = {"pl", "en"};

// '-': every argument that is not an option comes back in its place as
// kOperand, so options after it still count (--help wins over an operand,
// as in GNU programs) and the first operand can be named; ':': getopt_long
// reports a missing value as ':' and prints nothing itself (opterr is off
// too), so each mistake gets one line of ours.
constexpr const char* kShortOptions = "-:hV";
constexpr int kOperand = 1;

// Shown under --help, by language, around the screens' keys. Every line at
// most 80 columns, ASCII only.
constexpr PerLanguage<std::string_view> kHelpBeforeKeys = {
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
    "      --lang=JEZYK     jezyk: pl (polski, domyslny) albo en (angielski)\n"
    "\n"
    "Klawisze:\n",

    "Usage: tulvar [OPTION]...\n"
    "Tulvar, the Anti-Conception Program: it poses as a virus scanner of memory and\n"
    "disk, but hunts sperm. Everything it finds it makes up on the spot: it reads,\n"
    "changes and deletes nothing. It needs a terminal of at least 80x25.\n"
    "\n"
    "Options:\n"
    "  -h, --help           show this help and end\n"
    "  -V, --version        show the program's version and end\n"
    "      --colors=MODE    colours: auto (as TERM and COLORTERM say), 16,\n"
    "                       256 or truecolor (24 bits)\n"
    "      --ascii          frames and bars in ASCII, even in a UTF-8 terminal\n"
    "      --lang=LANG      language: pl (Polish, the default) or en (English)\n"
    "\n"
    "Keys:\n",
};
constexpr PerLanguage<std::string_view> kHelpAfterKeys = {
    "\n"
    "Kody wyjscia:\n"
    "  0      zwykle zakonczenie: Esc albo kod 232\n"
    "  1      brak terminala: stdin lub stdout to nie terminal, albo TERM nie jest\n"
    "         ustawiona, jest pusta lub rowna dumb\n"
    "  2      zla opcja, zla wartosc albo zbedny argument\n"
    "  255    przerwanie: Ctrl-C albo terminal utracony (blad odczytu lub zapisu)\n"
    "  128+N  sygnal N: 129 po SIGHUP (rozlaczenie), 143 po SIGTERM, 131 po SIGQUIT\n"
    "\n"
    "Kod 232 to znak Fi (U+03A6). Wiecej: man tulvar\n",

    "\n"
    "Exit statuses:\n"
    "  0      a normal end: Esc or code 232\n"
    "  1      no terminal: stdin or stdout is not a terminal, or TERM is\n"
    "         unset, empty or dumb\n"
    "  2      a bad option, a bad value or an argument too many\n"
    "  255    a break: Ctrl-C or the terminal lost (a failed read or write)\n"
    "  128+N  signal N: 129 after SIGHUP, 143 after SIGTERM, 131 after SIGQUIT\n"
    "\n"
    "Code 232 is the character Phi (U+03A6). More: man tulvar\n",
};

constexpr PerLanguage<JoinedHelp> kHelp = {
    JoinHelp({kHelpBeforeKeys[0], kScreenKeysHelp[0], kHelpAfterKeys[0]}),
    JoinHelp({kHelpBeforeKeys[1], kScreenKeysHelp[1], kHelpAfterKeys[1]}),
};
static_assert(HelpFits(kHelp[0].view(), 80) && HelpFits(kHelp[1].view(), 80));

constexpr PerLanguage<std::string_view> kHelpPointer = {
    "Sprobuj: tulvar --help",        // Polish
    "Try: tulvar --lang=en --help",  // English
};

// A complaint's words, "{}" standing for what it names, in order.
struct Complaints {
  std::string_view bad_value;       // the value, the option, the choices
  std::string_view needs_value;     // the option
  std::string_view takes_no_value;  // the option
  std::string_view unknown_option;  // the option
  std::string_view extra_argument;  // the argument
};
constexpr PerLanguage<Complaints> kComplaints = {{
    {
        // Polish
        "zla wartosc {} opcji '{}' (do wyboru: {})",
        "opcja '{}' wymaga wartosci",
        "opcja '{}' nie przyjmuje wartosci",
        "nieznana opcja {}",
        "zbedny argument {} (program nie przyjmuje argumentow)",
    },
    {
        // English
        "bad value {} for option '{}' (choose from: {})",
        "option '{}' needs a value",
        "option '{}' takes no value",
        "unknown option {}",
        "unexpected argument {} (the program takes none)",
    },
}};

// `pattern` with each "{}" replaced by the next of `parts`.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> parts) {
  std::string text;
  const std::string_view* part = parts.begin();
  for (std::size_t at = 0;;) {
    const std::size_t hole = pattern.find("{}", at);
    text += pattern.substr(at, hole - at);
    if (hole == std::string_view::npos || part == parts.end()) return text;
    text += *part++;
    at = hole + 2;
  }
}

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

// The names of `items`, "auto, 16, 256, truecolor".
template <typename Items, typename NameOf>
std::string Listed(const Items& items, NameOf name_of) {
  std::string names;
  for (const auto& item : items) {
    if (!names.empty()) names += ", ";
    names += name_of(item);
  }
  return names;
}

// The language --lang's value names, or nothing.
std::optional<Language> LanguageNamed(std::string_view name) {
  const auto* found = std::find(kLanguageNames.begin(), kLanguageNames.end(), name);
  if (found == kLanguageNames.end()) return std::nullopt;
  return static_cast<Language>(found - kLanguageNames.begin());
}

// The language of the last good --lang among the options, read as the
// parse below reads them (a "--lang=en" taken as another option's value is
// none), mistakes passed over; Polish without one.
Language LanguageAsked(int argc, char* const argv[]) {
  Language language = Language::kPolish;
  optind = 0;
  opterr = 0;
  for (;;) {
    const int found = getopt_long(argc, argv, kShortOptions, kLongOptions.data(), nullptr);
    if (found == -1) return language;
    if (found != kLanguageOption) continue;
    if (const auto named = LanguageNamed(optarg)) language = *named;
  }
}

CommandLine Refusal(Language language, std::string complaint) {
  CommandLine refused;
  refused.action = CommandLine::Action::kRefuse;
  refused.terminal.language = language;
  refused.complaint = "tulvar: " + std::move(complaint);
  return refused;
}

}  // namespace

CommandLine ParseCommandLine(int argc, char* const argv[], HelpSwitches help_switches) {
  CommandLine command_line;
  const Language language = LanguageAsked(argc, argv);
  command_line.terminal.language = language;
  const Complaints& say = InLanguage(kComplaints, language);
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
          return Refusal(
              language,
              Filled(say.bad_value,
                     {Quoted(optarg), "--colors",
                      Listed(kColourChoices, [](const ColourChoice& known) { return known.name; })}));
        }
        command_line.terminal.colours = choice->mode;
        break;
      }
      case kAsciiOption:
        command_line.terminal.glyphs = GlyphSet::kAscii;
        break;
      case kLanguageOption:
        // A good value is the language already read.
        if (!LanguageNamed(optarg)) {
          return Refusal(
              language,
              Filled(say.bad_value, {Quoted(optarg), "--lang",
                                     Listed(kLanguageNames, [](std::string_view name) { return name; })}));
        }
        break;
      case ':':
        // The BSD getopt_long (mingw-w64's too) also says ':' for a value
        // given to an option that takes none.
        if (!long_option || argument.find('=') == std::string_view::npos) {
          return Refusal(language, Filled(say.needs_value, {OptionName(optopt)}));
        }
        [[fallthrough]];
      default:  // '?'
        if (long_option && optopt != 0) {
          return Refusal(language, Filled(say.takes_no_value, {OptionName(optopt)}));
        }
        if (long_option) {
          return Refusal(language, Filled(say.unknown_option, {Quoted(LongOptionTyped(argument))}));
        }
        return Refusal(language,
                       Filled(say.unknown_option, {Quoted(std::string("-") + static_cast<char>(optopt))}));
    }
  }
  // After "--" the rest are operands, which getopt_long leaves unread.
  if (first_operand == nullptr && optind < argc) first_operand = argv[optind];
  if (first_operand != nullptr) return Refusal(language, Filled(say.extra_argument, {Quoted(first_operand)}));
  return command_line;
}

std::string_view HelpText(Language language) { return InLanguage(kHelp, language).view(); }

std::string_view HelpPointer(Language language) { return InLanguage(kHelpPointer, language); }

std::string VersionText() { return std::string("tulvar ") + TULVAR_VERSION + "\n"; }

}  // namespace tulvar
