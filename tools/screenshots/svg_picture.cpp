#include "tools/screenshots/svg_picture.h"

#include <array>
#include <sstream>
#include <string>

#include "core/cga_palette.h"
#include "core/cp437.h"

namespace tulvar::screenshots {
namespace {

// A CGA colour as SVG writes it: "#AA5500".
std::string CssColour(std::size_t colour) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  const Rgb& rgb = kCgaPalette[colour & 15];
  std::string css = "#";
  for (const std::uint8_t part : {rgb.red, rgb.green, rgb.blue}) {
    css += kDigits[part >> 4];
    css += kDigits[part & 15];
  }
  return css;
}

constexpr int kWidth = ScreenBuffer::kColumns * kCellWidth;
constexpr int kHeight = ScreenBuffer::kRows * kCellHeight;
// The text's baseline below the top of its cell, and a font size whose block
// glyphs about fill the cell's height.
constexpr int kBaseline = 16;
constexpr int kFontSize = 16;

// The shades as a PC's font draws them, and as terminals do: dither
// patterns of the foreground's pixels, the background showing between them,
// one pixel to a unit of the picture. ░ sets a quarter of the pixels, ▒
// every other one, ▓ all but a quarter ('#' a pixel set, '.' one clear).
// The full block is a rectangle of the foreground.
struct Shade {
  std::uint8_t glyph;
  std::array<std::string_view, 2> rows;  // the pattern's tile, repeated
};
constexpr std::array<Shade, 3> kShades = {{
    {kShadeLight, {"..#.", "#..."}},
    {kShadeMedium, {".#", "#."}},
    {kShadeDark, {"##.#", ".###"}},
}};

const Shade* ShadeOf(std::uint8_t glyph) {
  for (const Shade& shade : kShades) {
    if (shade.glyph == glyph) return &shade;
  }
  return nullptr;
}

bool IsBlock(std::uint8_t glyph) { return glyph == kFullBlock || ShadeOf(glyph) != nullptr; }

// The id of the pattern that draws `glyph` in `foreground`: "s176c12".
std::string PatternId(std::uint8_t glyph, int foreground) {
  std::string id = "s";
  id += std::to_string(glyph);
  id += 'c';
  id += std::to_string(foreground);
  return id;
}

int Left(int column) { return (column - 1) * kCellWidth; }
int Top(int row) { return (row - 1) * kCellHeight; }

std::string XmlEscaped(std::string_view utf8) {
  std::string out;
  for (const char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Rectangles for the runs of one background in a span; Black only when the
// span covers other cells.
void AppendBackgrounds(std::ostream& svg, const ScreenBuffer& screen, const CellSpan& span, bool cover) {
  const int row = span.row;
  int column = span.first;
  while (column <= span.last) {
    const int background = screen.At(column, row).background & 7;
    int end = column;
    while (end < span.last && (screen.At(end + 1, row).background & 7) == background) ++end;
    if (background != kBlack || cover) {
      svg << "<rect x=\"" << Left(column) << "\" y=\"" << Top(row) << "\" width=\""
          << (end - column + 1) * kCellWidth << "\" height=\"" << kCellHeight << "\" fill=\""
          << CssColour(background) << "\"/>\n";
    }
    column = end + 1;
  }
}

// Runs of one block glyph and foreground in a span.
void AppendBlocks(std::ostream& svg, const ScreenBuffer& screen, const CellSpan& span) {
  const int row = span.row;
  int column = span.first;
  while (column <= span.last) {
    const Cell& cell = screen.At(column, row);
    int end = column;
    while (end < span.last && screen.At(end + 1, row).glyph == cell.glyph &&
           screen.At(end + 1, row).foreground == cell.foreground) {
      ++end;
    }
    if (IsBlock(cell.glyph)) {
      const int foreground = cell.foreground & 15;
      svg << "<rect x=\"" << Left(column) << "\" y=\"" << Top(row) << "\" width=\""
          << (end - column + 1) * kCellWidth << "\" height=\"" << kCellHeight << "\" fill=\"";
      if (cell.glyph == kFullBlock) {
        svg << CssColour(static_cast<std::size_t>(foreground));
      } else {
        svg << "url(#" << PatternId(cell.glyph, foreground) << ")";
      }
      svg << "\"/>\n";
    }
    column = end + 1;
  }
}

void AppendText(std::ostream& svg, int column, int row, int foreground, const std::string& cp437) {
  svg << "<text x=\"" << Left(column) << "\" y=\"" << Top(row) + kBaseline << "\" fill=\""
      << CssColour(foreground) << "\"";
  // Fits a word to its cells in viewers that honour textLength; words are
  // short, so any other viewer's drift stays inside a cell.
  if (cp437.size() > 1) {
    svg << " textLength=\"" << cp437.size() * kCellWidth << "\" lengthAdjust=\"spacingAndGlyphs\"";
  }
  svg << ">" << XmlEscaped(Utf8FromCp437(cp437)) << "</text>\n";
}

// One text for each word of one foreground in a span: a blank, a block or a
// change of colour ends a word.
void AppendForegrounds(std::ostream& svg, const ScreenBuffer& screen, const CellSpan& span) {
  const int row = span.row;
  std::string word;
  int word_column = 0;
  int word_foreground = 0;
  const auto flush = [&] {
    if (!word.empty()) AppendText(svg, word_column, row, word_foreground, word);
    word.clear();
  };
  for (int column = span.first; column <= span.last; ++column) {
    const Cell& cell = screen.At(column, row);
    const int foreground = cell.foreground & 15;
    if (cell.IsBlank() || IsBlock(cell.glyph) || foreground != word_foreground) flush();
    if (cell.IsBlank() || IsBlock(cell.glyph)) continue;
    if (word.empty()) {
      word_column = column;
      word_foreground = foreground;
    }
    word.push_back(static_cast<char>(cell.glyph));
  }
  flush();
}

}  // namespace

void AddShadesUsed(const ScreenBuffer& screen, ShadesUsed& used) {
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      if (ShadeOf(cell.glyph) != nullptr) used.insert({cell.glyph, cell.foreground & 15});
    }
  }
}

