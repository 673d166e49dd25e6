// The program's pseudo-random generator: a 32-bit linear congruential
// sequence. From seed 0 the first draws below 100 are 0, 3, 86, 20, 27, 67.
#pragma once

#include <cstdint>

namespace tulvar {

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

class Random {
 public:
  // From 0 to n - 1 (0 when n is 0).
  int Below(int n) {
    seed_ = seed_ * 134775813U + 1U;
    return static_cast<int>((static_cast<std::uint64_t>(seed_) * static_cast<std::uint32_t>(n)) >> 32);
  }

  void Reseed(const TimeOfDay& time) {
    seed_ = (static_cast<std::uint32_t>(time.second) * 256U + static_cast<std::uint32_t>(time.hundredths)) *
                65536U +
            static_cast<std::uint32_t>(time.hour) * 256U + static_cast<std::uint32_t>(time.minute);
  }

  std::uint32_t seed() const { return seed_; }
  void set_seed(std::uint32_t seed) { seed_ = seed; }

 private:
  std::uint32_t seed_ = 0;
};

}  // namespace tulvar
