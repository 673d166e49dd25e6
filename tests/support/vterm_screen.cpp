#include "tests/support/vterm_screen.h"

#include <vterm.h>

#include <array>
#include <string>
#include <utility>

#include "core/cp437.h"
#include "core/utf8.h"

namespace tulvar::e2e {
namespace {

// The CGA palette, 0 Black to 15 White, written out again here on purpose:
// the tests read colours back through their own table, not the renderer's.
constexpr std::array<TermRgb, 16> kCga = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// ANSI red-green-blue order to CGA blue-green-red order.
constexpr std::array<int, 8> kCgaForAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

void OnOutput(const char* bytes, size_t length, void* user) {
  static_cast<std::string*>(user)->append(bytes, length);
}

// The length of `bytes` without a UTF-8 character that its end cuts short.
std::size_t WholeCharactersLength(std::string_view bytes) {
  const std::size_t from = bytes.size() < 3 ? 0 : bytes.size() - 3;
  for (std::size_t lead = bytes.size(); lead-- > from;) {
    const int length = Utf8Length(static_cast<std::uint8_t>(bytes[lead]));
    if (length == 0) continue;  // a continuation byte: the lead is further back
    return bytes.size() - lead < static_cast<std::size_t>(length) ? lead : bytes.size();
  }
  return bytes.size();
}

}  // namespace

struct VtermScreen::Callbacks {
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<VtermScreen*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible_ = value->boolean != 0;
    if (prop == VTERM_PROP_ALTSCREEN && value->boolean != 0) self->alternate_screen_used_ = true;
    return 1;
  }
  static constexpr VTermScreenCallbacks kScreen = {
      nullptr, nullptr, nullptr, &SetTermProp, nullptr, nullptr, nullptr, nullptr,
  };
};

bool LooksSame(const TermCell& a, const TermCell& b) {
  return a.glyph == b.glyph && a.background == b.background &&
         (a.glyph == " " || a.foreground == b.foreground);
}

int CgaFromAnsiIndex(int index) { return kCgaForAnsi[static_cast<std::size_t>(index & 7)] + (index & 8); }

int CgaNearest(const TermRgb& rgb) {
  int best = 0;
  int best_distance = 1 << 30;
  for (int code = 0; code < 16; ++code) {
    const TermRgb& cga = kCga[static_cast<std::size_t>(code)];
    const int red = rgb.red - cga.red;
    const int green = rgb.green - cga.green;
    const int blue = rgb.blue - cga.blue;
    const int distance = red * red + green * green + blue * blue;
    if (distance < best_distance) {
      best = code;
      best_distance = distance;
    }
  }
  return best;
}

VtermScreen::VtermScreen(int columns, int rows)
    : vterm_(vterm_new(rows, columns)), screen_(nullptr), columns_(columns), rows_(rows) {
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, &OnOutput, &replies_);
  screen_ = vterm_obtain_screen(vterm_);
  // With the alternate screen enabled the emulator reports a switch to it.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_set_callbacks(screen_, &Callbacks::kScreen, this);
  vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(vterm_); }

// libvterm 0.1.4 does not carry a character over from one write to the
// next: one cut after its first byte shows as unknown glyphs and moves the
// rest of the row. A read from the terminal ends wherever the program's
// write did, so a character cut there waits here for its other bytes.
void VtermScreen::Feed(std::string_view bytes) {
  std::string whole = std::exchange(cut_character_, {});
  whole.append(bytes);
  const std::size_t length = WholeCharactersLength(whole);
  cut_character_ = whole.substr(length);
  vterm_input_write(vterm_, whole.data(), length);
  vterm_screen_flush_damage(screen_);
}

void VtermScreen::Resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(vterm_, rows, columns);
}

std::string VtermScreen::TakeReplies() {
  std::string replies;
  replies.swap(replies_);
  return replies;
}

TermCell VtermScreen::Cell(int column, int row) const {
  TermCell cell;
  VTermScreenCell raw{};
  const VTermPos pos{row - 1, column - 1};
  if (vterm_screen_get_cell(screen_, pos, &raw) == 0) return cell;
  for (const uint32_t character : raw.chars) {
    if (character == 0) break;
    AppendUtf8(cell.glyph, static_cast<char32_t>(character));
  }
  if (cell.glyph.empty()) cell.glyph.push_back(' ');
  const auto convert = [this](VTermColor colour, int& cga, TermRgb& rgb, int& index, bool default_flag) {
    if (default_flag) {
      cga = kDefaultColour;
    } else if (VTERM_COLOR_IS_INDEXED(&colour)) {
      index = colour.indexed.idx;
    }
    vterm_screen_convert_color_to_rgb(screen_, &colour);
    rgb = {colour.rgb.red, colour.rgb.green, colour.rgb.blue};
    if (default_flag) return;
    cga = index >= 0 && index < 16 ? CgaFromAnsiIndex(index) : CgaNearest(rgb);
  };
  convert(raw.fg, cell.foreground, cell.foreground_rgb, cell.foreground_index,
          VTERM_COLOR_IS_DEFAULT_FG(&raw.fg));
  convert(raw.bg, cell.background, cell.background_rgb, cell.background_index,
          VTERM_COLOR_IS_DEFAULT_BG(&raw.bg));
  return cell;
}

std::string VtermScreen::RowText(int row, int first, int last) const {
  if (last == 0) last = columns_;
  std::string text;
  for (int column = first; column <= last; ++column) text += Cell(column, row).glyph;
  return text;
}

bool VtermScreen::TextAt(int column, int row, std::string_view utf8) const {
  std::string shown;
  for (int c = column; c <= columns_ && shown.size() < utf8.size(); ++c) shown += Cell(c, row).glyph;
  return shown == utf8;
}

int VtermScreen::cursor_column() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
  return pos.col + 1;
}

int VtermScreen::cursor_row() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
  return pos.row + 1;
}

}  // namespace tulvar::e2e
