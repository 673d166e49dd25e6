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

#include "bench/pty_timing.h"
#include "tests/e2e/e2e_screens.h"
#include "tests/e2e/pty_harness.h"

namespace tulvar::bench {
namespace {

using Clock = std::chrono::steady_clock;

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

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

e2e::SpawnOptions UnderWine(const std::string& build) {
  e2e::SpawnOptions options;
  options.program = TULVAR_WINE_RUN;
  options.arguments = {build + "/tulvar.exe"};
  options.environment.emplace_back("WINEPREFIX", build + "/wine-prefix");
  return options;
}

bool IntroShown(const e2e::VtermScreen& screen) { return e2e::Classify(screen) == e2e::Shown::kIntro; }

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
    e2e::PtySession session(UnderWine(build));
    if (!session.WaitUntil(IntroShown, kWineTimeoutMs)) {
      figures.error = "the intro never showed: " + session.stderr_text();
      return figures;
    }
    if (start > 0) figures.first_frame_ms.push_back(MsSince(started));
    if (start < kStarts) continue;
    // The last start goes on to the menu and waits there.
    if (!session.WaitForText(32, 9, "MENU PROGRAMU", kWineTimeoutMs) || !session.WaitForQuiet(300)) {
      figures.error = "the menu never showed";
      return figures;
    }
    const long before = CpuTicks(session.pid());
    const auto idle_start = Clock::now();
    while (MsSince(idle_start) < kIdleMs) session.Pump(static_cast<int>(kIdleMs - MsSince(idle_start)) + 1);
    const long after = CpuTicks(session.pid());
    if (before >= 0 && after >= 0) figures.idle_ticks = after - before;
    session.Write("\x1b");
    if (const auto status = session.WaitForExit(kWineTimeoutMs); !status || status->shell_status() != 0) {
      figures.error = "Esc did not end the program with status 0";
    }
  }
  return figures;
}

void Rule() { std::printf("%s\n", std::string(86, '-').c_str()); }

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
  bool failed = false;
  const auto verdict = [&failed](bool met) {
    failed = failed || !met;
    return met ? "PASS" : "FAIL";
  };
  std::printf("Windows edition (make windows-bench): under Wine in a pty, %ld cores\n",
              sysconf(_SC_NPROCESSORS_ONLN));
  Rule();
  std::printf("%-34s %20s  %s\n", "the Windows edition", "figure", "target");
  Rule();
  char figure[64];
  std::snprintf(figure, sizeof figure, "%ju B (%.1f KiB)", figures.exe_bytes,
                static_cast<double>(figures.exe_bytes) / 1024);
  std::printf("%-34s %20s  %-22s %s\n", "tulvar.exe", figure, "at most 1 MiB",
              verdict(figures.exe_bytes <= kExeAtMost));
  std::snprintf(figure, sizeof figure, "%ju B (%.1f KiB)", figures.zip_bytes,
                static_cast<double>(figures.zip_bytes) / 1024);
  std::printf("%-34s %20s\n", "the zip", figure);
  std::snprintf(figure, sizeof figure, "%.0f ms", Percentile(figures.first_frame_ms, 0.5));
  std::printf("%-34s %20s\n", "start to first frame, median of 5", figure);
  std::snprintf(figure, sizeof figure, "%ld ticks (%ld/s)", figures.idle_ticks, sysconf(_SC_CLK_TCK));
  std::printf("%-34s %20s  %-22s %s\n", "CPU while the menu waits 5 s", figure, "at most 1 tick",
              verdict(figures.idle_ticks >= 0 && figures.idle_ticks <= kIdleTicksAtMost));
  Rule();
  return failed ? 1 : 0;
}

}  // namespace
}  // namespace tulvar::bench

int main() { return tulvar::bench::Run(); }
