#include "tools/screenshots/svg_picture.h"

#include <sstream>

#include "core/cp437.h"

namespace tulvar::screenshots {
namespace {

constexpr int kWidth = ScreenBuffer::kColumns * kCellWidth;
constexpr int kHeight = ScreenBuffer::kRows * kCellHeight;
// The text's baseline below the top of its cell, and a font size whose block
// glyphs about fill the cell's height.
constexpr int kBaseline = 16;
constexpr int kFontSize = 16;

// The shades and the full block are drawn as rectangles of the foreground,
// as opaque as the glyph is dense, so they tile like the screen's cells do
// whatever font the viewer has.
double BlockOpacity(std::uint8_t glyph) {
  switch (glyph) {
    case kShadeLight:
      return 0.25;
    case kShadeMedium:
      return 0.5;
    case kShadeDark:
      return 0.75;
    case kFullBlock:
      return 1.0;
    default:
      return 0.0;
  }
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
          << kCgaPalette[background] << "\"/>\n";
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
    const double opacity = BlockOpacity(cell.glyph);
    if (opacity > 0) {
      svg << "<rect x=\"" << Left(column) << "\" y=\"" << Top(row) << "\" width=\""
          << (end - column + 1) * kCellWidth << "\" height=\"" << kCellHeight << "\" fill=\""
          << kCgaPalette[cell.foreground & 15] << "\"";
      if (opacity < 1) svg << " fill-opacity=\"" << opacity << "\"";
      svg << "/>\n";
    }
    column = end + 1;
  }
}

void AppendText(std::ostream& svg, int column, int row, int foreground, const std::string& cp437) {
  svg << "<text x=\"" << Left(column) << "\" y=\"" << Top(row) + kBaseline << "\" fill=\""
      << kCgaPalette[foreground] << "\"";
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
    if (cell.IsBlank() || BlockOpacity(cell.glyph) > 0 || foreground != word_foreground) flush();
    if (cell.IsBlank() || BlockOpacity(cell.glyph) > 0) continue;
    if (word.empty()) {
      word_column = column;
      word_foreground = foreground;
    }
    word.push_back(static_cast<char>(cell.glyph));
  }
  flush();
}

}  // namespace

void AppendSvgStart(std::ostream& svg) {
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
      << "\" viewBox=\"0 0 " << kWidth << " " << kHeight << "\" font-family=\"monospace\" font-size=\""
      << kFontSize << "\" xml:space=\"preserve\">\n";
  svg << "<rect width=\"" << kWidth << "\" height=\"" << kHeight << "\" fill=\"" << kCgaPalette[kBlack]
      << "\"/>\n";
}

void AppendCells(std::ostream& svg, const ScreenBuffer& screen, std::span<const CellSpan> spans, bool cover) {
  for (const CellSpan& span : spans) AppendBackgrounds(svg, screen, span, cover);
  for (const CellSpan& span : spans) AppendBlocks(svg, screen, span);
  for (const CellSpan& span : spans) AppendForegrounds(svg, screen, span);
}

std::string SvgFromScreen(const ScreenBuffer& screen) {
  std::ostringstream svg;
  AppendSvgStart(svg);
  std::array<CellSpan, ScreenBuffer::kRows> rows{};
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    rows[static_cast<std::size_t>(row - 1)] = {row, 1, ScreenBuffer::kColumns};
  }
  AppendCells(svg, screen, rows, false);
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace tulvar::screenshots
