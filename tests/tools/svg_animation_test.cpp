// The animated picture: the first frame as the still picture draws it, and
// each later frame as a group of only the cells that changed, shown from its
// start to the end of the loop.
#include "tools/screenshots/svg_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/count.h"
#include "tools/screenshots/svg_picture.h"

namespace tulvar::screenshots {
namespace {

using testing::Count;

// The group of the n-th frame after the first (0-based), up to its end.
std::string Group(const std::string& svg, int n) {
  std::size_t at = svg.find("<g ");
  for (int i = 0; i < n && at != std::string::npos; ++i) at = svg.find("<g ", at + 1);
  if (at == std::string::npos) return "";
  return svg.substr(at, svg.find("</g>", at) + 4 - at);
}

ScreenBuffer WithText(int column, int row, std::string_view text, ColorCode foreground,
                      ColorCode background = kBlack, ScreenBuffer screen = {}) {
  screen.MoveCursor(column, row);
  screen.SetForeground(foreground);
  screen.SetBackground(background);
  screen.PutText(text);
  return screen;
}

TEST(SvgAnimation, OneFrameIsTheStillPicture) {
  const ScreenBuffer screen = WithText(3, 2, "AB C", kYellow, kBlue);
  EXPECT_EQ(AnimatedSvg({{0, screen}}, 1000), SvgFromScreen(screen));
}

TEST(SvgAnimation, LaterFramesShowOnlyTheirChangedCellsFromTheirStart) {
  const ScreenBuffer first = WithText(3, 2, "ABCDEFGH", kYellow);
  // Columns 5 and 8 of row 2 change: the span covers 5-8, Black included.
  ScreenBuffer second = WithText(5, 2, "x", kLightRed, kBlack, first);
  second = WithText(8, 2, "y", kLightRed, kBlack, second);
  const std::string svg = AnimatedSvg({{0, first}, {250, second}}, 1000);
  ASSERT_EQ(Count(svg, "<g "), 1) << svg;
  const std::string group = Group(svg, 0);
  EXPECT_EQ(group.rfind("<g visibility=\"hidden\"><animate attributeName=\"visibility\" "
                        "values=\"hidden;visible\" keyTimes=\"0;0.250000\" dur=\"1000ms\" "
                        "calcMode=\"discrete\" repeatCount=\"indefinite\"/>\n",
                        0),
            0U)
      << group;
  EXPECT_EQ(Count(group, "<rect x=\"40\" y=\"20\" width=\"40\" height=\"20\" fill=\"#000000\"/>"), 1)
      << group;
  EXPECT_EQ(Count(group, "<text x=\"40\" y=\"36\" fill=\"#FF5555\">x</text>"), 1) << group;
  EXPECT_EQ(Count(group, "<text x=\"50\" y=\"36\" fill=\"#FFFF55\" textLength=\"20\""), 1) << group;
  EXPECT_EQ(Count(group, "<text x=\"70\" y=\"36\" fill=\"#FF5555\">y</text>"), 1) << group;
  EXPECT_EQ(Count(group, "<text"), 3) << "cells outside the span are left alone: " << group;
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

// Each frame is compared with the last one drawn, not with the one before
// it in the list, so skipped frames lose nothing.
TEST(SvgAnimation, FramesThatShowNothingNewAreLeftOut) {
  const ScreenBuffer blank;
  const ScreenBuffer a = WithText(1, 1, "A", kWhite);
  const ScreenBuffer b = WithText(1, 1, "B", kWhite);
  const ScreenBuffer grey_blank = WithText(1, 1, " ", kLightGreen);  // a blank in another foreground
  const struct {
    const char* name;
    std::vector<Frame> frames;
    std::vector<std::string> groups;  // the keyTimes' second value and the text of each group
  } cases[] = {
      {"the same screen again", {{0, a}, {100, a}, {300, b}}, {"0.300000 B"}},
      {"a blank's foreground does not show", {{0, blank}, {100, grey_blank}}, {}},
      {"replaced at the same moment", {{0, blank}, {100, a}, {100, b}}, {"0.100000 B"}},
      {"the first frame replaced at once", {{0, a}, {0, b}, {500, a}}, {"0.500000 A"}},
      {"back to an earlier screen", {{0, a}, {100, b}, {200, a}}, {"0.100000 B", "0.200000 A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string svg = AnimatedSvg(c.frames, 1000);
    ASSERT_EQ(Count(svg, "<g "), static_cast<int>(c.groups.size())) << svg;
    for (std::size_t i = 0; i < c.groups.size(); ++i) {
      const std::string group = Group(svg, static_cast<int>(i));
      const std::string& expected = c.groups[i];
      const std::string time = expected.substr(0, expected.find(' '));
      const std::string text = expected.substr(expected.find(' ') + 1);
      EXPECT_NE(group.find("keyTimes=\"0;" + time + "\""), std::string::npos) << group;
      EXPECT_NE(group.find(">" + text + "</text>"), std::string::npos) << group;
    }
  }
}

TEST(SvgAnimation, FirstFrameLiesOnTheGroundUnanimated) {
  const ScreenBuffer a = WithText(1, 1, "A", kWhite);
  const ScreenBuffer b = WithText(1, 1, "A", kWhite, kBlack, WithText(1, 2, "B", kWhite));
  const std::string svg = AnimatedSvg({{0, a}, {400, b}}, 800);
  const std::size_t first_group = svg.find("<g ");
  ASSERT_NE(first_group, std::string::npos) << svg;
  EXPECT_LT(svg.find("<text x=\"0\" y=\"16\" fill=\"#FFFFFF\">A</text>"), first_group) << svg;
  EXPECT_EQ(Count(svg, ">A</text>"), 1) << "row 1 did not change: " << svg;
  EXPECT_NE(Group(svg, 0).find("keyTimes=\"0;0.500000\" dur=\"800ms\""), std::string::npos) << svg;
}

}  // namespace
}  // namespace tulvar::screenshots
