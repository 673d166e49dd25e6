#include "bench/pty_timing.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include "tests/e2e/pty_harness.h"

namespace tulvar::bench {
namespace {

using Clock = std::chrono::steady_clock;
using e2e::PtySession;
using e2e::VtermScreen;

constexpr int kLightGray = 7;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The menu highlights item k (1-4) with ║ at column 56, on LightGray.
bool Highlighted(const VtermScreen& screen, int item) {
  const e2e::TermCell bar = screen.Cell(56, 9 + item);
  return bar.glyph == "║" && bar.background == kLightGray;
}

}  // namespace

// Fields 14 and 15 of /proc/PID/stat.
long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto end_of_name = line.rfind(')');
  if (end_of_name == std::string::npos) return -1;
  std::istringstream fields(line.substr(end_of_name + 2));
  std::string field;
  long user = -1;
  long system = -1;
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) user = std::stol(field);
    if (number == 15) system = std::stol(field);
  }
  return user < 0 || system < 0 ? -1 : user + system;
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

PtyTimings TimeRealProgram(int idle_ms, int key_count) {
  PtyTimings timings;
  const auto start = Clock::now();
  PtySession session;
  if (!session.started()) {
    timings.error = session.error();
    return timings;
  }
  if (!session.WaitForText(32, 9, "MENU PROGRAMU")) {
    timings.error = "the menu never showed";
    return timings;
  }
  timings.intro_ms = MsSince(start);

  // Idle: the menu is drawn and waits for a key.
  session.WaitForQuiet(200);
  const long before = CpuTicks(session.pid());
  const auto idle_start = Clock::now();
  while (MsSince(idle_start) < idle_ms) session.Pump(static_cast<int>(idle_ms - MsSince(idle_start)) + 1);
  const long after = CpuTicks(session.pid());
  timings.idle_seconds = MsSince(idle_start) / 1000;
  if (before >= 0 && after >= 0) timings.idle_ticks = after - before;

  // Down and Up in turn, as xterm sends them: item 2, item 1, item 2 ...
  for (int i = 0; i < key_count; ++i) {
    const bool down = i % 2 == 0;
    const auto key_start = Clock::now();
    session.Write(down ? "\x1b[B" : "\x1b[A");
    const int item = down ? 2 : 1;
    if (!session.WaitUntil([item](const VtermScreen& screen) { return Highlighted(screen, item); }, 2000)) {
      timings.error = "a key did not move the highlight";
      return timings;
    }
    timings.key_ms.push_back(MsSince(key_start));
  }

  session.Write("\x1b");
  const auto status = session.WaitForExit();
  if (!status || status->shell_status() != 0) timings.error = "Esc did not end the program with status 0";
  return timings;
}

}  // namespace tulvar::bench
