/*
 * Compares what a terminal emulator shows with expected cells by turning each shown cell into a
 * code page 437 Cell and asking SameLook. The whole-screen check and the menu check both go
 * through ShowsCell, so they judge glyphs and colours alike.
 */
#include "tests/support/shows_screen.h"

#include <optional>
#include <string_view>

#include "core/cp437.h"
#include "tests/support/menu_highlight.h"

namespace tulvar::testing {
namespace {

// The code page 437 byte of a glyph the emulator shows, if it is one.
std::optional<std::uint8_t> Cp437Glyph(std::string_view utf8) {
  // An empty text has no character to decode, so ShowsCell answers false for it, even against a
  // blank.
  if (utf8.empty()) return std::nullopt;
  std::size_t pos = 0;
  const auto character = DecodeUtf8(utf8, pos);
  // The one character must use up the whole text: a letter followed by a combining mark has no
  // single byte to compare.
  if (!character || pos != utf8.size()) return std::nullopt;
  return Cp437FromUnicode(*character);
}

}  // namespace

bool ShowsCell(const e2e::TermCell& shown, const Cell& cell) {
  const auto glyph = Cp437Glyph(shown.glyph);
  if (!glyph) return false;
  // The terminal's default colour (-1) becomes 255, which no CGA colour is.
  const Cell seen{*glyph, static_cast<std::uint8_t>(shown.foreground),
                  static_cast<std::uint8_t>(shown.background)};
  return SameLook(seen, cell);
}

::testing::AssertionResult ShowsScreen(const e2e::VtermScreen& term, const ScreenBuffer& screen,
                                       const ReadCell& read) {
  return ShowsScreen(term, ExpectedScreen(screen), read);
}

::testing::AssertionResult ShowsScreen(const e2e::VtermScreen& term, const ExpectedScreen& expected,
                                       const ReadCell& read) {
  for (int row = 1; row <= expected.rows(); ++row) {
    for (int column = 1; column <= expected.columns(); ++column) {
      // An expected cell without a value is one the test does not look at, so whatever the
      // terminal shows there passes.
      if (!expected.At(column, row)) continue;
      const Cell& cell = *expected.At(column, row);
      // `read` works on the cell handed to it, and a failure message shows its result rather than
      // what the terminal holds.
      const e2e::TermCell shown = read ? read(term.Cell(column, row)) : term.Cell(column, row);
      if (!ShowsCell(shown, cell)) {
        return ::testing::AssertionFailure()
               << "cell (" << column << ", " << row << ") shows \"" << shown.glyph << "\" "
               << shown.foreground << " on " << shown.background << ", wanted \""
               << Utf8FromCp437(std::string(1, static_cast<char>(cell.glyph))) << "\" "
               << int{cell.foreground} << " on " << int{cell.background};
      }
    }
  }
  return ::testing::AssertionSuccess();
}

int HighlightedMenuItem(const e2e::VtermScreen& screen) {
  return HighlightedMenuItemBy(
      [&](int column, int row, const Cell& bar) { return ShowsCell(screen.Cell(column, row), bar); });
}

}  // namespace tulvar::testing
