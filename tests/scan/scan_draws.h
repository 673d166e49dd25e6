// The scan's random draws replayed on a Random of the tests' own, in the
// order the scan makes them, so tests can compute what a seed must show and
// search for a seed whose draws give a find where a test wants one.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/random.h"

namespace tulvar::testing {

inline constexpr int kScanSteps = 77;

// The six draws of a shown find report.
struct FindDraws {
  int brand;
  int size;
  int unit;
  int age;
  int phrase;
  int aggressiveness;
};

// The find roll below 10 (4 hits), then on a hit brand, size, unit, age,
// phrase and aggressiveness.
inline std::optional<FindDraws> ReplayFind(Random& random) {
  if (random.Below(10) != 4) return std::nullopt;
  FindDraws find{};
  find.brand = random.Below(20);
  find.size = random.Below(1000);
  find.unit = random.Below(10);
  find.age = random.Below(100);
  find.phrase = random.Below(5);
  find.aggressiveness = random.Below(100);
  return find;
}

struct StepDraws {
  int file_name;
  int location;
  std::optional<FindDraws> find;
  int pause;
  std::uint32_t seed_after;  // the generator's seed once the step is done
};

// One step: file name below 20, location below 30, the find report's draws,
// the pause below 500.
inline StepDraws ReplayStep(Random& random) {
  StepDraws step{};
  step.file_name = random.Below(20);
  step.location = random.Below(30);
  step.find = ReplayFind(random);
  step.pause = random.Below(500);
  step.seed_after = random.seed();
  return step;
}

inline std::vector<StepDraws> ReplayScan(std::uint32_t seed, int steps = kScanSteps) {
  Random random;
  random.set_seed(seed);
  std::vector<StepDraws> draws;
  for (int i = 0; i < steps; ++i) draws.push_back(ReplayStep(random));
  return draws;
}

// The first seed from 1 up for which `wanted(seed)` holds, if any below
// `limit`.
template <typename Wanted>
std::optional<std::uint32_t> SearchSeed(Wanted wanted, std::uint32_t limit = 2'000'000) {
  for (std::uint32_t seed = 1; seed < limit; ++seed) {
    if (wanted(seed)) return seed;
  }
  return std::nullopt;
}

// The first seed whose whole scan passes `wanted(steps)`.
template <typename Wanted>
std::optional<std::uint32_t> SearchScanSeed(Wanted wanted) {
  return SearchSeed([&](std::uint32_t seed) { return wanted(ReplayScan(seed)); }, 200'000);
}

inline int FindCount(const std::vector<StepDraws>& steps) {
  int finds = 0;
  for (const StepDraws& step : steps) finds += step.find ? 1 : 0;
  return finds;
}

}  // namespace tulvar::testing
