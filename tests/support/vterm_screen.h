// A terminal emulator in memory (libvterm) for tests: feed it the bytes a
// program writes to its terminal and read back what a user would see, cell
// by cell (glyph, colours as CGA codes), with the cursor and its visibility.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace tulvar::e2e {

// A cell's colour when no SGR colour was set: the terminal's own default.
inline constexpr int kDefaultColour = -1;

struct TermRgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const TermRgb&, const TermRgb&) = default;
};

struct TermCell {
  std::string glyph;                // UTF-8; " " for a cell never written
  int foreground = kDefaultColour;  // CGA code 0-15 (see CgaFromAnsiIndex, CgaNearest)
  int background = kDefaultColour;
  TermRgb foreground_rgb;  // as the emulator's palette shows it
  TermRgb background_rgb;
  int foreground_index = -1;  // the palette index, or -1 for 24-bit colour
  int background_index = -1;
  friend bool operator==(const TermCell&, const TermCell&) = default;
};

class VtermScreen {
 public:
  VtermScreen(int columns, int rows);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  // Bytes as the program wrote them, in any pieces: a character cut at the
  // end of one is shown once the rest comes.
  void Feed(std::string_view bytes);
  void Resize(int columns, int rows);
  // Bytes the emulator answers with (replies to queries), taken once.
  std::string TakeReplies();

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // Column 1.., row 1.., as on the program's screen.
  TermCell Cell(int column, int row) const;
  // Columns first..last (0: the last column) as UTF-8.
  std::string RowText(int row, int first = 1, int last = 0) const;
  // The cells from (column, row) show `utf8`.
  bool TextAt(int column, int row, std::string_view utf8) const;
  int cursor_column() const;
  int cursor_row() const;
  bool cursor_visible() const { return cursor_visible_; }
  bool alternate_screen_used() const { return alternate_screen_used_; }

 private:
  struct Callbacks;  // libvterm's callbacks reach the members through it
  friend struct Callbacks;

  VTerm* vterm_;
  VTermScreen* screen_;
  int columns_;
  int rows_;
  bool cursor_visible_ = true;
  bool alternate_screen_used_ = false;
  std::string replies_;
  std::string cut_character_;  // a UTF-8 character's first bytes, fed without the rest
};

// Two cells a user cannot tell apart: the same glyph and background, and
// the same foreground unless the glyph is a blank, which shows none.
bool LooksSame(const TermCell& a, const TermCell& b);

// The CGA colour a terminal cell colour stands for: ANSI indices 0-15 by
// their place in the ANSI order, anything else by the nearest CGA colour.
int CgaFromAnsiIndex(int index);
int CgaNearest(const TermRgb& rgb);

}  // namespace tulvar::e2e
