// The console in a web page, on the console core: every frame handed to the
// page as the VGA's text memory and cursor (the page draws it as the VGA's
// text mode does), the page's keys through the PC keyboard's table and its
// typed text through the code page, and waits as waits on the page, so the
// page stays alive while the program waits. Ctrl+C with nothing selected is
// the user break.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/console_core.h"
#include "web/page_link.h"

namespace tulvar {

class WebConsole final : public ConsoleCore {
 public:
  // Input is taken in pieces of at most this many keys and characters, one
  // piece each time the program looks for input, as the terminal reads
  // 4096 bytes at a time; what the type-ahead has no room for is dropped.
  static constexpr std::size_t kInputPiece = 1024;

  // Nothing is shown before the first wait.
  explicit WebConsole(PageLink& page);

  // The next frame is a new screen.
  void ClearScreen() override;

 protected:
  TimeOfDay TimeOfDayNow() override { return page_.TimeOfDayNow(); }
  bool BreakRequested() override { return break_requested_; }
  std::int64_t NowMs() override { return page_.NowMs(); }
  // Hands the page the frame, unless it is the one the page shows.
  void Present(bool final_frame) override;
  void WaitForInput(int timeout_ms) override;
  // Takes in what the page has received, so a Ctrl+C is seen at once.
  void ServiceEvents() override { TakeInput(); }
  // A page's timers fire a little late, a millisecond or more each time,
  // and drawing a frame on the page takes a little time too: the intro's
  // 77 pauses in a row would add that up. A pause that follows another at
  // once counts from when that one was due.
  std::int64_t PauseCountsFromMs(std::int64_t now_ms) override;
  void PauseReturned(std::int64_t due_ms) override;

 private:
  // One piece of input; true when anything came.
  bool TakeInput();

  PageLink& page_;
  // The cell model and the frame the page shows (nothing before the first
  // frame), so an unchanged screen costs one comparison.
  std::optional<ScreenBuffer> shown_screen_;
  std::optional<PageFrame> shown_;
  bool new_screen_ = false;
  bool break_requested_ = false;
  // When the last pause returned (nothing before the first), and when it
  // was due to.
  std::optional<std::int64_t> pause_returned_ms_;
  std::int64_t pause_due_ms_ = 0;
};

}  // namespace tulvar
