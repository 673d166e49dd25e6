// The command line read as a function: each option, each mistake with the
// one line that names it, and the help and version texts.
#include "app/options.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace tulvar {
namespace {

using Action = CommandLine::Action;

// argv as the program gets it: "tulvar" first, then `arguments`.
CommandLine Parse(std::initializer_list<std::string> arguments,
                  HelpSwitches help_switches = HelpSwitches::kUnix) {
  std::vector<std::string> words = {"tulvar"};
  words.insert(words.end(), arguments);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return ParseCommandLine(static_cast<int>(words.size()), argv.data(), help_switches);
}

std::string Joined(std::initializer_list<std::string> arguments) {
  std::string joined;
  for (const std::string& argument : arguments) joined += " " + argument;
  return joined;
}

TEST(CommandLine, OptionsThatRunTheProgram) {
  const struct {
    std::initializer_list<std::string> arguments;
    std::optional<ColourMode> colours;
    std::optional<GlyphSet> glyphs;
    Language language = Language::kPolish;
  } cases[] = {
      {{}, std::nullopt, std::nullopt},
      {{"--lang=en"}, std::nullopt, std::nullopt, Language::kEnglish},
      {{"--lang", "en", "--ascii"}, std::nullopt, GlyphSet::kAscii, Language::kEnglish},
      {{"--lang=pl"}, std::nullopt, std::nullopt, Language::kPolish},
      {{"--lang=en", "--lang=pl"}, std::nullopt, std::nullopt, Language::kPolish},  // the last one wins
      {{"--colors=16"}, ColourMode::kAnsi16, std::nullopt},
      {{"--colors=256"}, ColourMode::kXterm256, std::nullopt},
      {{"--colors=truecolor"}, ColourMode::kTrueColour, std::nullopt},
      {{"--colors=auto"}, std::nullopt, std::nullopt},
      {{"--colors", "256"}, ColourMode::kXterm256, std::nullopt},
      {{"--color=16"}, ColourMode::kAnsi16, std::nullopt},  // a unique prefix, as getopt_long takes it
      {{"--colors=16", "--colors=auto"}, std::nullopt, std::nullopt},  // the last one wins
      {{"--colors=truecolor", "--colors=16"}, ColourMode::kAnsi16, std::nullopt},
      {{"--ascii"}, std::nullopt, GlyphSet::kAscii},
      {{"--ascii", "--colors=256"}, ColourMode::kXterm256, GlyphSet::kAscii},
      {{"--ascii", "--"}, std::nullopt, GlyphSet::kAscii},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("tulvar" + Joined(c.arguments));
    const CommandLine command_line = Parse(c.arguments);
    EXPECT_EQ(command_line.action, Action::kRun);
    EXPECT_EQ(command_line.terminal.colours, c.colours);
    EXPECT_EQ(command_line.terminal.glyphs, c.glyphs);
    EXPECT_EQ(command_line.terminal.language, c.language);
    EXPECT_EQ(command_line.complaint, "");
  }
}

TEST(CommandLine, HelpAndVersionWinOverWhatFollows) {
  const struct {
    std::initializer_list<std::string> arguments;
    Action action;
  } cases[] = {
      {{"--help"}, Action::kShowHelp},
      {{"-h"}, Action::kShowHelp},
      {{"--he"}, Action::kShowHelp},
      {{"--version"}, Action::kShowVersion},
      {{"-V"}, Action::kShowVersion},
      {{"--ascii", "--version"}, Action::kShowVersion},
      {{"--help", "--bogus", "extra"}, Action::kShowHelp},
      {{"-hV"}, Action::kShowHelp},
      {{"-help"}, Action::kShowHelp},  // -h first, in the cluster -h -e -l -p
      {{"-Vh"}, Action::kShowVersion},
      {{"--colors=16", "-V"}, Action::kShowVersion},
      // Also over operands before them, as in GNU programs.
      {{"extra", "--help"}, Action::kShowHelp},
      {{"scan", "two", "-V"}, Action::kShowVersion},
      {{"-", "-h"}, Action::kShowHelp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("tulvar" + Joined(c.arguments));
    EXPECT_EQ(Parse(c.arguments).action, c.action);
  }
}

// Each mistake gives one line that starts with the program's name and names
// what was wrong; the first mistake decides.
TEST(CommandLine, MistakesAreNamedInOneLine) {
  const struct {
    std::initializer_list<std::string> arguments;
    const char* complaint;
  } cases[] = {
      {{"--colours=16"}, "tulvar: nieznana opcja '--colours'"},
      {{"--bogus"}, "tulvar: nieznana opcja '--bogus'"},
      {{"-x"}, "tulvar: nieznana opcja '-x'"},
      {{"-xh"}, "tulvar: nieznana opcja '-x'"},
      {{"-colors=16"}, "tulvar: nieznana opcja '-c'"},
      {{"--colors=17"}, "tulvar: zla wartosc '17' opcji '--colors' (do wyboru: auto, 16, 256, truecolor)"},
      {{"--colors="}, "tulvar: zla wartosc '' opcji '--colors' (do wyboru: auto, 16, 256, truecolor)"},
      {{"--colors", "TrueColor"},
       "tulvar: zla wartosc 'TrueColor' opcji '--colors' (do wyboru: auto, 16, 256, truecolor)"},
      {{"--colors"}, "tulvar: opcja '--colors' wymaga wartosci"},
      {{"--lang=de"}, "tulvar: zla wartosc 'de' opcji '--lang' (do wyboru: pl, en)"},
      {{"--lang=EN"}, "tulvar: zla wartosc 'EN' opcji '--lang' (do wyboru: pl, en)"},
      {{"--lang"}, "tulvar: opcja '--lang' wymaga wartosci"},
      {{"--ascii=yes"}, "tulvar: opcja '--ascii' nie przyjmuje wartosci"},
      {{"--help=me"}, "tulvar: opcja '--help' nie przyjmuje wartosci"},
      {{"--vers=1"}, "tulvar: opcja '--version' nie przyjmuje wartosci"},
      {{"scan"}, "tulvar: zbedny argument 'scan' (program nie przyjmuje argumentow)"},
      {{"-"}, "tulvar: zbedny argument '-' (program nie przyjmuje argumentow)"},
      {{"--", "--help"}, "tulvar: zbedny argument '--help' (program nie przyjmuje argumentow)"},
      {{"scan", "two"}, "tulvar: zbedny argument 'scan' (program nie przyjmuje argumentow)"},
      {{"scan", "--", "--help"}, "tulvar: zbedny argument 'scan' (program nie przyjmuje argumentow)"},
      {{"scan", "--bogus"}, "tulvar: nieznana opcja '--bogus'"},
      {{"--ascii", "scan"}, "tulvar: zbedny argument 'scan' (program nie przyjmuje argumentow)"},
      {{"--bogus", "--help"}, "tulvar: nieznana opcja '--bogus'"},
      {{"--colors=9", "--bogus"},
       "tulvar: zla wartosc '9' opcji '--colors' (do wyboru: auto, 16, 256, truecolor)"},
      {{"two\nlines"}, "tulvar: zbedny argument 'two?lines' (program nie przyjmuje argumentow)"},
      {{"--\x1b[2J"}, "tulvar: nieznana opcja '--?[2J'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("tulvar" + Joined(c.arguments));
    const CommandLine command_line = Parse(c.arguments);
    EXPECT_EQ(command_line.action, Action::kRefuse);
    EXPECT_EQ(command_line.complaint, c.complaint);
  }
}

// The help and every complaint are in the language of the last good --lang
// anywhere among the options, also after the mistake; without one, Polish.
// A "--lang=en" that is another option's value, or an operand after "--",
// chooses nothing.
TEST(CommandLine, MistakesAreNamedInTheLanguageAsked) {
  const struct {
    std::initializer_list<std::string> arguments;
    Language language;
    const char* complaint;
  } cases[] = {
      {{"--lang=en", "--bogus"}, Language::kEnglish, "tulvar: unknown option '--bogus'"},
      {{"--bogus", "--lang=en"}, Language::kEnglish, "tulvar: unknown option '--bogus'"},
      {{"-x", "--lang", "en"}, Language::kEnglish, "tulvar: unknown option '-x'"},
      {{"--lang=en", "--colors=17"},
       Language::kEnglish,
       "tulvar: bad value '17' for option '--colors' (choose from: auto, 16, 256, truecolor)"},
      {{"--lang=en", "--colors"}, Language::kEnglish, "tulvar: option '--colors' needs a value"},
      {{"--lang=en", "--ascii=yes"}, Language::kEnglish, "tulvar: option '--ascii' takes no value"},
      {{"--lang=en", "scan"},
       Language::kEnglish,
       "tulvar: unexpected argument 'scan' (the program takes none)"},
      {{"--lang=en", "--", "--help"},
       Language::kEnglish,
       "tulvar: unexpected argument '--help' (the program takes none)"},
      {{"--lang=en", "--lang=de"},
       Language::kEnglish,
       "tulvar: bad value 'de' for option '--lang' (choose from: pl, en)"},
      {{"--lang=de", "--lang=en"},
       Language::kEnglish,
       "tulvar: bad value 'de' for option '--lang' (choose from: pl, en)"},
      {{"--lang=en", "--lang=pl", "--bogus"}, Language::kPolish, "tulvar: nieznana opcja '--bogus'"},
      {{"--lang=de"}, Language::kPolish, "tulvar: zla wartosc 'de' opcji '--lang' (do wyboru: pl, en)"},
      {{"--colors", "--lang=en"},
       Language::kPolish,
       "tulvar: zla wartosc '--lang=en' opcji '--colors' (do wyboru: auto, 16, 256, truecolor)"},
      {{"--", "--lang=en"},
       Language::kPolish,
       "tulvar: zbedny argument '--lang=en' (program nie przyjmuje argumentow)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("tulvar" + Joined(c.arguments));
    const CommandLine command_line = Parse(c.arguments);
    EXPECT_EQ(command_line.action, Action::kRefuse);
    EXPECT_EQ(command_line.terminal.language, c.language);
    EXPECT_EQ(command_line.complaint, c.complaint);
  }
}

TEST(CommandLine, HelpIsInTheLanguageAsked) {
  const struct {
    std::initializer_list<std::string> arguments;
    Language language;
  } cases[] = {
      {{"--help"}, Language::kPolish},
      {{"--lang=en", "--help"}, Language::kEnglish},
      {{"--help", "--lang=en"}, Language::kEnglish},
      {{"-h", "--lang", "en", "--lang=pl"}, Language::kPolish},
      {{"--help", "--lang=xx"}, Language::kPolish},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("tulvar" + Joined(c.arguments));
    const CommandLine command_line = Parse(c.arguments);
    EXPECT_EQ(command_line.action, Action::kShowHelp);
    EXPECT_EQ(command_line.terminal.language, c.language);
  }
}

// getopt_long keeps its place between calls; each parse starts afresh, also
// after one that stopped in the middle of a cluster of letters.
TEST(CommandLine, EachParseStartsAfresh) {
  EXPECT_EQ(Parse({"-xh"}).action, Action::kRefuse);
  EXPECT_EQ(Parse({"--ascii"}).terminal.glyphs, GlyphSet::kAscii);
  EXPECT_EQ(Parse({"-hx"}).action, Action::kShowHelp);
  EXPECT_EQ(Parse({}).action, Action::kRun);
  EXPECT_EQ(Parse({"-V"}).action, Action::kShowVersion);
}

// "/?" and "-?" ask for help on Windows, where they stand, as --help does;
// elsewhere they are mistakes, as is any operand after "--".
TEST(CommandLine, SlashQuestionMarkAsksForHelpOnWindowsOnly) {
  const struct {
    std::initializer_list<std::string> arguments;
    Action on_windows;
  } cases[] = {
      {{"/?"}, Action::kShowHelp},
      {{"-?"}, Action::kShowHelp},
      {{"--lang=en", "/?"}, Action::kShowHelp},
      {{"/?", "--colors=8"}, Action::kShowHelp},
      {{"--colors=8", "/?"}, Action::kRefuse},
      {{"--", "/?"}, Action::kRefuse},
      {{"/?x"}, Action::kRefuse},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("tulvar" + Joined(c.arguments));
    EXPECT_EQ(Parse(c.arguments, HelpSwitches::kWindows).action, c.on_windows);
    EXPECT_EQ(Parse(c.arguments).action, Action::kRefuse);
  }
  EXPECT_EQ(Parse({"--lang=en", "-?"}, HelpSwitches::kWindows).terminal.language, Language::kEnglish);
}

TEST(CommandLine, HelpIsPlainAsciiWithinEightyColumns) {
  for (const Language language : {Language::kPolish, Language::kEnglish}) {
    SCOPED_TRACE(LanguageIndex(language));
    const std::string_view help = HelpText(language);
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.back(), '\n');
    int line = 1;
    std::size_t width = 0;
    for (const char c : help) {
      if (c == '\n') {
        EXPECT_LE(width, 80U) << "line " << line;
        ++line;
        width = 0;
        continue;
      }
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << "line " << line << " has byte " << int{byte};
      ++width;
    }
  }
}

// Every option, the main screens' keys and every exit status are in the
// help, in either language; the report's answer keys are its language's.
TEST(CommandLine, HelpNamesOptionsKeysAndStatuses) {
  const struct {
    Language language;
    std::vector<const char*> parts;
  } cases[] = {
      {Language::kPolish,
       {"Uzycie: tulvar", "--colors=TRYB", "--lang=JEZYK", "pl (polski", "en (angielski)", "T albo N",
        "kod 232", "TERM nie jest\n         ustawiona, jest pusta lub rowna dumb"}},
      {Language::kEnglish,
       {"Usage: tulvar", "--colors=MODE", "--lang=LANG", "pl (Polish", "en (English)", "Y or N", "code 232",
        "TERM is\n         unset, empty or dumb"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(LanguageIndex(c.language));
    const std::string help(HelpText(c.language));
    for (const char* part : c.parts) EXPECT_NE(help.find(part), std::string::npos) << part;
    for (const char* part :
         {"-h, --help", "-V, --version", "auto", "16", "256", "truecolor", "--ascii", "Enter", "Esc", "F10",
          "\n  0 ", "\n  1 ", "\n  2 ", "\n  255 ", "128+N", "129 ", "SIGHUP", "U+03A6", "man tulvar"}) {
      EXPECT_NE(help.find(part), std::string::npos) << part;
    }
  }
}

TEST(CommandLine, VersionIsTheProgramsNameAndThreeNumbers) {
  const std::string version = VersionText();
  ASSERT_TRUE(version.starts_with("tulvar ")) << version;
  ASSERT_EQ(version.back(), '\n');
  const std::string number = version.substr(7, version.size() - 8);
  int dots = 0;
  for (const char c : number) {
    if (c == '.') {
      ++dots;
    } else {
      EXPECT_TRUE(c >= '0' && c <= '9') << version;
    }
  }
  EXPECT_EQ(dots, 2) << version;
  EXPECT_EQ(number, TULVAR_PROJECT_VERSION);
}

// The pointer after an English complaint asks for the English help.
TEST(CommandLine, HelpPointerIsOneLineNamingHelp) {
  EXPECT_EQ(HelpPointer(Language::kPolish), "Sprobuj: tulvar --help");
  EXPECT_EQ(HelpPointer(Language::kEnglish), "Try: tulvar --lang=en --help");
}

}  // namespace
}  // namespace tulvar
