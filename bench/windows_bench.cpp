// `make windows-bench`, the last part of `make bench`: the Windows edition's
// figures, under Wine in a pseudo-terminal as its end-to-end tests run it:
// the size of tulvar.exe and its zip, the time from starting the program to
// its first frame on the terminal, how long the intro's fill takes against
// its scripted 3683 ms (the console keeps the sum of a run of pauses), a
// scan on a held clock (so a fixed seed) against the sum of its pauses, and
// the CPU it uses while the menu waits. TULVAR_WINDOWS_BUILD names the
// Windows build.
//
// The clock is held with Debian's faketime (e2e::HoldingTheClock): the time
// of day stands still at e2e::kHeldTime (the seed the scan reseeds from, the
// tests' console's kScriptTimeOfDay), while the monotonic clock the
// pauses run on goes on. Wine's server keeps the time of day for its
// programs, so the held clock has a Wine prefix, and so a server, of its
// own, made under faketime on its first use.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_table.h"
#include "bench/pty_timing.h"
#include "core/console.h"
#include "flow/program.h"
#include "tests/e2e/e2e_screens.h"
#include "tests/e2e/pty_harness.h"
#include "tests/support/ms_since.h"
#include "tests/support/screen_helpers.h"
#include "tests/support/test_console.h"

namespace tulvar::bench {
namespace {

using testing::Clock;
using testing::MsSince;

constexpr int kStarts = 5;
// The intro's 76 fill pauses from the start seed add up to this.
constexpr double kIntroFillMs = 3683;
constexpr double kIntroFillWithin = 0.02;
constexpr double kScanWithin = 0.02;
constexpr int kScanTimeoutMs = 120'000;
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
  std::vector<double> fill_ms;         // the same starts: the search band showing to the menu
  long idle_ticks = -1;                // user + system CPU while the menu waits
  // The scan on the held clock, from its frame to the completion box, less
  // the time its find reports waited for their answers; what its pauses add
  // up to on the tests' console from the same seed; its reports.
  std::string scan_not_measured;  // why not, when it was not
  double scan_ms = 0;
  double scan_pauses_ms = 0;
  int scan_reports = 0;
};

// The scan's pauses from the seed of kScriptTimeOfDay on the tests' console,
// every find report answered N: the program's own script of the run timed
// below.
double ScriptedScanMs(int& reports) {
  testing::TestConsole console;
  console.SetTimeOfDay(testing::kScriptTimeOfDay);
  bool scanning = false;
  double pauses = 0;
  reports = 0;
  console.on_pause = [&](int ms) {
    if (scanning) pauses += ms;
  };
  console.on_read = [&] {
    if (!scanning) {
      scanning = true;
      console.QueueKeys({kKeyEnter});
      return;
    }
    for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
      if (testing::RowText(console.screen(), row).find("Nacisnij dowolny klawisz!") != std::string::npos) {
        console.QueueKeys({kKeyQuitAtCompletion});
        return;
      }
    }
    ++reports;
    console.QueueKeys({'n'});
  };
  try {
    RunProgram(console);
  } catch (const ProgramExit&) {
  }
  return pauses;
}

// The same scan under Wine, its clock held; answers every find report with
// N as soon as it shows.
void MeasureHeldClockScan(const std::string& build, WindowsFigures& figures) {
  const char* faketime = "/usr/bin/faketime";
  if (access(faketime, X_OK) != 0) {
    figures.scan_not_measured = "no faketime (make windows-bench installs it)";
    return;
  }
  e2e::PtySession session(e2e::HoldingTheClock(e2e::UnderWine(build, "tulvar.exe")));
  if (!e2e::ReachMenu(session, kScanTimeoutMs)) {
    figures.error = "the held clock's menu never showed: " + session.stderr_text();
    return;
  }
  session.Write("\r");
  if (!session.Expect(e2e::AScan(), kWineTimeoutMs)) {
    figures.error = "the held clock's scan never showed";
    return;
  }
  const auto started = Clock::now();
  double answering_ms = 0;
  const std::vector<testing::ExpectedScreen> report_or_end = {e2e::AFindReport(),
                                                              e2e::ScreenAfter({{}, {{"Enter"}, true}})};
  for (;;) {
    const std::optional<std::size_t> shown = session.WaitForOneOf(report_or_end, kScanTimeoutMs);
    if (!shown) {
      figures.error = "the held clock's scan neither found nor ended";
      return;
    }
    if (*shown == 1) break;
    const auto asked = Clock::now();
    if (!e2e::AnswerFindReport(session, "n")) {
      figures.error = "a find report stayed after N";
      return;
    }
    answering_ms += MsSince(asked);
    ++figures.scan_reports;
  }
  figures.scan_ms = MsSince(started) - answering_ms;
  session.Write("Φ");
  session.WaitForExit(kWineTimeoutMs);
  int reports = 0;
  figures.scan_pauses_ms = ScriptedScanMs(reports);
  if (reports != figures.scan_reports) {
    figures.error = Format("the held clock's scan found %d times, the tests' console %d from its seed",
                           figures.scan_reports, reports);
  }
}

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
    // The fill's first pause starts as its first frame (the search band)
    // shows in full; the menu shows once its last one is over.
    if (!session.Expect(e2e::TheIntrosFill(), kWineTimeoutMs)) {
      figures.error = "the intro's fill never showed";
      return figures;
    }
    const auto fill_started = Clock::now();
    if (!e2e::ReachMenu(session, kWineTimeoutMs)) {
      figures.error = "the menu never showed";
      return figures;
    }
    if (start > 0) figures.fill_ms.push_back(MsSince(fill_started));
    if (start < kStarts) continue;
    // The last start waits at the menu, all of it shown.
    figures.idle_ticks = IdleTicks(session, kIdleMs);
    session.Write("\x1b");
    if (const auto status = session.WaitForExit(kWineTimeoutMs); !status || status->shell_status() != 0) {
      figures.error = "Esc did not end the program with status 0";
      return figures;
    }
  }
  MeasureHeldClockScan(build, figures);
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
  const double fill = Percentile(figures.fill_ms, 0.5);
  const double fill_off = fill / kIntroFillMs - 1;
  FigureRow(
      Format("the intro's fill, median of %d", kStarts),
      Format("%.0f ms (%.0f-%.0f)", fill, Percentile(figures.fill_ms, 0), Percentile(figures.fill_ms, 1)),
      Format("within %g %% of %.0f ms", kIntroFillWithin * 100, kIntroFillMs),
      verdicts.Of(fill_off >= -kIntroFillWithin && fill_off <= kIntroFillWithin));
  if (figures.scan_not_measured.empty()) {
    const double scan_off = figures.scan_ms / figures.scan_pauses_ms - 1;
    FigureRow(Format("a scan on a held clock, %d finds", figures.scan_reports),
              Format("%.0f ms (%+.1f %%)", figures.scan_ms, scan_off * 100),
              Format("within %g %% of %.0f ms", kScanWithin * 100, figures.scan_pauses_ms),
              verdicts.Of(scan_off >= -kScanWithin && scan_off <= kScanWithin));
  } else {
    FigureRow("a scan on a held clock", "not measured: " + figures.scan_not_measured);
  }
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
