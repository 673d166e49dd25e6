#include "bench/pty_timing.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "tests/e2e/e2e_screens.h"
#include "tests/e2e/pty_harness.h"
#include "tests/support/ms_since.h"

namespace tulvar::bench {
namespace {

using e2e::PtySession;
using testing::Clock;
using testing::ExpectedScreen;
using testing::MsSince;

}  // namespace

long CpuTicks(pid_t pid) {
  const auto user = e2e::ProcStatField(pid, 14);
  const auto system = e2e::ProcStatField(pid, 15);
  return user && system ? std::stol(*user) + std::stol(*system) : -1;
}

long IdleTicks(PtySession& session, int idle_ms) {
  const long before = CpuTicks(session.pid());
  const auto idle_start = Clock::now();
  while (MsSince(idle_start) < idle_ms) session.Pump(static_cast<int>(idle_ms - MsSince(idle_start)) + 1);
  const long after = CpuTicks(session.pid());
  return before >= 0 && after >= 0 ? after - before : -1;
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

PtyTimings TimeRealProgram(int idle_ms, int key_count, int esc_count) {
  PtyTimings timings;
  const auto start = Clock::now();
  PtySession session;
  if (!session.started()) {
    timings.error = session.error();
    return timings;
  }
  if (!e2e::ReachMenu(session)) {
    timings.error = "the menu never showed";
    return timings;
  }
  timings.intro_ms = MsSince(start);

  // Idle: the menu is drawn and waits for a key.
  if (!session.WaitForIdle()) {
    timings.error = "the menu never waited for a key";
    return timings;
  }
  const auto idle_start = Clock::now();
  timings.idle_ticks = IdleTicks(session, idle_ms);
  timings.idle_seconds = MsSince(idle_start) / 1000;

  // Down and Up in turn, as xterm sends them: item 2, item 1, item 2 ...,
  // each timed until its whole frame shows.
  const ExpectedScreen item_two = e2e::ScreenAfter({{}, {{"Down"}}});
  for (int i = 0; i < key_count; ++i) {
    const bool down = i % 2 == 0;
    const auto key_start = Clock::now();
    session.Write(down ? "\x1b[B" : "\x1b[A");
    if (!session.Expect(down ? item_two : e2e::TheMenu(), 2000)) {
      timings.error = "a key did not move the highlight";
      return timings;
    }
    timings.key_ms.push_back(MsSince(key_start));
  }

  // The catalogue (Up from the menu's first item to its fourth, Enter), then
  // a lone Esc back to the menu, drawn anew on its first item: the Esc
  // counts only once its quiet time has passed with nothing after it.
  const ExpectedScreen catalogue = e2e::ScreenAfter({{}, {{"Up", "Enter"}}});
  for (int i = 0; i < esc_count; ++i) {
    session.Write("\x1b[A\r");
    if (!session.Expect(catalogue, 5000) || !session.WaitForIdle(5000)) {
      timings.error = "the catalogue did not open";
      return timings;
    }
    const auto esc_start = Clock::now();
    session.Write("\x1b");
    if (!session.Expect(e2e::TheMenu(), 5000)) {
      timings.error = "Esc did not leave the catalogue";
      return timings;
    }
    timings.esc_ms.push_back(MsSince(esc_start));
  }

  session.Write("\x1b");
  const auto status = session.WaitForExit();
  if (!status || status->shell_status() != 0) timings.error = "Esc did not end the program with status 0";
  return timings;
}

}  // namespace tulvar::bench
