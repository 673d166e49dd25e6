// The renderer: what it sends, checked by feeding the bytes to a real
// terminal emulator and comparing every cell, and how little it sends when
// little has changed.
#include "terminal/renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "core/cp437.h"
#include "flow/program.h"
#include "furniture/furniture.h"
#include "screens/main_menu.h"
#include "tests/support/screen_helpers.h"
#include "tests/support/shown_bytes.h"
#include "tests/support/shows_screen.h"
#include "tests/support/test_console.h"
#include "tests/support/vterm_screen.h"
#include "tests/terminal/test_screens.h"

namespace tulvar {
namespace {

using e2e::VtermScreen;
using testing::Busy;
using testing::Plain;
using testing::ShowsScreen;

// The start-up bytes and the first frame, in that order.
std::string FirstFrame(Renderer& renderer, const ScreenBuffer& screen) {
  std::string bytes = renderer.Begin();
  bytes += renderer.Frame(screen);
  return bytes;
}

// The program hides the cursor at start-up; so do these screens.
ScreenBuffer MenuFrame() {
  testing::TestConsole console;
  console.SetCursorShape(16, 0);
  DrawMenuFrame(console, Language::kPolish);
  return console.screen();
}

TEST(Renderer, FirstFrameClearsAndPaintsEveryCell) {
  const ScreenBuffer screen = MenuFrame();
  VtermScreen term(80, 25);
  term.Feed("leftover text from the shell\r\n$ ");
  Renderer renderer(ColourMode::kXterm256, GlyphSet::kUtf8);
  const std::string bytes = FirstFrame(renderer, screen);
  term.Feed(bytes);
  EXPECT_TRUE(ShowsScreen(term, screen));
  EXPECT_NE(bytes.find("\x1b[?7l"), std::string::npos) << "autowrap stays on";
  EXPECT_NE(bytes.find("\x1b[2J"), std::string::npos);
  EXPECT_TRUE(renderer.last_frame().full_repaint);
  EXPECT_EQ(renderer.last_frame().cells, 80 * 25);
  EXPECT_FALSE(term.alternate_screen_used());
}

TEST(Renderer, UnchangedFrameSendsNothing) {
  const ScreenBuffer screen = MenuFrame();
  Renderer renderer(ColourMode::kXterm256, GlyphSet::kUtf8);
  renderer.Frame(screen);
  EXPECT_EQ(renderer.Frame(screen), "");
  EXPECT_EQ(renderer.last_frame().bytes, 0U);
  EXPECT_EQ(renderer.last_frame().cells, 0);
  EXPECT_FALSE(renderer.last_frame().full_repaint);
}

TEST(Renderer, OneChangedCellSendsAMoveAndTheGlyph) {
  ScreenBuffer screen = Plain();
  Renderer renderer(ColourMode::kXterm256, GlyphSet::kUtf8);
  renderer.Frame(screen);
  screen.MoveCursor(10, 5);
  screen.PutChar('X');
  EXPECT_EQ(renderer.Frame(screen), "\x1b[5;10HX");
  EXPECT_EQ(renderer.last_frame().cells, 1);
  EXPECT_EQ(renderer.last_frame().cursor_moves, 1);
  EXPECT_EQ(renderer.last_frame().colour_changes, 0);
}

TEST(Renderer, OneChangedCellInNewColoursAddsOneSgr) {
  ScreenBuffer screen = MenuFrame();
  VtermScreen term(80, 25);
  Renderer renderer(ColourMode::kXterm256, GlyphSet::kUtf8);
  term.Feed(FirstFrame(renderer, screen));
  screen.SetForeground(kYellow);
  screen.SetBackground(kBlue);
  screen.MoveCursor(40, 12);
  screen.PutText("░"_cp437);
  const std::string bytes = renderer.Frame(screen);
  EXPECT_EQ(bytes, "\x1b[12;40H\x1b[38;5;227;48;5;19m░");
  term.Feed(bytes);
  EXPECT_TRUE(ShowsScreen(term, screen));
}

TEST(Renderer, TextInOneColourSendsOneMoveAndOneSgr) {
  ScreenBuffer screen = Plain();
  Renderer renderer(ColourMode::kTrueColour, GlyphSet::kUtf8);
  renderer.Frame(screen);
  screen.SetForeground(kLightRed);
  screen.MoveCursor(3, 24);
  screen.PutText("PLEMNIKI PRECZ!");
  const std::string bytes = renderer.Frame(screen);
  EXPECT_EQ(renderer.last_frame().cursor_moves, 1);
  EXPECT_EQ(renderer.last_frame().colour_changes, 1);
  // The space in the text keeps the colours: no move, no change around it.
  EXPECT_EQ(bytes, "\x1b[24;3H\x1b[38;2;255;85;85mPLEMNIKI PRECZ!");
}

// The scan's bar cell is right where the last step left the cursor: the
// frame starts there, and reaches the step line from it.
TEST(Renderer, FrameStartsFromTheRunNearestTheCursor) {
  ScreenBuffer screen = Plain();
  Renderer renderer(ColourMode::kXterm256, GlyphSet::kUtf8);
  VtermScreen term(80, 25);
  term.Feed(FirstFrame(renderer, screen));
  screen.MoveCursor(10, 22);
  screen.PutChar('a');
  term.Feed(renderer.Frame(screen));
  screen.MoveCursor(5, 21);
  screen.PutChar('c');
  screen.MoveCursor(11, 22);
  screen.PutChar('b');
  const std::string bytes = renderer.Frame(screen);
  EXPECT_EQ(bytes, "b\x1b[21;5Hc");
  term.Feed(bytes);
  EXPECT_TRUE(ShowsScreen(term, screen));
}

// The check the tests above rely on sees a wrong glyph, foreground or
// background, and takes a blank for a blank.
TEST(Renderer, ShowsScreenSeesAWrongCell) {
  const struct {
    const char* label;
    const char* fed;  // at (5, 3) after the screen is drawn
    bool shows;
  } cases[] = {
      {"nothing", "", true},
      {"a space in another foreground", "\x1b[3;5H\x1b[33m ", true},
      {"a no-break space", "\x1b[3;5H\xC2\xA0", true},
      {"a glyph", "\x1b[3;5HZ", false},
      {"another background", "\x1b[3;5H\x1b[41m ", false},
      {"the default background", "\x1b[3;5H\x1b[49m ", false},
      {"a glyph in another foreground", "\x1b[25;1H\x1b[33mT", false},
  };
  const ScreenBuffer screen = Plain();
  for (const auto& c : cases) {
    VtermScreen term(80, 25);
    Renderer renderer(ColourMode::kAnsi16, GlyphSet::kUtf8);
    term.Feed(FirstFrame(renderer, screen));
    term.Feed(c.fed);
    EXPECT_EQ(static_cast<bool>(ShowsScreen(term, screen)), c.shows) << c.label;
  }
}

// Byte 255, code page 437's no-break space, is a blank: written over
// blanks it sends nothing, and over other cells it is erased.
TEST(Renderer, NoBreakSpacesAreBlanks) {
  ScreenBuffer screen = Plain();
  Renderer renderer(ColourMode::kXterm256, GlyphSet::kUtf8, BackColourErase::kYes);
  VtermScreen term(80, 25);
  term.Feed(FirstFrame(renderer, screen));
  screen.MoveCursor(1, 10);
  screen.PutText(std::string(30, static_cast<char>(kNoBreakSpace)));
  EXPECT_EQ(renderer.Frame(screen), "");
  screen.MoveCursor(1, 25);
  screen.PutText(std::string(6, static_cast<char>(kNoBreakSpace)));
  const std::string bytes = renderer.Frame(screen);
  EXPECT_EQ(renderer.last_frame().erasures, 1) << bytes;
  term.Feed(bytes);
  EXPECT_TRUE(ShowsScreen(term, screen));
  EXPECT_EQ(term.RowText(25, 1, 6), "      ");
}

// The terminal's autowrap is never needed: even with it left on, a frame
// with cells in column 80 lands exactly and never scrolls.
TEST(Renderer, ColumnEightyIsFollowedByAnExplicitMove) {
  ScreenBuffer screen = Plain();
  Renderer renderer(ColourMode::kAnsi16, GlyphSet::kUtf8);
  VtermScreen term(80, 25);
  term.Feed(renderer.Frame(screen));  // no Begin: the emulator keeps autowrap on
  for (const int row : {3, 4, 24}) {
    screen.MoveCursor(80, row);
    screen.PutText("#*");  // the star lands in column 1 of the next row
  }
  const std::string bytes = renderer.Frame(screen);
  EXPECT_NE(bytes.find("#\x1b[4H*"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("#\x1b[5H*"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("#\x1b[25H*"), std::string::npos) << bytes;
  term.Feed(bytes);
  EXPECT_TRUE(ShowsScreen(term, screen));
}

TEST(Renderer, FullRepaintAfterAResizeRestoresEveryCell) {
  const ScreenBuffer screen = MenuFrame();
  VtermScreen term(80, 25);
  Renderer renderer(ColourMode::kXterm256, GlyphSet::kUtf8);
  term.Feed(FirstFrame(renderer, screen));
  // The window shrinks, its content is lost or reflowed, and grows back.
  term.Resize(72, 20);
  renderer.Resize(72, 20);
  EXPECT_FALSE(renderer.Fits());
  term.Feed(renderer.Notice());
  term.Resize(80, 25);
  term.Feed("\x1b[3;5Hjunk the terminal left");
  renderer.Resize(80, 25);
  EXPECT_TRUE(renderer.Fits());
  term.Feed(renderer.Frame(screen));
  EXPECT_TRUE(renderer.last_frame().full_repaint);
  EXPECT_TRUE(ShowsScreen(term, screen));
}

// A clear makes tmux (by default) and some terminals push the whole screen
// into their scroll-back: ED 2, or ED from the first cell.
::testing::AssertionResult ClearsNothing(const std::string& bytes) {
  for (const char* clear : {"\x1b[2J", "\x1b[3J", "\x1b[H\x1b[J", "\x1b[H\x1b[0J"}) {
    if (bytes.find(clear) != std::string::npos) {
      return ::testing::AssertionFailure() << "sends a clear: " << testing::ShownBytes(bytes);
    }
  }
  return ::testing::AssertionSuccess();
}

// Only the first frame clears; every later full repaint (Ctrl-L, a resize,
// a resume) writes each cell again over whatever the terminal shows, and
// erases what lies beyond the screen on a larger terminal.
TEST(Renderer, LaterRepaintsRewriteTheRowsWithoutAClear) {
  const struct {
    const char* label;
    int columns;  // the terminal's size once the repaint is asked for
    int rows;
    std::function<std::string(Renderer&)> ask;  // what asks for the repaint, its bytes
  } cases[] = {
      {"Ctrl-L", 80, 25,
       [](Renderer& r) {
         r.RepaintAll();
         return std::string();
       }},
      {"Ctrl-L on a larger terminal", 100, 30,
       [](Renderer& r) {
         r.RepaintAll();
         return std::string();
       }},
      {"a resize", 100, 30,
       [](Renderer& r) {
         r.Resize(100, 30);
         return std::string();
       }},
      {"a resume", 100, 30, [](Renderer& r) { return r.Begin(); }},
      {"a resume on 80 x 25", 80, 25, [](Renderer& r) { return r.Begin(); }},
  };
  for (const BackColourErase erase : {BackColourErase::kNo, BackColourErase::kYes}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.label) + (erase == BackColourErase::kNo ? ", writing blanks" : ", erasing"));
      const ScreenBuffer screen = MenuFrame();
      const bool resized = c.columns != 80 && std::string(c.label) == "a resize";
      VtermScreen term(resized ? 80 : c.columns, resized ? 25 : c.rows);
      Renderer renderer(ColourMode::kXterm256, GlyphSet::kUtf8, erase);
      if (!resized) renderer.Resize(c.columns, c.rows);
      term.Feed(FirstFrame(renderer, screen));
      if (resized) term.Resize(c.columns, c.rows);
      // Another program writes over the screen and around it.
      term.Feed("\x1b[0m\x1b[5;3Hjunk\x1b[1;1H#\x1b[25;80H#");
      if (c.columns > 80) term.Feed("\x1b[5;90Hjunk\x1b[28;10Hjunk");
      std::string bytes = c.ask(renderer);
      bytes += renderer.Frame(screen);
      term.Feed(bytes);
      EXPECT_TRUE(renderer.last_frame().full_repaint);
      EXPECT_TRUE(ClearsNothing(bytes));
      EXPECT_TRUE(ShowsScreen(term, screen));
      const std::string blank_right(static_cast<std::size_t>(c.columns - 80), ' ');
      for (int row = 1; row <= 25 && c.columns > 80; ++row)
        EXPECT_EQ(term.RowText(row, 81), blank_right) << row;
      for (int row = 26; row <= c.rows; ++row) {
        EXPECT_EQ(term.RowText(row), std::string(static_cast<std::size_t>(c.columns), ' ')) << row;
        EXPECT_EQ(term.Cell(10, row).background, e2e::kDefaultColour) << "the default colours there";
      }
    }
  }
}

// In the language the renderer is given, Polish unless told.
TEST(Renderer, NoticeNamesTheSizeNeededAndTheSizeNow) {
  const struct {
    int columns;
    int rows;
    const char* row1;
    Language language = Language::kPolish;
  } cases[] = {
      {72, 20, "Powieksz okno do 80x25 (teraz 72x20)"},
      {100, 24, "Powieksz okno do 80x25 (teraz 100x24)"},
      {20, 10, "Powieksz okno do 80x"},
      {72, 20, "Enlarge the window to 80x25 (now 72x20)", Language::kEnglish},
      {25, 10, "Enlarge the window to 80x2", Language::kEnglish},
  };
  for (const auto& c : cases) {
    Renderer renderer(ColourMode::kXterm256, GlyphSet::kUtf8, BackColourErase::kNo, c.language);
    VtermScreen term(c.columns, c.rows);
    term.Feed("\x1b[2;1Hold screen\x1b[1;1Hold row one, longer than the notice itself");
    renderer.Resize(c.columns, c.rows);
    const std::string bytes = renderer.Notice();
    EXPECT_TRUE(ClearsNothing(bytes));
    term.Feed(bytes);
    std::string expected = c.row1;
    expected.resize(static_cast<std::size_t>(c.columns), ' ');
    EXPECT_EQ(term.RowText(1), expected);
    EXPECT_EQ(term.RowText(2), std::string(static_cast<std::size_t>(c.columns), ' '));
  }
}

TEST(Renderer, FrameOnASmallTerminalDrawsWhatFits) {
  const ScreenBuffer screen = MenuFrame();
  Renderer renderer(ColourMode::kXterm256, GlyphSet::kUtf8);
  renderer.Resize(60, 20);
  VtermScreen term(60, 20);
  term.Feed(FirstFrame(renderer, screen));
  for (int row = 1; row <= 20; ++row) {
    std::string expected;
    for (int column = 1; column <= 60; ++column) {
      expected += Utf8FromCp437(std::string(1, static_cast<char>(screen.At(column, row).glyph)));
    }
    EXPECT_EQ(term.RowText(row), expected) << "row " << row;
  }
  // What did not fit was never shown: the next frame paints everything.
  renderer.Resize(80, 25);
  renderer.Frame(screen);
  EXPECT_TRUE(renderer.last_frame().full_repaint);
}

TEST(Renderer, CursorShownAtTheOutputPositionOnlyForAVisibleShape) {
  ScreenBuffer screen = Plain();
  Renderer renderer(ColourMode::kXterm256, GlyphSet::kUtf8);
  VtermScreen term(80, 25);
  screen.SetCursorShape(16, 0);
  term.Feed(FirstFrame(renderer, screen));
  EXPECT_FALSE(term.cursor_visible());

  screen.MoveCursor(1, 1);
  screen.PutText("Uzywaj");
  screen.NewLine();
  screen.SetCursorShape(1, 5);
  const std::string bytes = renderer.Frame(screen);
  term.Feed(bytes);
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_EQ(term.cursor_column(), 1);
  EXPECT_EQ(term.cursor_row(), 2);
  // The terminal's own cursor style is never touched (no DECSCUSR).
  EXPECT_FALSE(std::regex_search(bytes, std::regex("\x1b\\[[0-9]* q")));
  EXPECT_EQ(bytes.rfind("\x1b[?25h"), bytes.size() - 6) << "shown once the frame is drawn";
}

TEST(Renderer, EndGivesTheTerminalBackAtTheOutputPosition) {
  ScreenBuffer screen = MenuFrame();
  screen.SetCursorShape(16, 0);
  screen.MoveCursor(78, 24);
  Renderer renderer(ColourMode::kXterm256, GlyphSet::kUtf8);
  VtermScreen term(80, 25);
  term.Feed(FirstFrame(renderer, screen));
  const std::string bytes = renderer.End(screen);
  term.Feed(bytes);
  EXPECT_NE(bytes.find("\x1b[0m"), std::string::npos);
  EXPECT_NE(bytes.find("\x1b[?7h"), std::string::npos);
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_EQ(term.cursor_column(), 78);
  EXPECT_EQ(term.cursor_row(), 24);
  EXPECT_TRUE(ShowsScreen(term, screen)) << "the last screen stays";
}

// All sixteen foregrounds on all eight backgrounds, in each colour mode.
TEST(Renderer, ColourModesShowEveryCgaColour) {
  ScreenBuffer screen = Plain();
  for (int background = 0; background < 8; ++background) {
    screen.MoveCursor(1, background + 1);
    screen.SetBackground(background);
    for (int foreground = 0; foreground < 16; ++foreground) {
      screen.SetForeground(foreground);
      screen.PutText("▓"_cp437);
    }
  }
  const std::uint32_t cga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  const auto value = [](const e2e::TermRgb& rgb) {
    return static_cast<std::uint32_t>(rgb.red << 16 | rgb.green << 8 | rgb.blue);
  };
  for (const ColourMode mode : {ColourMode::kTrueColour, ColourMode::kXterm256, ColourMode::kAnsi16}) {
    Renderer renderer(mode, GlyphSet::kUtf8);
    VtermScreen term(80, 25);
    term.Feed(FirstFrame(renderer, screen));
    ASSERT_TRUE(ShowsScreen(term, screen)) << "mode " << static_cast<int>(mode);
    for (int background = 0; background < 8; ++background) {
      for (int foreground = 0; foreground < 16; ++foreground) {
        const e2e::TermCell cell = term.Cell(foreground + 1, background + 1);
        switch (mode) {
          case ColourMode::kTrueColour:
            EXPECT_EQ(cell.foreground_index, -1);
            EXPECT_EQ(value(cell.foreground_rgb), cga[foreground]) << foreground;
            EXPECT_EQ(value(cell.background_rgb), cga[background]) << background;
            break;
          case ColourMode::kXterm256:
            EXPECT_GE(cell.foreground_index, 16) << "the terminal's own sixteen are left alone";
            EXPECT_GE(cell.background_index, 16);
            break;
          case ColourMode::kAnsi16:
            EXPECT_LT(cell.foreground_index, 16);
            EXPECT_LT(cell.background_index, 8) << "backgrounds only 0-7";
            break;
        }
      }
    }
  }
}

TEST(Renderer, AsciiGlyphSetSendsStandIns) {
  ScreenBuffer screen = Plain();
  screen.MoveCursor(1, 1);
  screen.PutText("░▒▓█│║─═·Φ"_cp437);
  Renderer renderer(ColourMode::kAnsi16, GlyphSet::kAscii);
  const std::string bytes = renderer.Frame(screen);
  for (const char byte : bytes) EXPECT_LT(static_cast<unsigned char>(byte), 0x80);
  VtermScreen term(80, 25);
  term.Feed(bytes);
  EXPECT_EQ(term.RowText(1, 1, 10), ".:##|#-=.F");
}

// On a terminal without colours, the ASCII stand-ins alone show which menu
// item is highlighted: its right edge ║ stands in as '#', the others' │ as
// '|'. The glyphs are read back from the terminal, colours aside.
TEST(Renderer, AsciiMenuShowsTheHighlightByItsGlyph) {
  for (int item = 1; item <= 4; ++item) {
    SCOPED_TRACE("item " + std::to_string(item) + " highlighted");
    testing::TestConsole console;
    KeyCode LastKey = 0;
    for (int down = 1; down < item; ++down) console.QueueKeys({kKeyExtended, 80});
    testing::RunToKeyWait([&] { SelectMenuItem(console, LastKey, Language::kPolish); });
    ASSERT_TRUE(testing::MenuItemHighlighted(console.screen(), item));
    Renderer renderer(ColourMode::kAnsi16, GlyphSet::kAscii);
    VtermScreen term(80, 25);
    term.Feed(FirstFrame(renderer, console.screen()));
    for (int row = 10; row <= 13; ++row) {
      const std::string right_edge = term.RowText(row, 56, 56);
      EXPECT_EQ(right_edge, row - 9 == item ? "#" : "|") << "row " << row << ": " << term.RowText(row);
    }
  }
}

TEST(Renderer, CountsEveryByte) {
  ScreenBuffer screen = MenuFrame();
  Renderer renderer(ColourMode::kXterm256, GlyphSet::kUtf8);
  std::size_t sent = renderer.Begin().size();
  const std::string first = renderer.Frame(screen);  // after Begin
  EXPECT_EQ(renderer.last_frame().bytes, first.size());
  sent += first.size();
  screen.MoveCursor(5, 5);
  screen.PutText("abc");
  sent += renderer.Frame(screen).size();
  sent += renderer.End(screen).size();
  EXPECT_EQ(renderer.total_bytes(), sent);
}

TEST(Renderer, EraseOnlyWhereTheTerminalErasesInTheBackgroundColour) {
  const struct {
    const char* term;
    BackColourErase erase;
  } cases[] = {
      {"xterm", BackColourErase::kYes},
      {"xterm-256color", BackColourErase::kYes},
      {"xterm-kitty", BackColourErase::kYes},
      {"vte-256color", BackColourErase::kYes},
      {"konsole-256color", BackColourErase::kYes},
      {"alacritty", BackColourErase::kYes},
      {"rxvt-unicode-256color", BackColourErase::kYes},
      {"putty-256color", BackColourErase::kYes},
      {"linux", BackColourErase::kYes},
      {"screen", BackColourErase::kNo},
      {"screen-256color", BackColourErase::kNo},
      {"tmux-256color", BackColourErase::kNo},
      {"vt100", BackColourErase::kNo},
      {"ansi", BackColourErase::kNo},
      {"", BackColourErase::kNo},
      {nullptr, BackColourErase::kNo},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BackColourEraseFor(c.term), c.erase) << (c.term ? c.term : "(unset)");
  }
}

