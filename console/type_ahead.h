// The keys typed ahead of the program, held as the PC's keyboard buffer held
// them: at most 15 keystrokes, an extended key's 0 and scan code counting as
// one. A keystroke that finds the buffer full is dropped (the BIOS beeped;
// we stay quiet), so a huge paste queues 15 keys, not thousands.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "core/console.h"
#include "keyboard/pc_keyboard.h"

namespace tulvar {

class TypeAhead {
 public:
  static constexpr std::size_t kCapacity = 15;

  // Queues the keystroke; false when the buffer is full and it is dropped.
  bool Add(Keystroke key) {
    if (keystrokes_.size() >= kCapacity) return false;
    keystrokes_.push_back(key);
    return true;
  }

  // True when Take has no code to give.
  bool Empty() const { return !scan_ && keystrokes_.empty(); }

  // The next code: a key's own code, or an extended key's 0 and then, on
  // the next call, its scan code. Only when not Empty. Once its 0 is taken,
  // an extended key leaves the buffer and its scan code waits beside it, as
  // the C library's getch kept it.
  KeyCode Take() {
    if (scan_) {
      const KeyCode scan = *scan_;
      scan_.reset();
      return scan;
    }
    const Keystroke key = keystrokes_.front();
    keystrokes_.pop_front();
    if (key.code == kKeyExtended) scan_ = key.scan;
    return key.code;
  }

  // Keystrokes in the buffer; a scan code waiting beside it is not counted.
  std::size_t size() const { return keystrokes_.size(); }

 private:
  std::deque<Keystroke> keystrokes_;
  std::optional<KeyCode> scan_;
};

}  // namespace tulvar
