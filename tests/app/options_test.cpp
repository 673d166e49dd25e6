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
  // The pointers in argv point into the strings of `words`, so `words` has to be complete before
  // the first one is taken: a later insertion could move the strings and leave the pointers
  // dangling.
  std::vector<std::string> words = {"tulvar"};
  words.insert(words.end(), arguments);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  // A null pointer closes argv as main() gets it, but the count passed on leaves it out: Parse({})
  // gives a count of 1 and an argv of "tulvar" and null.
  argv.push_back(nullptr);
  return ParseCommandLine(static_cast<int>(words.size()), argv.data(), help_switches);
}

// Puts a space before each argument, so that "tulvar" + Joined(...) reads as the command line
// typed, and an empty list gives plain "tulvar".
std::string Joined(std::initializer_list<std::string> arguments) {
  std::string joined;
  for (const std::string& argument : arguments) joined += " " + argument;
  return joined;
}

// An empty optional means that the command line forces nothing. "--colors=auto" gives the same
// empty value as no option at all, and so takes back an earlier "--colors=16".
TEST(CommandLine, OptionsThatRunTheProgram) {
  const struct {
    std::initializer_list<std::string> arguments;
    std::optional<ColourMode> colours;
    std::optional<GlyphSet> glyphs;
    // Rows that leave the language out expect Polish, the language without --lang.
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
    // A command line that runs the program carries no complaint; a refused one carries the text
    // that MistakesAreNamedInOneLine compares.
    EXPECT_EQ(command_line.complaint, "");
  }
}

// Options are read from left to right, and help or version ends the reading: in "--help --bogus
// extra" the unknown option is never reached, while "--bogus --help" is refused in the test of
// mistakes below. An operand does not end the reading, so "extra --help" still shows the help.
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
  // The first mistake among the options is reported before any operand: "scan --bogus" names
  // '--bogus' although "scan" stands first. After "--" nothing is an option, so "--help" there is
  // a superfluous operand. Control characters come out as '?', which keeps the complaint on one
  // line and keeps escape sequences off the terminal: "two\nlines" is named as 'two?lines'. A
  // shortened option is named in full, so "--vers=1" complains about '--version'.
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

// getopt_long keeps its place between calls; each parse starts afresh, also
// after one that stopped in the middle of a cluster of letters.
TEST(CommandLine, EachParseStartsAfresh) {
  // The order of these calls is the test. "-xh" is refused at x with h still unread, and "-hx"
  // ends at h with x unread; a place kept from either would show up in the parse that follows it.
  EXPECT_EQ(Parse({"-xh"}).action, Action::kRefuse);
  EXPECT_EQ(Parse({"--ascii"}).terminal.glyphs, GlyphSet::kAscii);
  EXPECT_EQ(Parse({"-hx"}).action, Action::kShowHelp);
  EXPECT_EQ(Parse({}).action, Action::kRun);
  EXPECT_EQ(Parse({"-V"}).action, Action::kShowVersion);
}

// "/?" and "-?" ask for help on Windows, where they stand, as --help does;
// elsewhere they are mistakes, as is any operand after "--".
TEST(CommandLine, SlashQuestionMarkAsksForHelpOnWindowsOnly) {
  // The column holds what Windows expects; with the Unix switches all these rows are refused. The
  // two rows with "--colors=8", itself a mistake, show that order decides on Windows: "/?" before
  // it gives help, after it comes too late.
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
  // A --lang read before the help switch still counts, so the help can be shown in that language.
  EXPECT_EQ(Parse({"--lang=en", "-?"}, HelpSwitches::kWindows).terminal.language, Language::kEnglish);
}

TEST(CommandLine, HelpIsPlainAsciiWithinEightyColumns) {
  const std::string_view help = HelpText();
  // The ASSERT has to come first, because back() on an empty text is undefined.
  ASSERT_FALSE(help.empty());
  EXPECT_EQ(help.back(), '\n');
  int line = 1;
  std::size_t width = 0;
  for (const char c : help) {
    // A line's width is checked when its newline is met, so the last line is measured only because
    // the text ends with one, as expected above. Exactly 80 characters pass.
    if (c == '\n') {
      EXPECT_LE(width, 80U) << "line " << line;
      ++line;
      width = 0;
      continue;
    }
    // Where char is signed, a byte above 127 would be negative; as unsigned char it compares and
    // prints as its real value. Tabs, carriage returns and escapes fail the range too.
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << "line " << line << " has byte " << int{byte};
    ++width;
  }
}

// Every option, the main screens' keys and every exit status are in the help.
TEST(CommandLine, HelpNamesOptionsKeysAndStatuses) {
  // The statuses are looked for with their line start and indent, since a bare "0" would also be
  // found inside "F10". The last part contains a line break and its indent, so wrapping that
  // paragraph of the help differently fails the test.
  const std::string help(HelpText());
  for (const char* part : {"Uzycie: tulvar",
                           "-h, --help",
                           "-V, --version",
                           "--colors=TRYB",
                           "auto",
                           "16",
                           "256",
                           "truecolor",
                           "--ascii",
                           "Enter",
                           "Esc",
                           "F10",
                           "T albo N",
                           "kod 232",
                           "\n  0 ",
                           "\n  1 ",
                           "\n  2 ",
                           "\n  255 ",
                           "128+N",
                           "TERM nie jest\n         ustawiona, jest pusta lub rowna dumb"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
}

TEST(CommandLine, VersionIsTheProgramsNameAndThreeNumbers) {
  const std::string version = VersionText();
  ASSERT_TRUE(version.starts_with("tulvar ")) << version;
  ASSERT_EQ(version.back(), '\n');
  // "tulvar " takes 7 characters and the newline 1, hence size() - 8: from "tulvar 1.2.3\n", 13
  // characters long, the 5 characters "1.2.3" are left.
  const std::string number = version.substr(7, version.size() - 8);
  int dots = 0;
  for (const char c : number) {
    if (c == '.') {
      ++dots;
    } else {
      EXPECT_TRUE(c >= '0' && c <= '9') << version;
    }
  }
  // Digits and two dots alone would also let ".." through; the comparison with the build's own
  // version below rules that out.
  EXPECT_EQ(dots, 2) << version;
  EXPECT_EQ(number, TULVAR_PROJECT_VERSION);
}

TEST(CommandLine, HelpPointerIsOneLineNamingHelp) {
  EXPECT_NE(kHelpPointer.find("tulvar --help"), std::string_view::npos);
  // The pointer holds no newline, not even at its end, so whoever prints it has to add the line
  // end.
  EXPECT_EQ(kHelpPointer.find('\n'), std::string_view::npos);
}

}  // namespace
}  // namespace tulvar