// ECH, EL or ED with an optional count.
const std::regex kAnyErase("\x1b\\[[0-9]*[XKJ]");

// What changes, and the erase the renderer should choose for it on a
// terminal that erases in the background colour.
TEST(Renderer, RunsOfBlanksAreErasedInTheirBackground) {
  const struct {
    const char* label;
    std::function<void(ScreenBuffer&)> change;
    const char* sequence;
  } cases[] = {
      {"a row's tail turns blue",
       [](ScreenBuffer& screen) {
         screen.SetBackground(kBlue);
         screen.MoveCursor(30, 10);
         screen.PutText(std::string(51, ' '));
       },
       "\x1b[K"},
      {"the middle of a row turns blank",
       [](ScreenBuffer& screen) {
         screen.SetBackground(kBlack);
         screen.MoveCursor(25, 12);
         screen.PutText(std::string(30, ' '));
       },
       "\x1b[30X"},
      {"everything from row 10 on turns blank",
       [](ScreenBuffer& screen) {
         screen.SetBackground(kBlack);
         screen.MoveCursor(1, 10);
         for (int row = 10; row <= 24; ++row) screen.PutText(std::string(80, ' '));
         screen.PutText(std::string(79, ' '));
       },
       "\x1b[J"},
      {"the screen is cleared",
       [](ScreenBuffer& screen) {
         screen.SetBackground(kBlack);
         screen.Clear();
       },
       "\x1b[J"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScreenBuffer screen = Busy();
    Renderer renderer(ColourMode::kXterm256, GlyphSet::kUtf8, BackColourErase::kYes);
    Renderer writer(ColourMode::kXterm256, GlyphSet::kUtf8);
    VtermScreen term(80, 25);
    VtermScreen written(80, 25);
    term.Feed(FirstFrame(renderer, screen));
    written.Feed(FirstFrame(writer, screen));
    c.change(screen);
    const std::string erased = renderer.Frame(screen);
    const std::string spaces = writer.Frame(screen);
    EXPECT_NE(erased.find(c.sequence), std::string::npos) << erased;
    EXPECT_EQ(renderer.last_frame().erasures, 1);
    EXPECT_LT(erased.size(), spaces.size());
    EXPECT_FALSE(std::regex_search(spaces, kAnyErase)) << "erased where the terminal may not keep the colour";
    term.Feed(erased);
    written.Feed(spaces);
    EXPECT_TRUE(ShowsScreen(term, screen));
    EXPECT_TRUE(ShowsScreen(written, screen));
  }
}

// EL and ED would reach past column 80 or row 25 on a larger terminal and
// paint cells the program does not own; there only ECH is used.
TEST(Renderer, LargerTerminalIsErasedOnlyWithinTheScreen) {
  ScreenBuffer screen = Busy();
  Renderer renderer(ColourMode::kXterm256, GlyphSet::kUtf8, BackColourErase::kYes);
  renderer.Resize(100, 30);
  VtermScreen term(100, 30);
  term.Feed(FirstFrame(renderer, screen));
  screen.SetBackground(kBlack);
  screen.Clear();
  const std::string bytes = renderer.Frame(screen);
  EXPECT_EQ(bytes.find("\x1b[K"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("\x1b[J"), std::string::npos) << bytes;
  term.Feed(bytes);
  EXPECT_TRUE(ShowsScreen(term, screen));
  for (const auto& [column, row] :
       {std::pair{81, 10}, std::pair{100, 12}, std::pair{1, 26}, std::pair{50, 30}}) {
    EXPECT_EQ(term.Cell(column, row).background, e2e::kDefaultColour) << column << ", " << row;
  }
}

TEST(Renderer, FullRepaintErasesTheBlanks) {
  const ScreenBuffer screen = MenuFrame();
  Renderer renderer(ColourMode::kXterm256, GlyphSet::kUtf8, BackColourErase::kYes);
  Renderer writer(ColourMode::kXterm256, GlyphSet::kUtf8);
  VtermScreen term(80, 25);
  term.Feed("leftover text from the shell\r\n$ ");
  const std::string bytes = FirstFrame(renderer, screen);
  term.Feed(bytes);
  EXPECT_TRUE(ShowsScreen(term, screen));
  EXPECT_TRUE(renderer.last_frame().full_repaint);
  EXPECT_GT(renderer.last_frame().erasures, 0);
  EXPECT_LT(bytes.size(), FirstFrame(writer, screen).size());
}

// The program's own frames, from the intro through the side screens, the
// catalogue and a scan with its reports to the farewell, each as the
// terminal console presents it (before every pause and key read, and at the
// end), show exactly on the emulator whether blanks are erased or written.
TEST(Renderer, EveryFrameOfTheProgramShowsExactly) {
  for (const BackColourErase erase : {BackColourErase::kYes, BackColourErase::kNo}) {
    SCOPED_TRACE(erase == BackColourErase::kYes ? "erasing" : "writing blanks");
    testing::TestConsole console;
    Renderer renderer(ColourMode::kXterm256, GlyphSet::kUtf8, erase);
    VtermScreen term(80, 25);
    term.Feed(renderer.Begin());
    int frames = 0;
    int failures = 0;
    const auto present = [&] {
      term.Feed(renderer.Frame(console.screen()));
      ++frames;
      const auto shows = ShowsScreen(term, console.screen());
      if (!shows && ++failures <= 3) ADD_FAILURE() << "frame " << frames << ": " << shows.message();
    };
    console.on_pause = [&](int) { present(); };
    console.on_read = [&] {
      present();
      if (console.keys_left() > 0) return;
      const ScreenBuffer& screen = console.screen();
      if (testing::FindReportWaits(screen)) console.QueueText("N");
      if (testing::RowText(screen, 18, 30, 54) == "Nacisnij dowolny klawisz!")
        console.QueueKeys({'x', kKeyEsc});
    };
    // Configuration, special options, the authors' page, the catalogue
    // with two panes, then a scan.
    console.QueueKeys({0, kScanDown, kKeyEnter, 'x',     'x',       0,         kScanDown,
                       0, kScanDown, kKeyEnter, 'x',     0,         kScanF10,  'x',
                       0, kScanUp,   kKeyEnter, 0,       kScanDown, kKeyEnter, 'x',
                       0, kScanDown, kKeyEnter, kKeyEsc, kKeyEnter});
    EXPECT_EQ(testing::RunToExit([&] { RunProgram(console); }), 0);
    present();
    EXPECT_TRUE(term.TextAt(1, 1, "Uzywaj prezerwazyw!!")) << "the run ends at the farewell";
    EXPECT_GT(frames, 100);
  }
}

}  // namespace
}  // namespace tulvar
