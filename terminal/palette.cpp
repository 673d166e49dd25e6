/*
 * Picks how many colours a terminal gets and turns a CGA colour number into SGR parameters for it.
 * ColourModeFor settles the mode from the environment hints; both public Append functions then go
 * through AppendColourSgr, which writes the palette's own RGB, a 256-colour index or an ANSI code.
 * The 256-colour indexes come from a table built at compile time, so drawing costs only a lookup.
 */
#include "terminal/palette.h"

#include <string_view>

namespace tulvar {
namespace {

// CGA order is blue-green-red in its low bits, ANSI order red-green-blue.
constexpr std::array<int, 8> kAnsiForCga = {0, 4, 2, 6, 1, 5, 3, 7};

// Unevenly spaced: 0, then 95 to 255 in steps of 40.
constexpr std::array<std::uint8_t, 6> kCubeLevels = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};

constexpr int Distance(const Rgb& a, const Rgb& b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

// Needs an index of 16-255, as a lower one would index kCubeLevels out of range. Index 130 is cube
// 114 = 3 * 36 + 1 * 6 + 0, so AF 5F 00; the greys run from 8 at 232 to 238 at 255.
constexpr Rgb CubeOrGrey(int index) {
  if (index >= 232) {
    const auto level = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {level, level, level};
  }
  const int cube = index - 16;
  return {kCubeLevels[static_cast<std::size_t>(cube / 36)],
          kCubeLevels[static_cast<std::size_t>(cube / 6 % 6)],
          kCubeLevels[static_cast<std::size_t>(cube % 6)]};
}

constexpr std::array<int, 16> MakeXterm256ForCga() {
  std::array<int, 16> table{};
  for (std::size_t cga = 0; cga < 16; ++cga) {
    int best = 16;
    for (int index = 17; index < 256; ++index) {
      // Strictly less, so on a tie the lowest index stays.
      if (Distance(CubeOrGrey(index), kCgaPalette[cga]) < Distance(CubeOrGrey(best), kCgaPalette[cga])) {
        best = index;
      }
    }
    table[cga] = best;
  }
  return table;
}

constexpr std::array<int, 16> kXterm256ForCga = MakeXterm256ForCga();

void AppendNumber(std::string& out, int number) { out += std::to_string(number); }

void AppendColourSgr(std::string& out, ColourMode mode, int cga, bool background) {
  switch (mode) {
    case ColourMode::kTrueColour: {
      const Rgb& rgb = kCgaPalette[static_cast<std::size_t>(cga & 15)];
      out += background ? "48;2;" : "38;2;";
      AppendNumber(out, rgb.red);
      out += ';';
      AppendNumber(out, rgb.green);
      out += ';';
      AppendNumber(out, rgb.blue);
      return;
    }
    case ColourMode::kXterm256:
      out += background ? "48;5;" : "38;5;";
      AppendNumber(out, Xterm256For(cga));
      return;
    case ColourMode::kAnsi16: {
      const int ansi = AnsiFor(cga);
      // Bright foregrounds as 90-97; backgrounds only ever use 0-7.
      if (background) {
        // The mask drops the bright bit: CGA 12 is ANSI 9, which gives 41 here but 91 as a
        // foreground.
        AppendNumber(out, 40 + (ansi & 7));
      } else {
        AppendNumber(out, ansi < 8 ? 30 + ansi : 90 + ansi - 8);
      }
      return;
    }
  }
}

// A string_view must not be built from a null pointer, so unset becomes empty.
std::string_view Value(const char* text) {
  return text != nullptr ? std::string_view(text) : std::string_view();
}

bool InsideScreen(const ColourHints& hints) {
  // STY decides alone, even when TMUX is set too.
  return !Value(hints.sty).empty() || (Value(hints.term).starts_with("screen") && Value(hints.tmux).empty());
}

}  // namespace

ColourMode ColourModeFor(const ColourHints& hints) {
  const std::string_view term = Value(hints.term);
  if (term.starts_with("linux")) return ColourMode::kAnsi16;
  const std::string_view colorterm = Value(hints.colorterm);
  if (colorterm == "truecolor" || colorterm == "24bit") {
    // Inside screen this gives 256 colours even if TERM does not name them.
    return InsideScreen(hints) ? ColourMode::kXterm256 : ColourMode::kTrueColour;
  }
  if (term.find("256color") != std::string_view::npos) return ColourMode::kXterm256;
  return ColourMode::kAnsi16;
}

Rgb Xterm256Colour(int index) { return CubeOrGrey(index); }

int Xterm256For(int cga) { return kXterm256ForCga[static_cast<std::size_t>(cga & 15)]; }

// The low three bits are reordered and the bright bit is carried over: 12 is 4 + 8, giving 1 + 8 =
// 9.
int AnsiFor(int cga) { return kAnsiForCga[static_cast<std::size_t>(cga & 7)] + (cga & 8); }

void AppendForegroundSgr(std::string& out, ColourMode mode, int cga) {
  AppendColourSgr(out, mode, cga, false);
}

void AppendBackgroundSgr(std::string& out, ColourMode mode, int cga) {
  AppendColourSgr(out, mode, cga, true);
}

}  // namespace tulvar
