// The tests' platform under the program's one console (PcConsole): a
// virtual clock that only the console's waits advance (a whole scan takes no
// real time), keys typed at given moments, a user break at a given moment,
// a fixed time of day, and a record of every frame presented and every wait.
// A wait for a key that the script will never give throws ScriptExhausted,
// so no test can hang.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/platform.h"

namespace tulvar::testing {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the script ran out of keys: the program waited for one more") {}
};

class TestPlatform final : public Platform {
 public:
  // Keys the user types as the program takes them: each arrives once the
  // ones queued before it have, and waits for room in the type-ahead, so
  // none is lost. Codes as the program reads them: 0 and the scan code after
  // it, in this call or the next, are one extended key, which arrives once
  // its scan code is queued.
  void QueueKeys(std::initializer_list<KeyCode> codes);
  // Each character of `text` as its key code ("T" is 84).
  void QueueText(std::string_view text);
  // Keys typed all at once when the clock reaches `at_ms`: those the
  // type-ahead has no room for are dropped, as on every real console.
  void QueueKeysAt(std::int64_t at_ms, std::initializer_list<KeyCode> codes);
  // A key that arrives at `at_ms` and is held back for `held_ms` before it
  // becomes a key, as the terminal's decoder holds a lone ESC.
  void QueueHeldKeyAt(std::int64_t at_ms, Keystroke key, int held_ms);
  // A user break (Ctrl+C) arriving when the clock reaches `at_ms`.
  void QueueBreakAt(std::int64_t at_ms) { break_at_ms_ = at_ms; }
  void SetTimeOfDay(TimeOfDay time) { time_of_day_ = time; }
  // As a real machine is: a wait that times out ends `late_ms` after its
  // time, and presenting a frame takes `drawing_ms`.
  void SetTimersLate(int late_ms) { timers_late_ms_ = late_ms; }
  void SetDrawingTime(int drawing_ms) { drawing_ms_ = drawing_ms; }

  // Called with each frame presented, as it is presented.
  std::function<void(const ScreenBuffer& screen, FrameInfo info)> on_present;

  std::int64_t now_ms() const { return now_ms_; }
  // The timeout of every wait for input, in order (0: a look, -1: no limit).
  const std::vector<int>& waits() const { return waits_; }
  // The last frame presented, if any, and how many have been.
  const std::optional<ScreenBuffer>& presented() const { return presented_; }
  int frames_presented() const { return frames_presented_; }
  bool final_frame_presented() const { return final_frame_presented_; }
  // Codes not yet handed to the console, and those handed to it so far.
  std::size_t codes_in_script() const;
  std::size_t codes_handed() const { return codes_handed_; }
  // Keystrokes typed at a moment that found the type-ahead full.
  int keystrokes_dropped() const { return keystrokes_dropped_; }
  // The most keystrokes the type-ahead held after any wait.
  std::size_t most_keystrokes_waiting() const { return most_keystrokes_waiting_; }

  std::int64_t NowMs() override { return now_ms_; }
  TimeOfDay TimeOfDayNow() override { return time_of_day_; }
  void Present(const ScreenBuffer& screen, FrameInfo info) override;
  // Hands over the keys due; when there were none, runs the clock to the
  // next key that can be taken, the break or the timeout, whichever comes
  // first, and hands over what is due then.
  void WaitForInput(int timeout_ms, TypeAhead& keys) override;
  std::optional<std::int64_t> InputHeldUntil() const override { return held_until_ms_; }
  bool BreakRequested() override { return break_at_ms_ && *break_at_ms_ <= now_ms_; }

 private:
  struct TimedKey {
    std::int64_t at_ms;
    Keystroke key;
    bool waits_for_room;  // typed as the program takes keys, never dropped
    int held_ms = 0;
    bool awaits_scan = false;  // an extended key's 0, its scan code not queued yet
  };

  void Add(const TimedKey& key);
  void AddCodes(std::int64_t at_ms, std::initializer_list<KeyCode> codes, bool waits_for_room);
  bool TakeDue(TypeAhead& keys);

  std::deque<TimedKey> script_;  // in order of arrival
  std::optional<std::int64_t> break_at_ms_;
  std::optional<Keystroke> held_;
  std::optional<std::int64_t> held_until_ms_;
  TimeOfDay time_of_day_{12, 34, 56, 78};
  std::int64_t now_ms_ = 0;
  std::vector<int> waits_;
  std::optional<ScreenBuffer> presented_;
  int frames_presented_ = 0;
  bool final_frame_presented_ = false;
  std::size_t codes_handed_ = 0;
  int keystrokes_dropped_ = 0;
  std::size_t most_keystrokes_waiting_ = 0;
  int timers_late_ms_ = 0;
  int drawing_ms_ = 0;
};

}  // namespace tulvar::testing
