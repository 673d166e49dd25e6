// The screen pictures: one rectangle per run of one background, one text per
// word of one foreground, CGA colours, and glyphs as UTF-8.
#include "tools/screenshots/svg_picture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>

#include "core/cp437.h"
#include "tests/support/count.h"

namespace tulvar::screenshots {
namespace {

using testing::Count;

TEST(SvgPicture, BlankScreenIsOneBlackRectangle) {
  const std::string svg = SvgFromScreen(ScreenBuffer{});
  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"500\"", 0), 0U)
      << svg;
  EXPECT_EQ(Count(svg, "<rect"), 1) << svg;
  EXPECT_EQ(Count(svg, "<rect width=\"800\" height=\"500\" fill=\"#000000\"/>"), 1) << svg;
  EXPECT_EQ(Count(svg, "<text"), 0) << svg;
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(SvgPicture, RunOfOneBackgroundIsOneRectangleOverItsCells) {
  ScreenBuffer screen;
  screen.SetBackground(kBlue);
  screen.MoveCursor(3, 2);
  screen.PutText("AB C");
  screen.SetBackground(kWhite);  // shows as LightGray
  screen.PutText("  ");
  const std::string svg = SvgFromScreen(screen);
  EXPECT_EQ(Count(svg, "<rect"), 3) << svg;
  EXPECT_EQ(Count(svg, "<rect x=\"20\" y=\"20\" width=\"40\" height=\"20\" fill=\"#0000AA\"/>"), 1) << svg;
  EXPECT_EQ(Count(svg, "<rect x=\"60\" y=\"20\" width=\"20\" height=\"20\" fill=\"#AAAAAA\"/>"), 1) << svg;
}

TEST(SvgPicture, TextsAreWordsOfOneForeground) {
  struct Case {
    const char* name;
    std::string_view first;   // written at column 3, row 2, in Yellow
    std::string_view second;  // written right after it, in `second_colour`
    ColorCode second_colour;
  };
  constexpr std::string_view kFit = " lengthAdjust=\"spacingAndGlyphs\"";
  const std::string fit(kFit);
  const Case cases[] = {
      {"a blank splits the words", "AB C", "", kYellow},
      {"a colour change splits a word", "AB", "CD", kLightRed},
      {"a single glyph has no length to fit", "A", " ", kRed},
      {"XML characters are escaped", "<&>", "", kYellow},
      {"glyphs are UTF-8", "│≡"_cp437, "", kYellow},
  };
  // Every <text> of each case's picture, in order.
  const std::string expected[] = {
      "<text x=\"20\" y=\"36\" fill=\"#FFFF55\" textLength=\"20\"" + fit + ">AB</text>\n" +
          "<text x=\"50\" y=\"36\" fill=\"#FFFF55\">C</text>\n",
      "<text x=\"20\" y=\"36\" fill=\"#FFFF55\" textLength=\"20\"" + fit + ">AB</text>\n" +
          "<text x=\"40\" y=\"36\" fill=\"#FF5555\" textLength=\"20\"" + fit + ">CD</text>\n",
      "<text x=\"20\" y=\"36\" fill=\"#FFFF55\">A</text>\n",
      "<text x=\"20\" y=\"36\" fill=\"#FFFF55\" textLength=\"30\"" + fit + ">&lt;&amp;&gt;</text>\n",
      "<text x=\"20\" y=\"36\" fill=\"#FFFF55\" textLength=\"20\"" + fit + ">│≡</text>\n",
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    ScreenBuffer screen;
    screen.MoveCursor(3, 2);
    screen.SetForeground(kYellow);
    screen.PutText(c.first);
    screen.SetForeground(c.second_colour);
    screen.PutText(c.second);
    const std::string svg = SvgFromScreen(screen);
    const std::size_t first_text = svg.find("<text");
    ASSERT_NE(first_text, std::string::npos) << c.name << "\n" << svg;
    EXPECT_EQ(svg.substr(first_text, svg.find("</svg>") - first_text), expected[i]) << c.name;
  }
}

// The pixels a pattern sets, of all in its tile: the sum of its rectangles'
// areas over the tile's.
double Coverage(const std::string& pattern) {
  const std::regex size("width=\"([0-9]+)\" height=\"([0-9]+)\" patternUnits");
  const std::regex pixels("<rect x=\"[0-9]+\" y=\"[0-9]+\" width=\"([0-9]+)\" height=\"([0-9]+)\"/>");
  std::smatch tile;
  if (!std::regex_search(pattern, tile, size)) return -1;
  int set = 0;
  for (auto it = std::sregex_iterator(pattern.begin(), pattern.end(), pixels); it != std::sregex_iterator();
       ++it) {
    set += std::stoi((*it)[1]) * std::stoi((*it)[2]);
  }
  return static_cast<double>(set) / (std::stoi(tile[1]) * std::stoi(tile[2]));
}

// The <pattern> element of `id`, or nothing.
std::string PatternNamed(const std::string& svg, const std::string& id) {
  const std::size_t at = svg.find("<pattern id=\"" + id + "\"");
  if (at == std::string::npos) return "";
  return svg.substr(at, svg.find("</pattern>", at) - at);
}

// The shades are dither patterns of the foreground's pixels over the cell's
// background, as a terminal shows them, never one flat blended colour; the
// full block is a rectangle of the foreground.
TEST(SvgPicture, ShadesAreDitherPatternsAndTheBlockIsSolid) {
  ScreenBuffer screen;
  screen.SetForeground(kLightRed);
  screen.MoveCursor(2, 1);
  screen.PutText("██░▒▓x"_cp437);
  screen.SetForeground(kGreen);
  screen.SetBackground(kBlue);
  screen.MoveCursor(1, 3);
  screen.PutText("▒▒▒"_cp437);
  const std::string svg = SvgFromScreen(screen);
  EXPECT_EQ(Count(svg, "opacity"), 0) << svg;
  EXPECT_EQ(Count(svg, "<rect x=\"10\" y=\"0\" width=\"20\" height=\"20\" fill=\"#FF5555\"/>"), 1) << svg;
  const struct {
    const char* id;
    const char* rect;  // the cells that show it
    const char* colour;
    double coverage;
  } shades[] = {
      {"s176c12", "<rect x=\"30\" y=\"0\" width=\"10\" height=\"20\" fill=\"url(#s176c12)\"/>", "#FF5555",
       0.25},
      {"s177c12", "<rect x=\"40\" y=\"0\" width=\"10\" height=\"20\" fill=\"url(#s177c12)\"/>", "#FF5555",
       0.5},
      {"s178c12", "<rect x=\"50\" y=\"0\" width=\"10\" height=\"20\" fill=\"url(#s178c12)\"/>", "#FF5555",
       0.75},
      {"s177c2", "<rect x=\"0\" y=\"40\" width=\"30\" height=\"20\" fill=\"url(#s177c2)\"/>", "#00AA00", 0.5},
  };
  for (const auto& shade : shades) {
    SCOPED_TRACE(shade.id);
    EXPECT_EQ(Count(svg, shade.rect), 1) << svg;
    const std::string pattern = PatternNamed(svg, shade.id);
    ASSERT_NE(pattern, "") << svg;
    EXPECT_EQ(Count(svg, std::string("<pattern id=\"") + shade.id + "\""), 1) << "defined once";
    EXPECT_NE(pattern.find(std::string("fill=\"") + shade.colour + "\""), std::string::npos) << pattern;
    EXPECT_DOUBLE_EQ(Coverage(pattern), shade.coverage) << pattern;
  }
  // The blue background under the green shade shows between its pixels.
  EXPECT_EQ(Count(svg, "<rect x=\"0\" y=\"40\" width=\"30\" height=\"20\" fill=\"#0000AA\"/>"), 1) << svg;
  EXPECT_LT(svg.find("fill=\"#0000AA\""), svg.find("fill=\"url(#s177c2)\"")) << "the background first";
  EXPECT_EQ(Count(svg, "<pattern"), 4) << "only the shades in use";
  EXPECT_EQ(Count(svg, "<text x=\"60\" y=\"16\" fill=\"#FF5555\">x</text>"), 1) << svg;
}

TEST(SvgPicture, EveryRowHasItsOwnRuns) {
  ScreenBuffer screen;
  screen.SetForeground(kWhite);
  screen.MoveCursor(80, 24);
  screen.PutText("xy");  // column 80 of row 24, then column 1 of row 25
  const std::string svg = SvgFromScreen(screen);
  EXPECT_EQ(Count(svg, "<text x=\"790\" y=\"476\" fill=\"#FFFFFF\">x</text>"), 1) << svg;
  EXPECT_EQ(Count(svg, "<text x=\"0\" y=\"496\" fill=\"#FFFFFF\">y</text>"), 1) << svg;
}

}  // namespace
}  // namespace tulvar::screenshots
