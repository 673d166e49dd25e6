// The console in a web page: the cell model shown through the Renderer on the
// page's terminal emulator (24-bit colour, UTF-8 glyphs), the page's input
// through the KeyDecoder into a 15-key type-ahead, and pauses and key reads
// as waits on the page, so the page stays alive while the program waits.
// Ctrl+C is the user break.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/buffer_console.h"
#include "terminal/key_decoder.h"
#include "terminal/renderer.h"
#include "terminal/type_ahead.h"
#include "web/page_link.h"

namespace tulvar {

// The byte a terminal sends for Ctrl+C. A terminal turns it into the
// interrupt signal before the program could read it; the page's console
// does the same, so it never reaches the program as a key.
inline constexpr char kInterruptByte = '\x03';

class WebConsole final : public BufferConsole {
 public:
  // Nothing is shown before the first wait; the first frame clears the
  // emulator and paints every cell.
  explicit WebConsole(PageLink& page);

  // Shows the frame, then waits on the page until a key is decoded.
  KeyCode ReadKeyCode() override;
  // Never waits: takes in what the page has received so far.
  bool KeyWaiting() override;
  // Shows the frame, then waits on the page until the time is up, as the
  // terminal console's pause does (PauseTimer): a lone Esc held when it is
  // up is waited for, so the key test after the pause sees it, and a user
  // break ends the pause and the program at once. A page's timers fire a
  // little late, a millisecond or more each time, and the intro's 77 pauses
  // in a row would add that up: a pause that follows another at once is
  // shorter by what that one overran.
  void PauseMs(int milliseconds) override;
  // Shows the final frame and throws ProgramExit{code}.
  [[noreturn]] void EndProgram(int code) override;

  // Byte counts of the frames sent, for the benchmarks.
  const Renderer& renderer() const { return renderer_; }

 protected:
  TimeOfDay TimeOfDayNow() override { return page_.TimeOfDayNow(); }
  bool BreakRequested() override { return break_requested_; }

 private:
  void Present();
  void TakeInput();
  void Queue();
  int QuietTimeoutMs();
  void Settle();

  PageLink& page_;
  Renderer renderer_;
  std::string pending_;  // bytes that go out with the next frame
  KeyDecoder decoder_;
  TypeAhead type_ahead_;
  std::vector<KeyCode> decoded_;
  std::string input_;
  bool break_requested_ = false;
  // When the last pause returned, and how far past its end.
  std::int64_t pause_returned_ms_ = 0;
  std::int64_t pause_overrun_ms_ = 0;
};

}  // namespace tulvar
