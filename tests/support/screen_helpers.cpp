/*
 * Turns mismatches on the screen into GoogleTest failures, and tells how a program flow stopped by
 * the exception it threw. The cell checks stop at the first wrong cell and quote its row as text.
 * The two runners take ProgramExit for the end of the program and ScriptExhausted for a key wait
 * the script can't answer; other exceptions pass through to the test.
 */
#include "tests/support/screen_helpers.h"

#include "core/cp437.h"
#include "tests/support/menu_highlight.h"

namespace tulvar::testing {

::testing::AssertionResult CellsAre(const ScreenBuffer& screen, int column, int row, std::string_view utf8,
                                    int foreground, int background) {
  // The screen holds one code page 437 byte per cell, so after this conversion each index is one
  // column, even for a glyph that takes several bytes in UTF-8.
  const std::string expected = Cp437FromUtf8(utf8);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const int at = column + static_cast<int>(i);
    // Checked before the cell is read: three characters from column 79 fill 79 and 80, then fail
    // at 81.
    if (at > ScreenBuffer::kColumns) {
      return ::testing::AssertionFailure() << "text \"" << utf8 << "\" runs past column 80 of row " << row;
    }
    const Cell& cell = screen.At(at, row);
    const auto glyph = static_cast<std::uint8_t>(expected[i]);
    if (cell.glyph != glyph || cell.foreground != foreground || cell.background != background) {
      return ::testing::AssertionFailure()
             << "row " << row << " column " << at << ": expected '" << Utf8FromCp437(expected.substr(i, 1))
             << "' " << foreground << " on " << background << ", found '"
             << Utf8FromCp437(std::string(1, static_cast<char>(cell.glyph))) << "' "
             << static_cast<int>(cell.foreground) << " on " << static_cast<int>(cell.background)
             << "\n  row reads: \"" << RowText(screen, row) << "\"";
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult BlankCells(const ScreenBuffer& screen, int row, int first, int last,
                                      int background) {
  // Both ends are included; with `first` beyond `last` nothing is checked and the result is
  // success.
  for (int column = first; column <= last; ++column) {
    const Cell& cell = screen.At(column, row);
    if (cell.glyph != ' ' || cell.background != background) {
      return ::testing::AssertionFailure()
             << "row " << row << " column " << column << ": expected a blank on " << background << ", found '"
             << Utf8FromCp437(std::string(1, static_cast<char>(cell.glyph))) << "' on "
             << static_cast<int>(cell.background) << "\n  row reads: \"" << RowText(screen, row) << "\"";
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult MenuItemHighlighted(const ScreenBuffer& screen, int item) {
  const int highlighted = HighlightedMenuItem(screen);
  if (highlighted == item) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "item " << item << " is not the one highlighted ("
                                       << (highlighted == 0 ? std::string("none or several are")
                                                            : "item " + std::to_string(highlighted) + " is")
                                       << "); its row reads \"" << RowText(screen, 9 + item, 21, 56) << "\"";
}

int RunToExit(const std::function<void()>& flow) {
  try {
    flow();
  } catch (const ProgramExit& exit) {
    return exit.code;
  } catch (const ScriptExhausted& e) {
    // ADD_FAILURE records the failure without leaving the function, so the caller still needs a
    // value: -1, as there is no exit code.
    ADD_FAILURE() << e.what();
    return -1;
  }
  ADD_FAILURE() << "the flow returned instead of ending the program";
  return -1;
}

void RunToKeyWait(const std::function<void()>& flow) {
  try {
    flow();
  } catch (const ScriptExhausted&) {
    // Running out of keys is the expected end here, while RunToExit counts the same exception as a
    // failure.
    return;
  } catch (const ProgramExit& exit) {
    ADD_FAILURE() << "the program ended with code " << exit.code << " before waiting for a key";
    return;
  }
  ADD_FAILURE() << "the flow returned instead of waiting for a key";
}

}  // namespace tulvar::testing
