/*
 * Plays timed keys from a queue against a virtual clock that moves only in PauseMs and
 * ReadKeyCode. A read takes the front key, but a break due no later than that key is honoured
 * first.
 */
#include "tests/support/scripted_console.h"

#include <algorithm>

namespace tulvar::testing {

void ScriptedConsole::QueueKeys(std::initializer_list<KeyCode> keys) {
  // With the clock at 100 and the last key due at 500, the new keys are due at 500, not ahead of
  // it.
  const long at = keys_.empty() ? now_ms_ : std::max(now_ms_, keys_.back().at_ms);
  for (const KeyCode key : keys) keys_.push_back({at, key});
}

void ScriptedConsole::QueueText(std::string_view text) {
  for (const char c : text) QueueKeys({static_cast<KeyCode>(c)});
}

void ScriptedConsole::QueueKeysAt(long at_ms, std::initializer_list<KeyCode> keys) {
  for (const KeyCode key : keys) keys_.push_back({at_ms, key});
}

void ScriptedConsole::SetSeed(std::uint32_t seed) { mutable_random().set_seed(seed); }

KeyCode ScriptedConsole::ReadKeyCode() {
  if (on_read) on_read();
  HonourBreak();
  if (keys_.empty()) {
    // A break still to come ends the wait, as Ctrl-C would.
    if (break_at_ms_ && *break_at_ms_ > now_ms_) {
      now_ms_ = *break_at_ms_;
      HonourBreak();
    }
    throw ScriptExhausted();
  }
  const TimedKey key = keys_.front();
  // A break at 300 comes before a key at 500, so the clock stops at 300; a tie goes to the break.
  if (break_at_ms_ && *break_at_ms_ > now_ms_ && *break_at_ms_ <= key.at_ms) {
    now_ms_ = *break_at_ms_;
    HonourBreak();
  }
  keys_.pop_front();
  now_ms_ = std::max(now_ms_, key.at_ms);  // a blocked read waits for the key
  ++keys_read_;
  return key.code;
}

bool ScriptedConsole::KeyWaiting() { return !keys_.empty() && keys_.front().at_ms <= now_ms_; }

void ScriptedConsole::PauseMs(int milliseconds) {
  if (on_pause) on_pause(milliseconds);
  pauses_.push_back(milliseconds);
  now_ms_ += milliseconds;
}

void ScriptedConsole::EndProgram(int code) {
  // Recorded before the throw, so a test can still ask for the code after catching ProgramExit.
  exit_code_ = code;
  throw ProgramExit{code};
}

}  // namespace tulvar::testing
