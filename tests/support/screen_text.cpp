/*
 * Collects the glyph bytes of a row and converts them to UTF-8 together, leaving colours out.
 */
#include "tests/support/screen_text.h"

#include "core/cp437.h"

namespace tulvar::testing {

std::string Repeat(std::string_view utf8, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += utf8;
  return text;
}

std::string RowText(const ScreenBuffer& screen, int row, int first, int last) {
  std::string bytes;
  for (int column = first; column <= last; ++column) {
    bytes.push_back(static_cast<char>(screen.At(column, row).glyph));
  }
  return Utf8FromCp437(bytes);
}

bool FindReportWaits(const ScreenBuffer& screen) {
  // Columns 19 to 63 are 45 cells, so the blanks that pad each question are part of the match.
  const std::string question = RowText(screen, 17, 19, 63);
  return question == " Czy skasowac tego plemnika (T/N) ?          " ||
         question == " Delete this sperm (Y/N) ?                   ";
}

}  // namespace tulvar::testing
