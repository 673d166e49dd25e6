// `make windows-bench`, the last part of `make bench`: the Windows edition's
// figures, under Wine in a pseudo-terminal as its end-to-end tests run it:
// the size of tulvar.exe and its zip, the time from starting the program to
// its first frame on the terminal, and the CPU it uses while the menu
// waits. TULVAR_WINDOWS_BUILD names the Windows build.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_table.h"
#include "bench/pty_timing.h"
#include "tests/e2e/e2e_screens.h"
#include "tests/e2e/pty_harness.h"
#include "tests/support/ms_since.h"

namespace tulvar::bench {
namespace {

using testing::Clock;
using testing::MsSince;

constexpr int kStarts = 5;
constexpr int kIdleMs = 5000;
constexpr int kWineTimeoutMs = 60'000;
// Targets.
constexpr std::uintmax_t kExeAtMost = 1024 * 1024;
constexpr long kIdleTicksAtMost = 1;

struct WindowsFigures {
  std::string error;  // empty when every measure was taken
  std::uintmax_t exe_bytes = 0;
  std::uintmax_t zip_bytes = 0;
  std::vector<double> first_frame_ms;  // one start each, Wine's server already running
  long idle_ticks = -1;                // user + system CPU while the menu waits
};

// The first start also brings up Wine's server (and on a fresh prefix makes
// it); the starts timed come after it.
WindowsFigures MeasureWindowsEdition(const std::string& build) {
  WindowsFigures figures;
  std::error_code error;
  figures.exe_bytes = std::filesystem::file_size(build + "/tulvar.exe", error);
  for (const auto& entry : std::filesystem::directory_iterator(build, error)) {
    if (entry.path().extension() == ".zip") figures.zip_bytes = entry.file_size(error);
  }
  if (figures.exe_bytes == 0 || figures.zip_bytes == 0) {
    figures.error = "no tulvar.exe or zip in " + build + ": run make windows";
    return figures;
  }
  for (int start = 0; start <= kStarts; ++start) {
    const auto started = Clock::now();
    e2e::PtySession session(e2e::UnderWine(build, "tulvar.exe"));
    if (!session.WaitForOneOf({e2e::TheIntrosHold(), e2e::TheIntrosFill()}, kWineTimeoutMs)) {
      figures.error = "the intro never showed: " + session.stderr_text();
      return figures;
    }
    if (start > 0) figures.first_frame_ms.push_back(MsSince(started));
    if (start < kStarts) continue;
    // The last start goes on to the menu and waits there.
    if (!e2e::ReachMenu(session, kWineTimeoutMs)) {
      figures.error = "the menu never showed";
      return figures;
    }
    figures.idle_ticks = IdleTicks(session, kIdleMs);
    session.Write("\x1b");
    if (const auto status = session.WaitForExit(kWineTimeoutMs); !status || status->shell_status() != 0) {
      figures.error = "Esc did not end the program with status 0";
    }
  }
  return figures;
}

int Run() {
  const char* build = std::getenv("TULVAR_WINDOWS_BUILD");
  if (build == nullptr) {
    std::fprintf(stderr, "windows bench: TULVAR_WINDOWS_BUILD names no Windows build\n");
    return 1;
  }
  const WindowsFigures figures = MeasureWindowsEdition(build);
  if (!figures.error.empty()) {
    std::fprintf(stderr, "windows bench: %s\n", figures.error.c_str());
    return 1;
  }
  Verdicts verdicts;
  std::printf("Windows edition (make windows-bench): under Wine in a pty, %ld cores\n",
              sysconf(_SC_NPROCESSORS_ONLN));
  Rule();
  FigureRow("the Windows edition", "figure", "target");
  Rule();
  const auto size = [](std::uintmax_t bytes) {
    return Format("%ju B (%.1f KiB)", bytes, static_cast<double>(bytes) / 1024);
  };
  FigureRow("tulvar.exe", size(figures.exe_bytes), Format("at most %ju MiB", kExeAtMost / (1024 * 1024)),
            verdicts.Of(figures.exe_bytes <= kExeAtMost));
  FigureRow("the zip", size(figures.zip_bytes));
  FigureRow(Format("start to first frame, median of %d", kStarts),
            Format("%.0f ms", Percentile(figures.first_frame_ms, 0.5)));
  FigureRow(Format("CPU while the menu waits %g s", kIdleMs / 1000.0),
            Format("%ld ticks (%ld/s)", figures.idle_ticks, sysconf(_SC_CLK_TCK)),
            Format("at most %ld tick%s", kIdleTicksAtMost, kIdleTicksAtMost == 1 ? "" : "s"),
            verdicts.Of(figures.idle_ticks >= 0 && figures.idle_ticks <= kIdleTicksAtMost));
  Rule();
  return verdicts.all_met() ? 0 : 1;
}

}  // namespace
}  // namespace tulvar::bench

int main() { return tulvar::bench::Run(); }
