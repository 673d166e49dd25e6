// The console in a web page, on the console core: the cell model shown
// through the Renderer on the page's terminal emulator (24-bit colour, UTF-8
// glyphs), the page's input through the KeyDecoder, and waits as waits on
// the page, so the page stays alive while the program waits. Ctrl+C is the
// user break.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/console_core.h"
#include "terminal/frame_output.h"
#include "terminal/key_decoder.h"
#include "web/page_link.h"

namespace tulvar {

// The byte a terminal sends for Ctrl+C. A terminal turns it into the
// interrupt signal before the program could read it; the page's console
// does the same, so it never reaches the program as a key.
inline constexpr char kInterruptByte = '\x03';

class WebConsole final : public ConsoleCore {
 public:
  // Nothing is shown before the first wait; the first frame clears the
  // emulator and paints every cell.
  explicit WebConsole(PageLink& page);

 protected:
  TimeOfDay TimeOfDayNow() override { return page_.TimeOfDayNow(); }
  bool BreakRequested() override { return break_requested_; }
  std::int64_t NowMs() override { return page_.NowMs(); }
  void Present(bool final_frame) override;
  void WaitForInput(int timeout_ms) override;
  std::optional<std::int64_t> InputHeldUntil() const override { return decoder_.Deadline(); }
  // Takes in what the page has received, so a Ctrl+C is seen at once.
  void ServiceEvents() override { TakeInput(); }
  // A page's timers fire a little late, a millisecond or more each time,
  // and the intro's 77 pauses in a row would add that up: a pause that
  // follows another at once is shorter by what that one overran.
  std::int64_t PauseCountsFromMs(std::int64_t now_ms) override;
  void PauseReturned(std::int64_t due_ms) override;

 private:
  bool TakeInput();

  PageLink& page_;
  FrameOutput output_;
  KeyDecoder decoder_;
  std::vector<KeyCode> decoded_;
  std::string input_;
  bool break_requested_ = false;
  // When the last pause returned, and how far past its end.
  std::int64_t pause_returned_ms_ = 0;
  std::int64_t pause_overrun_ms_ = 0;
};

}  // namespace tulvar
