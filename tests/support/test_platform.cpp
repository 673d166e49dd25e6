/*
 * Plays timed keystrokes into the console's type-ahead while a virtual clock jumps from event to
 * event. All the queueing calls for keys feed one script, from which TakeDue hands over what is
 * due. WaitForInput calls it once, and if no key was handed over and the wait may last, moves the
 * clock to the nearest event and calls it again. Presenting a frame moves the clock too, by the
 * drawing time.
 */
#include "tests/support/test_platform.h"

#include <algorithm>

namespace tulvar::testing {
namespace {

std::size_t CodesOf(const Keystroke& key, bool awaits_scan = false) {
  // The codes 0 and 72 make one keystroke that counts 2; a 0 still without its scan code counts 1.
  return key.code == kKeyExtended && !awaits_scan ? 2 : 1;
}

}  // namespace

// A key goes behind every key that arrives no later than it does.
void TestPlatform::Add(const TimedKey& key) {
  const auto later = std::find_if(script_.begin(), script_.end(),
                                  [&](const TimedKey& queued) { return queued.at_ms > key.at_ms; });
  script_.insert(later, key);
}

// A 0 pairs with the code after it, as an extended key's two codes.
void TestPlatform::AddCodes(std::int64_t at_ms, std::initializer_list<KeyCode> codes, bool waits_for_room) {
  for (const KeyCode code : codes) {
    if (!script_.empty() && script_.back().awaits_scan) {
      script_.back().key.scan = code;
      script_.back().awaits_scan = false;
      continue;
    }
    TimedKey key{at_ms, {code, 0}, waits_for_room};
    key.awaits_scan = code == kKeyExtended;
    Add(key);
  }
}

void TestPlatform::QueueKeys(std::initializer_list<KeyCode> codes) {
  // Never due before the last key of the script, so Add keeps the typing order.
  const std::int64_t at = script_.empty() ? now_ms_ : std::max(now_ms_, script_.back().at_ms);
  AddCodes(at, codes, true);
}

void TestPlatform::QueueText(std::string_view text) {
  for (const char c : text) QueueKeys({static_cast<KeyCode>(c)});
}

void TestPlatform::QueueKeysAt(std::int64_t at_ms, std::initializer_list<KeyCode> codes) {
  AddCodes(at_ms, codes, false);
}

void TestPlatform::QueueHeldKeyAt(std::int64_t at_ms, Keystroke key, int held_ms) {
  Add({at_ms, key, false, held_ms});
}

std::size_t TestPlatform::codes_in_script() const {
  // A held key has left the script but is not handed over yet; without this, keys_left in
  // TestConsole would miss it.
  std::size_t codes = held_ ? CodesOf(*held_) : 0;
  for (const TimedKey& key : script_) codes += CodesOf(key.key, key.awaits_scan);
  return codes;
}

void TestPlatform::Present(const ScreenBuffer& screen, FrameInfo info) {
  presented_ = screen;
  now_ms_ += drawing_ms_;
  ++frames_presented_;
  final_frame_presented_ = final_frame_presented_ || info.final_frame;
  if (on_present) on_present(screen, info);
}

// True when any key was handed over.
bool TestPlatform::TakeDue(TypeAhead& keys) {
  bool took = false;
  // The held key left the script earlier, so it goes in ahead of the keys still there.
  if (held_until_ms_ && *held_until_ms_ <= now_ms_) {
    if (keys.Add(*held_)) {
      codes_handed_ += CodesOf(*held_);
      took = true;
    } else {
      ++keystrokes_dropped_;
    }
    held_.reset();
    held_until_ms_.reset();
  }
  while (!script_.empty() && script_.front().at_ms <= now_ms_) {
    const TimedKey key = script_.front();
    // Handing over the 0 alone would split the extended key, so it and the keys behind it stay
    // until the scan code is queued.
    if (key.awaits_scan) break;
    if (key.held_ms > 0) {
      if (held_) break;  // one held at a time, as the decoder holds one ESC
      held_ = key.key;
      // Counted from the arrival, not from this call: a key due at 100 and held for 50 is released
      // at 150, even when taken up at 120.
      held_until_ms_ = key.at_ms + key.held_ms;
    } else if (keys.Add(key.key)) {
      codes_handed_ += CodesOf(key.key);
      took = true;
    } else if (key.waits_for_room) {
      // The key stays at the front for a later call, and those behind it wait too, which keeps the
      // order.
      break;
    } else {
      ++keystrokes_dropped_;
    }
    script_.pop_front();
  }
  return took;
}

void TestPlatform::WaitForInput(int timeout_ms, TypeAhead& keys) {
  waits_.push_back(timeout_ms);
  const bool took = TakeDue(keys);
  most_keystrokes_waiting_ = std::max(most_keystrokes_waiting_, keys.size());
  if (took || timeout_ms == 0) return;
  std::optional<std::int64_t> next;
  const auto consider = [&](std::int64_t at_ms) {
    // Only moments still to come count, so a key already due but blocked can't end the wait.
    if (at_ms > now_ms_ && (!next || at_ms < *next)) next = at_ms;
  };
  const auto arriving =
      std::find_if(script_.begin(), script_.end(), [&](const TimedKey& key) { return key.at_ms > now_ms_; });
  if (arriving != script_.end()) consider(arriving->at_ms);
  if (held_until_ms_) consider(*held_until_ms_);
  if (break_at_ms_) consider(*break_at_ms_);
  // At 100, a timeout of 10 with timers 3 late ends at 113; a negative timeout sets no limit.
  if (timeout_ms > 0) consider(now_ms_ + timeout_ms + timers_late_ms_);
  if (!next) throw ScriptExhausted();
  now_ms_ = *next;
  TakeDue(keys);
  most_keystrokes_waiting_ = std::max(most_keystrokes_waiting_, keys.size());
}

}  // namespace tulvar::testing
