// When a pause ends. A pause lasts its milliseconds and never ends early.
// When its time is up while the console still holds input back (a
// terminal's lone ESC waiting out its quiet time), it waits once more, until
// that input is due: an Esc typed just before the end of the pause is then a
// key when the program tests for one right after it, not one step later.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

namespace tulvar {

class PauseTimer {
 public:
  PauseTimer(std::int64_t start_ms, int milliseconds) : end_ms_(start_ms + std::max(milliseconds, 0)) {}

  // How long to wait from `now_ms`, or nothing once the pause is over.
  // `held_until_ms` is until when input is held back
  // (Platform::InputHeldUntil), nothing while none is; no wait runs past
  // it, so the held input becomes a key as soon as it can.
  std::optional<int> WaitMs(std::int64_t now_ms, std::optional<std::int64_t> held_until_ms) {
    if (now_ms >= end_ms_ && !extended_) {
      extended_ = true;
      if (held_until_ms && *held_until_ms > end_ms_) end_ms_ = *held_until_ms;
    }
    if (now_ms >= end_ms_) return std::nullopt;
    std::int64_t wait = end_ms_ - now_ms;
    if (held_until_ms) wait = std::clamp<std::int64_t>(*held_until_ms - now_ms, 0, wait);
    return static_cast<int>(wait);
  }

 private:
  std::int64_t end_ms_;
  bool extended_ = false;  // the pause has had its one extension
};

}  // namespace tulvar
