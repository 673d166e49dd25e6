// `make bench`: the bytes the renderer sends for the program's real frames,
// set against the least a terminal needs, a naive full repaint and ncurses;
// then the built program in a pseudo-terminal: CPU while the menu waits, the
// intro's length, and the time from a key to its frame. Prints one table,
// with each target met or not, and ends with status 1 if any is not.
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "bench/flow_recording.h"
#include "bench/frame_costs.h"
#include "bench/ncurses_renderer.h"
#include "bench/pty_timing.h"
#include "terminal/renderer.h"
#include "tests/support/screen_helpers.h"
#include "tests/support/shows_screen.h"
#include "tests/support/vterm_screen.h"

namespace tulvar::bench {
namespace {

// The terminal of the figures: xterm-256color in a UTF-8 locale, which
// erases in the background colour.
constexpr ColourMode kColours = ColourMode::kXterm256;
constexpr GlyphSet kGlyphs = GlyphSet::kUtf8;
constexpr Erase kErase = Erase::kBackgroundColour;
constexpr const char* kTerm = "xterm-256color";

// The intro's pauses as scripted: the 1.5 s hold and the 76 fill pauses.
constexpr double kIntroScriptedMs = 1500 + 3683;
constexpr int kIdleMs = 5000;
constexpr int kKeyCount = 300;

// Targets.
constexpr double kStepOverLeast = 1.25;
constexpr long kIdleTicksAtMost = 1;
constexpr double kIntroWithin = 0.02;
constexpr double kKeyP99Ms = 5;

bool failed = false;

const char* Verdict(bool met) {
  failed = failed || !met;
  return met ? "PASS" : "FAIL";
}

// A renderer under test: the bytes of the next frame.
using Render = std::function<std::string(const ScreenBuffer&)>;

// Each frame's bytes through `render`, every frame checked on an emulator;
// nothing when one does not show what it should.
std::vector<std::size_t> Replay(const std::vector<const ScreenBuffer*>& frames, const Render& render,
                                const char* who) {
  e2e::VtermScreen term(ScreenBuffer::kColumns, ScreenBuffer::kRows);
  std::vector<std::size_t> bytes;
  for (const ScreenBuffer* frame : frames) {
    const std::string sent = render(*frame);
    term.Feed(sent);
    const ::testing::AssertionResult shows = testing::ShowsScreen(term, *frame);
    if (!shows) {
      std::fprintf(stderr, "bench: frame %zu through %s does not show what it should: %s\n", bytes.size() + 1,
                   who, shows.message());
      return {};
    }
    bytes.push_back(sent.size());
  }
  return bytes;
}

std::vector<std::size_t> ReplayOurs(const std::vector<const ScreenBuffer*>& frames, ColourMode colours) {
  Renderer renderer(colours, kGlyphs, kErase);
  std::string begin = renderer.Begin();
  return Replay(
      frames,
      [&](const ScreenBuffer& screen) {
        std::string bytes = std::move(begin) + renderer.Frame(screen);
        begin.clear();
        return bytes;
      },
      "the renderer");
}

std::vector<std::size_t> ReplayNcurses(const std::vector<const ScreenBuffer*>& frames, ColourMode colours) {
  NcursesRenderer curses(kTerm, colours);
  if (!curses.ok()) {
    std::fprintf(stderr, "bench: ncurses cannot start on %s\n", kTerm);
    return {};
  }
  return Replay(
      frames, [&](const ScreenBuffer& screen) { return curses.Frame(screen); }, "ncurses");
}

// A blank black screen, as the terminal shows one after the program
// cleared it; the whole screens below are drawn over it.
ScreenBuffer BlankScreen() {
  ScreenBuffer blank;
  blank.SetCursorShape(16, 0);
  return blank;
}

std::size_t Sum(const std::vector<std::size_t>& values, std::size_t first, std::size_t end) {
  return std::accumulate(values.begin() + static_cast<long>(first), values.begin() + static_cast<long>(end),
                         std::size_t{0});
}

void Rule() { std::printf("%s\n", std::string(86, '-').c_str()); }

int Run() {
  const FlowRecording recording = RecordFlow();
  if (!recording.error.empty()) {
    std::fprintf(stderr, "bench: %s\n", recording.error.c_str());
    return 1;
  }
  const std::vector<RecordedFrame>& frames = recording.frames;
  std::vector<const ScreenBuffer*> screens(frames.size());
  std::transform(frames.begin(), frames.end(), screens.begin(),
                 [](const RecordedFrame& frame) { return &frame.screen; });

  const std::vector<std::size_t> ours = ReplayOurs(screens, kColours);
  const std::vector<std::size_t> curses = ReplayNcurses(screens, kColours);
  const std::vector<std::size_t> ours16 = ReplayOurs(screens, ColourMode::kAnsi16);
  const std::vector<std::size_t> curses16 = ReplayNcurses(screens, ColourMode::kAnsi16);
  if (ours.empty() || curses.empty() || ours16.empty() || curses16.empty()) return 1;
  const ScreenBuffer blank = BlankScreen();
  std::vector<LeastCost> least;
  std::vector<std::size_t> naive;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    least.push_back(
        LeastBytes(i == 0 ? blank : frames[i - 1].screen, frames[i].screen, kColours, kGlyphs, kErase));
    naive.push_back(NaiveRepaintBytes(frames[i].screen, kColours, kGlyphs));
  }