// Each shade's pattern: a tile of its pixels, as one rectangle per run of
// set pixels in a row of the tile, crisp at any scale.
void AppendSvgStart(std::ostream& svg, const ShadesUsed& used) {
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
      << "\" viewBox=\"0 0 " << kWidth << " " << kHeight << "\" font-family=\"monospace\" font-size=\""
      << kFontSize << "\" xml:space=\"preserve\">\n";
  if (!used.empty()) {
    svg << "<defs>\n";
    for (const auto& [glyph, foreground] : used) {
      const Shade& shade = *ShadeOf(glyph);
      svg << "<pattern id=\"" << PatternId(glyph, foreground) << "\" width=\"" << shade.rows[0].size()
          << "\" height=\"" << shade.rows.size() << "\" patternUnits=\"userSpaceOnUse\" fill=\""
          << CssColour(static_cast<std::size_t>(foreground)) << "\" shape-rendering=\"crispEdges\">";
      for (std::size_t y = 0; y < shade.rows.size(); ++y) {
        const std::string_view pixels = shade.rows[y];
        for (std::size_t x = 0; x < pixels.size();) {
          if (pixels[x] != '#') {
            ++x;
            continue;
          }
          std::size_t end = x;
          while (end < pixels.size() && pixels[end] == '#') ++end;
          svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x << "\" height=\"1\"/>";
          x = end;
        }
      }
      svg << "</pattern>\n";
    }
    svg << "</defs>\n";
  }
  svg << "<rect width=\"" << kWidth << "\" height=\"" << kHeight << "\" fill=\"" << CssColour(kBlack)
      << "\"/>\n";
}

void AppendCells(std::ostream& svg, const ScreenBuffer& screen, std::span<const CellSpan> spans, bool cover) {
  for (const CellSpan& span : spans) AppendBackgrounds(svg, screen, span, cover);
  for (const CellSpan& span : spans) AppendBlocks(svg, screen, span);
  for (const CellSpan& span : spans) AppendForegrounds(svg, screen, span);
}

std::string SvgFromScreen(const ScreenBuffer& screen) {
  std::ostringstream svg;
  ShadesUsed used;
  AddShadesUsed(screen, used);
  AppendSvgStart(svg, used);
  std::array<CellSpan, ScreenBuffer::kRows> rows{};
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    rows[static_cast<std::size_t>(row - 1)] = {row, 1, ScreenBuffer::kColumns};
  }
  AppendCells(svg, screen, rows, false);
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace tulvar::screenshots
