// The colour tables: the CGA palette, which terminal gets which mode, and
// the SGR parameters each mode sends.
#include "terminal/palette.h"

#include <gtest/gtest.h>

#include <string>

#include "core/console.h"

namespace tulvar {
namespace {

// Checks the colour code from the CGA palette through to the bytes of an SGR sequence, with a
// table of expected values for each step. The palette test pins the sixteen RGB values, and the
// later tests build on them: the hints pick a mode, and the mode decides whether a colour goes out
// as its RGB value, a 256-colour index or an ANSI number. The tests share no state and can run in
// any order. Most loops name the failing colour, as one test covers many rows.
TEST(Palette, CgaColoursAreExact) {
  const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int code = 0; code < 16; ++code) {
    const Rgb& rgb = kCgaPalette[static_cast<std::size_t>(code)];
    // Packs the channels as 0xRRGGBB so that one comparison covers all three. Brown, code 6, is
    // 0xAA, 0x55, 0x00 and gives 0xAA5500.
    const std::uint32_t value = static_cast<std::uint32_t>(rgb.red << 16 | rgb.green << 8 | rgb.blue);
    EXPECT_EQ(value, expected[code]) << "colour " << code;
  }
}

TEST(Palette, ModeFromTheEnvironment) {
  const struct {
    // Each row gives TERM, COLORTERM, STY and TMUX in that order, and may leave out the last ones.
    ColourHints hints;
    ColourMode mode;
  } cases[] = {
      {{"xterm-256color", "truecolor"}, ColourMode::kTrueColour},
      {{"xterm", "24bit"}, ColourMode::kTrueColour},
      {{"xterm-256color", nullptr}, ColourMode::kXterm256},
      {{"tmux-256color", ""}, ColourMode::kXterm256},
      {{"screen-256color", "yes"}, ColourMode::kXterm256},
      {{"xterm", nullptr}, ColourMode::kAnsi16},
      {{"screen", "truecolour"}, ColourMode::kAnsi16},
      {{nullptr, nullptr}, ColourMode::kAnsi16},
      // GNU screen passes COLORTERM on but takes 256 colours at most.
      {{"screen", "truecolor", "1234.pts-0.host"}, ColourMode::kXterm256},
      {{"screen.xterm-256color", "truecolor", "1234.pts-0.host"}, ColourMode::kXterm256},
      {{"xterm-256color", "24bit", "1234.pts-0.host"}, ColourMode::kXterm256},
      {{"screen", nullptr, "1234.pts-0.host"}, ColourMode::kAnsi16},
      {{"screen-256color", nullptr, "1234.pts-0.host"}, ColourMode::kXterm256},
      {{"screen-256color", "truecolor"}, ColourMode::kXterm256},  // TERM alone says screen
      {{"screen", "truecolor", ""}, ColourMode::kXterm256},
      // tmux calls itself screen too, and takes 24-bit colour.
      {{"screen", "truecolor", nullptr, "/tmp/tmux-1000/default,42,0"}, ColourMode::kTrueColour},
      {{"screen-256color", nullptr, nullptr, "/tmp/tmux-1000/default,42,0"}, ColourMode::kXterm256},
      {{"tmux-256color", "truecolor", nullptr, "/tmp/tmux-1000/default,42,0"}, ColourMode::kTrueColour},
      {{"screen", "truecolor", nullptr, ""}, ColourMode::kXterm256},
      // Screen's STY still holds inside tmux run from screen.
      {{"tmux-256color", "truecolor", "1234.pts-0.host", "/tmp/tmux-1000/default,42,0"},
       ColourMode::kXterm256},
      // The Linux console: its sixteen, whatever COLORTERM says.
      {{"linux", nullptr}, ColourMode::kAnsi16},
      {{"linux", "truecolor"}, ColourMode::kAnsi16},
      {{"linux-16color", "24bit"}, ColourMode::kAnsi16},
  };
  // A null hint prints as "-", so a failure can list all four hints whichever are unset.
  const auto shown = [](const char* value) { return value != nullptr ? value : "-"; };
  for (const auto& c : cases) {
    EXPECT_EQ(ColourModeFor(c.hints), c.mode)
        << "TERM " << shown(c.hints.term) << " COLORTERM " << shown(c.hints.colorterm) << " STY "
        << shown(c.hints.sty) << " TMUX " << shown(c.hints.tmux);
  }
}

// CGA keeps blue in bit 0 and red in bit 2, ANSI the other way round, so the two bits swap while
// green and the bright bit stay. Light red is 12 (1100) and becomes 9 (1001); 0, 2, 5 and 7 map to
// themselves.
TEST(Palette, AnsiOrderForEachCgaColour) {
  // Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGray, then bright.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int code = 0; code < 16; ++code) EXPECT_EQ(AnsiFor(code), expected[code]) << "colour " << code;
}

// A cube index is 16 + 36r + 6g + b over the levels 00, 5f, 87, af, d7, ff. Brown aa5500 is
// nearest to af5f00, so 16 + 108 + 6 = 130. Light gray aa is 2 away from grey a8 but 5 from the
// cube's af, so the grey ramp wins with 248.
TEST(Palette, Xterm256NearestOfTheCubeAndGreys) {
  const struct {
    int cga;
    int index;
  } cases[] = {
      {kBlack, 16},       // 00 00 00
      {kWhite, 231},      // ff ff ff
      {kBlue, 19},        // 00 00 af
      {kRed, 124},        // af 00 00
      {kBrown, 130},      // af 5f 00
      {kLightGray, 248},  // grey a8
      {kDarkGray, 240},   // grey 58
      {kLightBlue, 63},   // 5f 5f ff
      {kYellow, 227},     // ff ff 5f
  };
  for (const auto& c : cases) EXPECT_EQ(Xterm256For(c.cga), c.index) << "colour " << c.cga;
  // The way back from index to RGB, at both ends of the range and in between. Grey 240 is 8 + 10 *
  // 8 = 0x58. The parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ(Xterm256Colour(16), (Rgb{0, 0, 0}));
  EXPECT_EQ(Xterm256Colour(130), (Rgb{0xAF, 0x5F, 0x00}));
  EXPECT_EQ(Xterm256Colour(240), (Rgb{0x58, 0x58, 0x58}));
  EXPECT_EQ(Xterm256Colour(255), (Rgb{0xEE, 0xEE, 0xEE}));
}

// The strings are bare parameters, without the escape prefix or the final "m". In the
// sixteen-colour mode light blue is CGA 9, ANSI 12, and is sent as 90 + 4 = 94; red as a
// background is 40 + 1 = 41.
TEST(Palette, SgrParametersPerMode) {
  const struct {
    ColourMode mode;
    int cga;
    bool background;
    const char* sgr;
  } cases[] = {
      {ColourMode::kTrueColour, kBrown, false, "38;2;170;85;0"},
      {ColourMode::kTrueColour, kLightGray, true, "48;2;170;170;170"},
      {ColourMode::kXterm256, kWhite, false, "38;5;231"},
      {ColourMode::kXterm256, kBlue, true, "48;5;19"},
      {ColourMode::kAnsi16, kBrown, false, "33"},
      {ColourMode::kAnsi16, kLightBlue, false, "94"},
      {ColourMode::kAnsi16, kWhite, false, "97"},
      {ColourMode::kAnsi16, kRed, true, "41"},
      {ColourMode::kAnsi16, kCyan, true, "46"},
  };
  for (const auto& c : cases) {
    // A new string for each row, so the comparison sees just this call's output and would catch a
    // stray separator.
    std::string out;
    if (c.background) {
      AppendBackgroundSgr(out, c.mode, c.cga);
    } else {
      AppendForegroundSgr(out, c.mode, c.cga);
    }
    EXPECT_EQ(out, c.sgr) << "colour " << c.cga;
  }
}

}  // namespace
}  // namespace tulvar
