// Time on the steady clock for the tests and benchmarks that drive a real
// process: the deadlines of their waits, and what the benchmarks measure.
#pragma once

#include <chrono>

namespace tulvar::testing {

using Clock = std::chrono::steady_clock;

// Milliseconds since `start`, with their fraction.
inline double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace tulvar::testing