  long cpu_cores = sysconf(_SC_NPROCESSORS_ONLN);
  std::printf("Tulvar benchmarks (make bench): %s, UTF-8, %ld cores; bytes sent to the terminal\n", kTerm,
              cpu_cores);
  Rule();
  std::printf("%-34s %6s %7s %7s %7s %10s  %s\n", "frame", "cells", "least", "ours", "naive", "ours/least",
              "target");
  Rule();

  // Scan steps, and the find reports opening and closing, in the flow.
  struct Kind {
    const char* name;
    std::size_t frames = 0;
    int cells = 0;
    std::size_t least = 0;
    std::size_t ours = 0;
    std::size_t naive = 0;
  };
  Kind step{"scan step (mean of %zu)"};
  Kind opens{"find report opens (mean of %zu)"};
  Kind closes{"find report closes (mean of %zu)"};
  for (std::size_t i = 1; i < frames.size(); ++i) {
    if (frames[i].segment != "scan with reports" || frames[i - 1].segment != "scan with reports") continue;
    const bool open_before = testing::FindReportWaits(frames[i - 1].screen);
    const bool open_now = testing::FindReportWaits(frames[i].screen);
    Kind& kind = open_now ? opens : open_before ? closes : step;
    ++kind.frames;
    kind.cells += least[i].cells;
    kind.least += least[i].bytes;
    kind.ours += ours[i];
    kind.naive += naive[i];
  }
  for (Kind* kind : {&step, &opens, &closes}) {
    if (kind->frames == 0) continue;
    const double n = static_cast<double>(kind->frames);
    char name[64];
    std::snprintf(name, sizeof name, kind->name, kind->frames);
    const double ratio = static_cast<double>(kind->ours) / static_cast<double>(kind->least);
    std::printf("%-34s %6.0f %7.0f %7.0f %7.0f %10.2f", name, kind->cells / n,
                static_cast<double>(kind->least) / n, static_cast<double>(kind->ours) / n,
                static_cast<double>(kind->naive) / n, ratio);
    if (kind == &step) std::printf(" at most %.2f  %s", kStepOverLeast, Verdict(ratio <= kStepOverLeast));
    std::printf("\n");
  }

  // Whole screens, each drawn over a blank black screen.
  for (const char* name : {"intro end", "menu", "configuration", "special options", "catalogue", "authors",
                           "scan frame", "completion box"}) {
    const auto found = recording.screens.find(name);
    if (found == recording.screens.end()) {
      std::fprintf(stderr, "bench: the flow never showed the %s\n", name);
      return 1;
    }
    const ScreenBuffer& screen = found->second;
    const std::vector<std::size_t> bytes = ReplayOurs({&blank, &screen}, kColours);
    if (bytes.empty()) return 1;
    const LeastCost cost = LeastBytes(blank, screen, kColours, kGlyphs, kErase);
    std::printf("%-34s %6d %7zu %7zu %7zu %10.2f\n", name, cost.cells, cost.bytes, bytes[1],
                NaiveRepaintBytes(screen, kColours, kGlyphs),
                static_cast<double>(bytes[1]) / static_cast<double>(cost.bytes));
  }
  Rule();

