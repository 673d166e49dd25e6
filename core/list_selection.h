// The highlighted entry of a list of `count` entries, numbered from 1, that
// wraps at both ends: Up from the first entry selects the last, Down from the
// last selects the first. Holds no drawing; the screen that owns it does.
#pragma once

namespace tulvar {

class ListSelection {
 public:
  // Starts on entry 1. `count` must be at least 1.
  explicit constexpr ListSelection(int count) : count_(count) {}

  constexpr int item() const { return item_; }
  constexpr void Up() { item_ = item_ == 1 ? count_ : item_ - 1; }
  constexpr void Down() { item_ = item_ == count_ ? 1 : item_ + 1; }

 private:
  int count_;
  int item_ = 1;
};

}  // namespace tulvar
