// What the browser front end's console needs of the page it runs in: a
// terminal emulator to show bytes, the bytes the user typed, a way to wait
// for them, and the page's clocks. The page itself is JavaScript; tests put
// a fake in its place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/random.h"

namespace tulvar {

class PageLink {
 public:
  virtual ~PageLink() = default;

  // Hands the terminal emulator bytes to show, in order.
  virtual void Write(std::string_view bytes) = 0;
  // Appends every byte typed, pasted or tapped since the last call.
  virtual void TakeInput(std::string& bytes) = 0;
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