  // The whole recorded flow, part by part, through each renderer.
  std::printf("%-34s %6s %7s %7s %7s %10s  %s\n", "recorded flow, per part", "frames", "ours", "ncurses",
              "naive", "ours/curses", "target");
  Rule();
  std::size_t first = 0;
  while (first < frames.size()) {
    std::size_t end = first;
    while (end < frames.size() && frames[end].segment == frames[first].segment) ++end;
    std::printf("%-34s %6zu %7zu %7zu %7zu %10.2f\n", frames[first].segment.c_str(), end - first,
                Sum(ours, first, end), Sum(curses, first, end), Sum(naive, first, end),
                static_cast<double>(Sum(ours, first, end)) / static_cast<double>(Sum(curses, first, end)));
    first = end;
  }
  const std::size_t all_ours = Sum(ours, 0, frames.size());
  const std::size_t all_curses = Sum(curses, 0, frames.size());
  std::printf("%-34s %6zu %7zu %7zu %7zu %10.2f  at most 1.00  %s\n", "all", frames.size(), all_ours,
              all_curses, Sum(naive, 0, frames.size()),
              static_cast<double>(all_ours) / static_cast<double>(all_curses),
              Verdict(all_ours <= all_curses));
  const std::size_t all_ours16 = Sum(ours16, 0, frames.size());
  const std::size_t all_curses16 = Sum(curses16, 0, frames.size());
  std::printf("%-34s %6zu %7zu %7zu %7s %10.2f  at most 1.00  %s\n", "all, in the 16 ANSI colours",
              frames.size(), all_ours16, all_curses16, "",
              static_cast<double>(all_ours16) / static_cast<double>(all_curses16),
              Verdict(all_ours16 <= all_curses16));
  Rule();

  // The built program in a pseudo-terminal.
  std::fflush(stdout);
  const PtyTimings timings = TimeRealProgram(kIdleMs, kKeyCount);
  if (!timings.error.empty()) {
    std::fprintf(stderr, "bench: %s\n", timings.error.c_str());
    return 1;
  }
  std::printf("%-34s %20s  %s\n", "the program in a pty", "figure", "target");
  Rule();
  char figure[64];
  std::snprintf(figure, sizeof figure, "%ld ticks (%ld/s)", timings.idle_ticks, sysconf(_SC_CLK_TCK));
  std::printf("%-34s %20s  %-22s %s\n", "CPU while the menu waits 5 s", figure, "at most 1 tick",
              Verdict(timings.idle_ticks >= 0 && timings.idle_ticks <= kIdleTicksAtMost));
  const double off = timings.intro_ms / kIntroScriptedMs - 1;
  std::snprintf(figure, sizeof figure, "%.0f ms (%+.1f %%)", timings.intro_ms, off * 100);
  std::printf("%-34s %20s  %-22s %s\n", "intro, start to menu shown", figure, "within 2 % of 5183 ms",
              Verdict(off >= -kIntroWithin && off <= kIntroWithin));
  std::snprintf(figure, sizeof figure, "%.2f ms", Percentile(timings.key_ms, 0.5));
  std::printf("%-34s %20s\n", "key to frame, median of 300", figure);
  const double p99 = Percentile(timings.key_ms, 0.99);
  std::snprintf(figure, sizeof figure, "%.2f ms", p99);
  std::printf("%-34s %20s  %-22s %s\n", "key to frame, 99th percentile", figure, "under 5 ms",
              Verdict(p99 < kKeyP99Ms));
  Rule();
  return failed ? 1 : 0;
}

}  // namespace
}  // namespace tulvar::bench

int main() {
  std::setlocale(LC_ALL, "C.UTF-8");  // ncurses writes the glyphs as UTF-8
  return tulvar::bench::Run();
}
