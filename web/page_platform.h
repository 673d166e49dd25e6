// The program's platform in a web page: every frame handed to the page as
// the VGA's text memory and cursor (the page draws it as the VGA's text
// mode does), the page's keys through the PC keyboard's table and its typed
// text through the code page, and waits as waits on the page, so the page
// stays alive while the program waits. Ctrl+C with nothing selected is the
// user break.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/platform.h"
#include "web/page_link.h"

namespace tulvar {

class PagePlatform final : public Platform {
 public:
  // Input is taken in pieces of at most this many keys and characters, one
  // piece each time the program looks for input, as the terminal reads
  // 4096 bytes at a time; what the type-ahead has no room for is dropped.
  static constexpr std::size_t kInputPiece = 1024;

  explicit PagePlatform(PageLink& page) : page_(page) {}

  std::int64_t NowMs() override { return page_.NowMs(); }
  TimeOfDay TimeOfDayNow() override { return page_.TimeOfDayNow(); }
  // Hands the page the frame, unless it is the one the page shows.
  void Present(const ScreenBuffer& screen, FrameInfo info) override;
  void WaitForInput(int timeout_ms, TypeAhead& keys) override;
  bool BreakRequested() override { return break_requested_; }

 private:
  // One piece of input; true when anything came.
  bool TakeInput(TypeAhead& keys);

  PageLink& page_;
  // The cell model and the frame the page shows (nothing before the first
  // frame), so an unchanged screen costs one comparison.
  std::optional<ScreenBuffer> shown_screen_;
  std::optional<PageFrame> shown_;
  bool break_requested_ = false;
};

}  // namespace tulvar
