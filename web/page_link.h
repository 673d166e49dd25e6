// What the browser front end's console needs of the page it runs in: a
// screen to show frames on (the page draws them as the VGA draws its text
// mode), the keys and text the user gave, a way to wait for them, and the
// page's clocks. The page itself is JavaScript; tests put a fake in its
// place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/random.h"
#include "core/screen_buffer.h"
#include "keyboard/pc_keyboard.h"

namespace tulvar {

// One frame as the page shows it.
struct PageFrame {
  static constexpr int kCells = ScreenBuffer::kColumns * ScreenBuffer::kRows;

  // The cells row by row as the VGA's text memory holds them, two bytes a
  // cell: the code, then the attribute (background << 4 | foreground).
  std::array<std::uint8_t, 2 * kCells> text_memory{};
  // The cursor: its cell (column 1-80, row 1-25) and scan lines 0-15; the
  // page draws it only when shown.
  int cursor_column = 1;
  int cursor_row = 1;
  int cursor_start = 0;
  int cursor_end = 0;
  bool cursor_shown = false;
  // The selected item of a list screen, named in words in the page's text
  // for screen readers: its row and columns (row 0: none).
  int selected_row = 0;
  int selected_first = 0;
  int selected_last = 0;
  // The program cleared the screen since the last frame: a new screen,
  // which the page announces once.
  bool new_screen = false;

  friend bool operator==(const PageFrame&, const PageFrame&) = default;
};

// A key pressed on the page, as KeyboardEvent tells it.
struct PageKey {
  std::string code;  // the physical key: "ArrowUp", "Numpad8", "F10" ...
  std::string key;   // what the key means in the layout: "ArrowUp", "8" ...
  Modifiers modifiers = 0;
};

// What the user gave the page, oldest first: a key, a piece of text typed
// or pasted (characters beyond the keys), or the user break (Ctrl+C with
// nothing selected).
struct PageInput {
  enum class Kind { kKey, kText, kBreak };
  Kind kind = Kind::kKey;
  PageKey key;          // kKey
  std::u32string text;  // kText
};

class PageLink {
 public:
  virtual ~PageLink() = default;

  // Shows the frame.
  virtual void ShowFrame(const PageFrame& frame) = 0;
  // The oldest input the page holds, or nothing when it holds none. A text
  // comes at most `max_text` characters at a time; the page keeps the rest
  // for the next call, so a paste of any size reaches the program in
  // pieces.
  virtual std::optional<PageInput> NextInput(std::size_t max_text) = 0;
  // Returns once input is waiting, or after `timeout_ms` (-1: no limit). In
  // the page the program's stack is put aside while it waits, so the page
  // runs on, and no timer runs when there is no limit.
  virtual void WaitForInput(int timeout_ms) = 0;
  // Milliseconds on a clock that never goes back.
  virtual std::int64_t NowMs() = 0;
  // The local time of day.
  virtual TimeOfDay TimeOfDayNow() = 0;
};

}  // namespace tulvar
