/*
 * Holds the complete --help texts of the Windows edition, one per language, and hands out the one
 * asked for. Both are string literals fixed at compile time, and a compile-time check refuses to
 * build them if a line is too wide, holds a character that is not plain ASCII, or the last line is
 * unfinished. A table in language order then leads from a Language to its text. The lookup
 * function has the signature that FrontEndWays::help_text takes, so it can stand in for the
 * default HelpText.
 */
#include "app/windows_help.h"

#include <array>
#include <cstddef>

namespace tulvar {
namespace {

// 79 columns at most: a line of 80 fills the console's row, and the
// console then puts the cursor on the next row before the line end moves
// it once more, which leaves an empty row after it.
constexpr std::string_view kPolishHelp =
    "Uzycie: tulvar [OPCJA]...\n"
    "Tulvar, Program AntyKoncepcyjny: udaje skaner wirusow w pamieci i na dysku,\n"
    "a poluje na plemniki. Wszystko, co znajdzie, wymysla na poczekaniu: niczego\n"
    "nie czyta, nie zmienia ani nie kasuje.\n"
    "\n"
    "Uruchomienie:\n"
    "  W oknie konsoli co najmniej 80x25 znakow: w Wierszu polecenia (cmd)\n"
    "  wpisz tulvar, w PowerShell (takze w Windows Terminal) wpisz .\\tulvar.exe\n"
    "  Po dwukliku w Eksploratorze program dostaje okno dla siebie i na koniec\n"
    "  czeka na klawisz, zeby dalo sie przeczytac pozegnanie.\n"
    "\n"
    "Opcje:\n"
    "  -h, --help, /?, -?   pokazuje te pomoc i konczy\n"
    "  -V, --version        pokazuje wersje programu i konczy\n"
    "      --colors=TRYB    kolory w konsoli Windows 10 (1809 i nowszych) i w\n"
    "                       Windows Terminal: truecolor (24 bity, domyslnie, tak\n"
    "                       samo auto), 256 albo 16; starsza konsola zawsze\n"
    "                       pokazuje swoje 16 kolorow\n"
    "      --ascii          ramki i paski ze znakow ASCII\n"
    "      --lang=JEZYK     jezyk programu: pl (domyslnie) albo en\n"
    "\n"
    "Klawisze:\n"
    "  menu                 strzalki (albo H i P) wybieraja, Enter otwiera,\n"
    "                       F10 (albo D) notatki autorow, Esc konczy program\n"
    "  poszukiwania         Esc przerywa i konczy program\n"
    "  znaleziony plemnik   T albo N odpowiada na pytanie, Esc konczy program\n"
    "  opisy plemnikow      strzalki wybieraja, Enter pokazuje opis, Esc do menu\n"
    "  koniec poszukiwan    dowolny klawisz do menu, kod 232 konczy program\n"
    "  pozostale ekrany     dowolny klawisz wraca do menu\n"
    "  Ctrl+C, Ctrl+Break   przerywaja program w kazdej chwili, takze w pauzie\n"
    "  zamkniecie okna      konczy program tak samo jak Ctrl+C\n"
    "  Kod 232 to znak Fi (U+03A6): wklej go albo, trzymajac Alt, wpisz 232 na\n"
    "  klawiaturze numerycznej. Klikniecie w okno (Szybka edycja) wstrzymuje\n"
    "  program, az zaznaczenie sie skonczy (Esc albo prawy przycisk myszy).\n"
    "\n"
    "Kody wyjscia (w cmd: echo %ERRORLEVEL%, w PowerShell: $LASTEXITCODE):\n"
    "  0      zwykle zakonczenie: Esc albo kod 232\n"
    "  1      brak konsoli: program uruchomiony bez okna konsoli albo\n"
    "         z przekierowanym wejsciem lub wyjsciem (<, >, |)\n"
    "  2      zla opcja, zla wartosc albo zbedny argument\n"
    "  255    przerwanie: Ctrl+C, Ctrl+Break albo zamkniete okno\n"
    "\n"
    "Wiecej: README.txt obok tulvar.exe.\n";

// Same sections in the same order as the Polish text, so a changed option, key or exit status has
// to be edited in both. The /? and -? listed here are accepted by ParseCommandLine only with
// HelpSwitches::kWindows; with kUnix they are refused as mistakes. The percent signs stand single
// because PrintOnStdout writes help with fwrite, not as a format string.
constexpr std::string_view kEnglishHelp =
    "Usage: tulvar [OPTION]...\n"
    "Tulvar, the Anti-Conception Program: it poses as a scanner for viruses in\n"
    "memory and on disk, and hunts sperm cells instead. Whatever it finds it makes\n"
    "up on the spot: it reads, changes and deletes nothing.\n"
    "\n"
    "Starting it:\n"
    "  In a console window of at least 80x25 characters: in Command Prompt\n"
    "  (cmd) type tulvar, in PowerShell (Windows Terminal too) type .\\tulvar.exe\n"
    "  Started by a double-click in Explorer it gets a window of its own, and\n"
    "  at the end it waits for a key, so that its farewell can be read.\n"
    "\n"
    "Options:\n"
    "  -h, --help, /?, -?   shows this help and ends\n"
    "  -V, --version        shows the program's version and ends\n"
    "      --colors=MODE    colours in the console of Windows 10 (1809 and later)\n"
    "                       and in Windows Terminal: truecolor (24 bits, the\n"
    "                       default, auto likewise), 256 or 16; an older console\n"
    "                       always shows its own 16 colours\n"
    "      --ascii          frames and bars in ASCII characters\n"
    "      --lang=LANGUAGE  the program's language: pl (the default) or en\n"
    "\n"
    "Keys:\n"
    "  the menu             the arrows (or H and P) choose, Enter opens,\n"
    "                       F10 (or D) the authors' notes, Esc ends the program\n"
    "  the scan             Esc stops it and ends the program\n"
    "  a find report        Y or N answers the question, Esc ends the program\n"
    "  the catalogue        the arrows choose, Enter shows one, Esc to the menu\n"
    "  the scan's end       any key to the menu, code 232 ends the program\n"
    "  the other screens    any key goes back to the menu\n"
    "  Ctrl+C, Ctrl+Break   break off the program at any moment, in a pause too\n"
    "  closing the window   ends the program just as Ctrl+C does\n"
    "  Code 232 is the character Phi (U+03A6): paste it, or hold Alt and type\n"
    "  232 on the numeric keypad. A click in the window (Quick Edit) holds the\n"
    "  program until the selection ends (Esc or the right mouse button).\n"
    "\n"
    "Exit statuses (in cmd: echo %ERRORLEVEL%, in PowerShell: $LASTEXITCODE):\n"
    "  0      an ordinary ending: Esc or code 232\n"
    "  1      no console: started without a console window, or with its\n"
    "         input or output redirected (<, >, |)\n"
    "  2      a bad option, a bad value or an argument too many\n"
    "  255    a break: Ctrl+C, Ctrl+Break or the window closed\n"
    "\n"
    "More: README.txt beside tulvar.exe.\n";

// Every line ASCII and at most 79 columns, and the text ends in a line end.
consteval bool FitsTheConsole(std::string_view text) {
  // Columns used so far on the current line; the check sees the characters after escapes are
  // resolved, so the "\\" in the source counts as one column.
  std::size_t width = 0;
  for (const char c : text) {
    // Tested first because a line end is itself below ' ' and would otherwise be refused as a
    // control character.
    if (c == '\n') {
      width = 0;
    } else if (static_cast<unsigned char>(c) >= 0x80 || c < ' ' || ++width > 79) {
      // Reached for a byte outside ASCII, for a control character such as a tab or '\r', or for a
      // line too wide. The width grows only inside the last test: the 79th character makes it 79
      // and passes, the 80th makes it 80 and fails.
      return false;
    }
  }
  // The loop accepts a last line without its end, so that is checked here; an empty text fails
  // too. PrintOnStdout adds no line end of its own.
  return text.ends_with('\n');
}
// Runs in the compiler, so an edit that breaks either text stops the build. A further language's
// text has to be added to this condition by hand.
static_assert(FitsTheConsole(kPolishHelp) && FitsTheConsole(kEnglishHelp));

// The order must match what LanguageIndex gives: Polish first, then English. If kLanguageCount
// grew without a text being added here, the new entry would be an empty view and still compile.
constexpr std::array<std::string_view, kLanguageCount> kHelp = {kPolishHelp, kEnglishHelp};

}  // namespace

// The view points into a string literal, so it stays valid for the whole run and the caller frees
// nothing. The index is not range-checked, so `language` must be one of the languages the table
// covers.
std::string_view WindowsHelpText(Language language) { return kHelp[LanguageIndex(language)]; }

}  // namespace tulvar
