#include "web/page_platform.h"

#include <algorithm>
#include <optional>

#include "web/page_keys.h"
#include "web/selected_item.h"

namespace tulvar {
namespace {

// The frame the page should show for the cell model.
PageFrame FrameOf(const ScreenBuffer& screen) {
  PageFrame frame;
  std::size_t at = 0;
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      frame.text_memory[at++] = cell.glyph;
      frame.text_memory[at++] = cell.Attribute();
    }
  }
  frame.cursor_column = screen.column();
  frame.cursor_row = screen.row();
  frame.cursor_shown = screen.CursorVisible();
  if (frame.cursor_shown) {
    frame.cursor_start = screen.cursor_start();
    frame.cursor_end = std::min(screen.cursor_end(), 15);
  }
  if (const std::optional<SelectedItem> item = FindSelectedItem(screen)) {
    frame.selected_row = item->row;
    frame.selected_first = item->first_column;
    frame.selected_last = item->last_column;
  }
  return frame;
}

}  // namespace

void PagePlatform::Present(const ScreenBuffer& screen, FrameInfo info) {
  if (shown_screen_ && !info.new_screen && screen == *shown_screen_) return;
  PageFrame frame = FrameOf(screen);
  frame.new_screen = info.new_screen;
  shown_screen_ = screen;
  if (shown_ && frame == *shown_) return;
  page_.ShowFrame(frame);
  shown_ = frame;
}

// Once the break is taken in, what follows it does not matter: the program
// ends at its next key read or write.
bool PagePlatform::TakeInput(TypeAhead& keys) {
  std::size_t taken = 0;
  while (taken < kInputPiece && !break_requested_) {
    const std::optional<PageInput> input = page_.NextInput(kInputPiece - taken);
    if (!input) break;
    switch (input->kind) {
      case PageInput::Kind::kKey:
        if (const std::optional<Keystroke> keystroke = KeystrokeOfPageKey(input->key)) keys.Add(*keystroke);
        ++taken;
        break;
      case PageInput::Kind::kText:
        // Once the type-ahead is full, the rest of the piece is dropped
        // unread, as its keys would be.
        for (const char32_t character : input->text) {
          const std::optional<Keystroke> keystroke = TypedKeystroke(character);
          if (keystroke && !keys.Add(*keystroke)) break;
        }
        taken += std::max<std::size_t>(input->text.size(), 1);
        break;
      case PageInput::Kind::kBreak:
        break_requested_ = true;
        ++taken;
        break;
    }
  }
  return taken > 0;
}

void PagePlatform::WaitForInput(int timeout_ms, TypeAhead& keys) {
  if (TakeInput(keys) || timeout_ms == 0) return;
  page_.WaitForInput(timeout_ms);
  TakeInput(keys);
}

}  // namespace tulvar
