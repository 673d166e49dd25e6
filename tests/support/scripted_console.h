// A console for tests: the real cell model, keys given in advance or at a
// virtual time, a virtual clock that PauseMs advances (a whole scan takes no
// real time), a fixed time of day, and every pause and the exit code
// recorded. A read with no key left throws ScriptExhausted, so no test can
// hang waiting for a key.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/buffer_console.h"

namespace tulvar::testing {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the script ran out of keys: the program waited for one more") {}
};

class ScriptedConsole final : public BufferConsole {
 public:
  // Keys available at once, in order.
  void QueueKeys(std::initializer_list<KeyCode> keys);
  // Each character of `text` as its key code ("T" is 84).
  void QueueText(std::string_view text);
  // Keys that arrive when the virtual clock reaches `at_ms`.
  void QueueKeysAt(long at_ms, std::initializer_list<KeyCode> keys);
  // A user break (Ctrl-C) arriving at virtual time `at_ms`.
  void QueueBreakAt(long at_ms) { break_at_ms_ = at_ms; }
  void SetTimeOfDay(TimeOfDay time) { time_of_day_ = time; }
  void SetSeed(std::uint32_t seed);

  // Called with the pause's length before the clock advances, and before
  // each key read, so a test can look at the screen at those moments.
  std::function<void(int)> on_pause;
  std::function<void()> on_read;

  long now_ms() const { return now_ms_; }
  const std::vector<int>& pauses() const { return pauses_; }
  int keys_read() const { return keys_read_; }
  std::size_t keys_left() const { return keys_.size(); }
  std::optional<int> exit_code() const { return exit_code_; }

  KeyCode ReadKeyCode() override;
  bool KeyWaiting() override;
  void PauseMs(int milliseconds) override;
  [[noreturn]] void EndProgram(int code) override;

 protected:
  TimeOfDay TimeOfDayNow() override { return time_of_day_; }
  bool BreakRequested() override { return break_at_ms_ && *break_at_ms_ <= now_ms_; }

 private:
  struct TimedKey {
    long at_ms;
    KeyCode code;
  };

  std::deque<TimedKey> keys_;
  std::optional<long> break_at_ms_;
  TimeOfDay time_of_day_{12, 34, 56, 78};
  long now_ms_ = 0;
  std::vector<int> pauses_;
  int keys_read_ = 0;
  std::optional<int> exit_code_;
};

}  // namespace tulvar::testing
