// What a console sends each time it shows the cell model: what was queued,
// then the renderer's frame, or the notice while the terminal is too small;
// and where the shell's prompt goes after each of the program's real
// endings. The renderer's own bytes are the yardstick.
#include "terminal/frame_output.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "flow/program.h"
#include "tests/support/screen_helpers.h"
#include "tests/support/test_console.h"
#include "tests/terminal/test_screens.h"

namespace tulvar {
namespace {

using testing::Busy;
using testing::Plain;

constexpr ColourMode kColours = ColourMode::kXterm256;
constexpr GlyphSet kGlyphs = GlyphSet::kUtf8;
constexpr BackColourErase kErase = BackColourErase::kYes;

bool Contains(const std::string& bytes, const std::string& part) {
  return bytes.find(part) != std::string::npos;
}

TEST(FrameOutput, SendsWhatWasQueuedThenTheFrame) {
  FrameOutput output(kColours, kGlyphs, kErase);
  Renderer renderer(kColours, kGlyphs, kErase);
  output.Begin();
  output.Queue("<queued>");
  const ScreenBuffer screen = Busy();
  std::string expected = renderer.Begin() + "<queued>";
  expected += renderer.Frame(screen);
  EXPECT_EQ(output.Frame(screen, false), expected);
  // Nothing changed, nothing queued: nothing to send.
  EXPECT_EQ(output.Frame(screen, false), "");
  output.Queue("<more>");
  EXPECT_EQ(output.Frame(Plain(), false), "<more>" + renderer.Frame(Plain()));
}

TEST(FrameOutput, ShowsTheNoticeOnceWhileTheTerminalIsTooSmall) {
  FrameOutput output(kColours, kGlyphs, kErase);
  output.Begin();
  output.Resize(72, 20);
  const std::string notice = output.Frame(Busy(), false);
  EXPECT_TRUE(Contains(notice, "Powieksz okno do 80x25 (teraz 72x20)")) << notice;
  EXPECT_FALSE(Contains(notice, "####")) << "the screen drawn under the notice";
  EXPECT_EQ(output.Frame(Plain(), false), "") << "the notice again without a repaint";
  output.RepaintAll();
  EXPECT_TRUE(Contains(output.Frame(Plain(), false), "teraz 72x20"));

  // Large enough again: the whole screen, from a cleared terminal.
  output.Resize(100, 30);
  const std::string repaint = output.Frame(Busy(), false);
  EXPECT_TRUE(Contains(repaint, "\x1b[2J")) << repaint;
  EXPECT_TRUE(Contains(repaint, "####"));
  EXPECT_FALSE(Contains(repaint, "Powieksz"));
}

// The program is ending: what fits of the last screen stays, not the notice.
TEST(FrameOutput, TheFinalFrameShowsWhatFits) {
  FrameOutput output(kColours, kGlyphs, kErase);
  output.Begin();
  output.Resize(72, 20);
  EXPECT_TRUE(Contains(output.Frame(Plain(), false), "Powieksz"));
  const std::string last = output.Frame(Busy(), true);
  EXPECT_TRUE(Contains(last, std::string(72, '#'))) << last;
  EXPECT_FALSE(Contains(last, std::string(73, '#'))) << "cells beyond the terminal's width";
  EXPECT_FALSE(Contains(last, "Powieksz"));
}

// After an Esc farewell the prompt follows the text; after a full screen it
// goes to a line of its own below it. From there on the terminal's own
// colours are set and the rest of the screen erased in them.
TEST(FrameOutput, HandsBackWithTheCursorWhereThePromptBelongs) {
  const struct {
    const char* label;
    ScreenBuffer screen;
    bool below;
  } cases[] = {
      {"a full screen", Busy(), true},
      {"a farewell at the top",
       [] {
         ScreenBuffer screen;
         screen.PutText("farewell");
         screen.NewLine();
         return screen;
       }(),
       false},
  };
  for (const auto& c : cases) {
    FrameOutput output(kColours, kGlyphs, kErase);
    Renderer renderer(kColours, kGlyphs, kErase);
    output.Begin();
    renderer.Begin();
    output.Frame(c.screen, false);
    renderer.Frame(c.screen);
    const std::string end = renderer.End(c.screen);
    EXPECT_EQ(output.HandBack(c.screen), (c.below ? end + "\x1b[25H\r\n" : end) + "\x1b[0m\x1b[J") << c.label;
  }
}

// The screen each ending leaves, from the real program flow where it can
// be reached with keys typed ahead.
TEST(PromptFitsAtOutputPosition, OnlyAfterTheEscFarewells) {
  constexpr long kIntroMs = 1500 + 3683;
  const struct {
    const char* label;
    std::function<void(testing::TestConsole&)> end;
    bool fits;
  } cases[] = {
      {"Esc at the menu", [](testing::TestConsole& c) { c.QueueKeys({kKeyEsc}); }, true},
      // Read after the first step, or by its find report: a farewell either way.
      {"Esc during a scan",
       [](testing::TestConsole& c) {
         c.QueueKeys({kKeyEnter, kKeyEsc});
       },
       true},
      {"a user break as the intro ends", [](testing::TestConsole& c) { c.QueueBreakAt(kIntroMs); }, false},
      {"a user break during a scan",
       [](testing::TestConsole& c) {
         c.QueueKeys({kKeyEnter});
         c.QueueBreakAt(kIntroMs + 3000);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testing::TestConsole console;
    c.end(console);
    testing::RunToExit([&] { RunProgram(console); });
    EXPECT_EQ(PromptFitsAtOutputPosition(console.screen()), c.fits) << testing::RowText(console.screen(), 1);
  }
  // Code 232 leaves the completion box, with the output position at the top.
  testing::TestConsole console;
  console.ClearScreen();
  ShowScanComplete(console, Language::kPolish);
  EXPECT_FALSE(PromptFitsAtOutputPosition(console.screen()));
}

// Blank means a space or nothing on Black, from the output position to the
// screen's last cell, and the position must start a row: what lies on the
// rows before it does not count, but a prompt beside the drawing would.
TEST(PromptFitsAtOutputPosition, LooksFromTheStartOfTheOutputRowOn) {
  const struct {
    const char* label;
    std::function<void(ScreenBuffer&)> draw;
    bool fits;
  } cases[] = {
      {"an empty screen", [](ScreenBuffer&) {}, true},
      {"text before the position",
       [](ScreenBuffer& s) {
         s.PutText("farewell");
         s.NewLine();
       },
       true},
      {"text right at the position",
       [](ScreenBuffer& s) {
         s.PutText("farewell");
         s.MoveCursor(3, 1);
       },
       false},
      {"one glyph in the last cell",
       [](ScreenBuffer& s) {
         s.MoveCursor(80, 25);
         s.PutChar('.');
         s.MoveCursor(1, 2);
       },
       false},
      {"blanks on Blue",
       [](ScreenBuffer& s) {
         s.SetBackground(kBlue);
         s.Clear();
       },
       false},
      {"text before the position on its row",
       [](ScreenBuffer& s) {
         s.MoveCursor(21, 11);
         s.PutText("P R O G R A M");
       },
       false},
      {"the position in column 80 after a row of text",
       [](ScreenBuffer& s) {
         s.MoveCursor(1, 11);
         s.PutText(std::string(79, '='));
       },
       false},
      {"byte 0 shows blank",
       [](ScreenBuffer& s) {
         s.MoveCursor(40, 10);
         s.PutChar(0);
         s.MoveCursor(1, 1);
       },
       true},
  };
  for (const auto& c : cases) {
    ScreenBuffer screen;
    c.draw(screen);
    EXPECT_EQ(PromptFitsAtOutputPosition(screen), c.fits) << c.label;
  }
}

}  // namespace
}  // namespace tulvar
