// `make bench`: the bytes the renderer sends for the program's real frames,
// set against the least a terminal needs and a naive full repaint; the whole
// recorded flow against ncurses; then the built program in a pseudo-terminal:
// CPU while the menu waits, the intro's length, the time from a key to its
// frame, and how long a lone Esc waits before it counts. Prints three
// tables, each target with its verdict, every label and target from the
// constants below, and ends with status 1 if a target is missed or a
// measure could not be taken.
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "bench/bench_table.h"
#include "bench/flow_recording.h"
#include "bench/frame_costs.h"
#include "bench/ncurses_renderer.h"
#include "bench/pty_timing.h"
#include "terminal/key_decoder.h"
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
constexpr BackColourErase kErase = BackColourErase::kYes;
constexpr const char* kTerm = "xterm-256color";

// The whole screens priced one by one, by the names the recording gives them.
constexpr const char* kWholeScreens[] = {"intro end", "menu",    "configuration", "special options",
                                         "catalogue", "authors", "scan frame",    "completion box"};

// What the program in a pty is given: the intro's pauses as scripted (the
// 1.5 s hold and the 76 fill pauses), how long the menu waits, how many keys.
constexpr double kIntroHoldMs = 1500;
constexpr double kIntroFillMs = 3683;
constexpr double kIntroScriptedMs = kIntroHoldMs + kIntroFillMs;
constexpr int kIdleMs = 5000;
constexpr int kKeyCount = 300;
constexpr int kEscCount = 20;

// Targets.
constexpr double kStepOverLeastAtMost = 1.25;
constexpr double kOursOverCursesAtMost = 1.00;
constexpr long kIdleTicksAtMost = 1;
constexpr double kIntroWithin = 0.02;
constexpr double kKeyP99MsUnder = 5;
// A lone Esc counts once the decoder's quiet time has passed, and then at
// once.
constexpr double kEscMsAtLeast = KeyDecoder::kDefaultQuietMs;
constexpr double kEscMsUnder = KeyDecoder::kDefaultQuietMs + 10;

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
// cleared it; the whole screens are drawn over it.
ScreenBuffer BlankScreen() {
  ScreenBuffer blank;
  blank.SetCursorShape(16, 0);
  return blank;
}

std::size_t Sum(const std::vector<std::size_t>& values, std::size_t first, std::size_t end) {
  return std::accumulate(values.begin() + static_cast<long>(first), values.begin() + static_cast<long>(end),
                         std::size_t{0});
}

double Ratio(std::size_t a, std::size_t b) { return static_cast<double>(a) / static_cast<double>(b); }

// The recorded flow's frames and what each costs: through our renderer and
// ncurses, in 256 and in the 16 ANSI colours, the least, and a naive repaint.
struct FrameBytes {
  std::vector<const ScreenBuffer*> screens;
  std::vector<std::size_t> ours;
  std::vector<std::size_t> curses;
  std::vector<std::size_t> ours16;
  std::vector<std::size_t> curses16;
  std::vector<LeastCost> least;
  std::vector<std::size_t> naive;
};

// Nothing in `ours` when a frame could not be replayed.
FrameBytes PriceFrames(const std::vector<RecordedFrame>& frames) {
  FrameBytes bytes;
  for (const RecordedFrame& frame : frames) bytes.screens.push_back(&frame.screen);
  bytes.ours = ReplayOurs(bytes.screens, kColours);
  bytes.curses = ReplayNcurses(bytes.screens, kColours);
  bytes.ours16 = ReplayOurs(bytes.screens, ColourMode::kAnsi16);
  bytes.curses16 = ReplayNcurses(bytes.screens, ColourMode::kAnsi16);
  if (bytes.curses.empty() || bytes.ours16.empty() || bytes.curses16.empty()) bytes.ours.clear();
  const ScreenBuffer blank = BlankScreen();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    bytes.least.push_back(
        LeastBytes(i == 0 ? blank : frames[i - 1].screen, frames[i].screen, kColours, kGlyphs, kErase));
    bytes.naive.push_back(NaiveRepaintBytes(frames[i].screen, kColours, kGlyphs));
  }
  return bytes;
}

// The first table: the frames of a scan (steps, and find reports opening
// and closing) as means, then the whole screens one by one.
bool PrintFrameTable(const FlowRecording& recording, const FrameBytes& bytes, Verdicts& verdicts) {
  std::printf("%-34s %6s %7s %7s %7s %10s  %s\n", "frame", "cells", "least", "ours", "naive", "ours/least",
              "target");
  Rule();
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
  const std::vector<RecordedFrame>& frames = recording.frames;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    if (frames[i].segment != "scan with reports" || frames[i - 1].segment != "scan with reports") continue;
    const bool open_before = testing::FindReportWaits(frames[i - 1].screen);
    const bool open_now = testing::FindReportWaits(frames[i].screen);
    Kind& kind = open_now ? opens : open_before ? closes : step;
    ++kind.frames;
    kind.cells += bytes.least[i].cells;
    kind.least += bytes.least[i].bytes;
    kind.ours += bytes.ours[i];
    kind.naive += bytes.naive[i];
  }
  for (const Kind* kind : {&step, &opens, &closes}) {
    if (kind->frames == 0) continue;
    const double n = static_cast<double>(kind->frames);
    const double ratio = Ratio(kind->ours, kind->least);
    std::printf("%-34s %6.0f %7.0f %7.0f %7.0f %10.2f", Format(kind->name, kind->frames).c_str(),
                kind->cells / n, static_cast<double>(kind->least) / n, static_cast<double>(kind->ours) / n,
                static_cast<double>(kind->naive) / n, ratio);
    if (kind == &step) {
      std::printf(" at most %.2f  %s", kStepOverLeastAtMost, verdicts.Of(ratio <= kStepOverLeastAtMost));
    }
    std::printf("\n");
  }

  const ScreenBuffer blank = BlankScreen();
  for (const char* name : kWholeScreens) {
    const auto found = recording.screens.find(name);
    if (found == recording.screens.end()) {
      std::fprintf(stderr, "bench: the flow never showed the %s\n", name);
      return false;
    }
    const ScreenBuffer& screen = found->second;
    const std::vector<std::size_t> ours = ReplayOurs({&blank, &screen}, kColours);
    if (ours.empty()) return false;
    const LeastCost least = LeastBytes(blank, screen, kColours, kGlyphs, kErase);
    std::printf("%-34s %6d %7zu %7zu %7zu %10.2f\n", name, least.cells, least.bytes, ours[1],
                NaiveRepaintBytes(screen, kColours, kGlyphs), Ratio(ours[1], least.bytes));
  }
  Rule();
  return true;
}

// The second table: the whole recorded flow, part by part, through our
// renderer and ncurses, and all of it in 256 and in 16 colours.
void PrintFlowTable(const std::vector<RecordedFrame>& frames, const FrameBytes& bytes, Verdicts& verdicts) {
  std::printf("%-34s %6s %7s %7s %7s %10s  %s\n", "recorded flow, per part", "frames", "ours", "ncurses",
              "naive", "ours/curses", "target");
  Rule();
  for (std::size_t first = 0, end = 0; first < frames.size(); first = end) {
    while (end < frames.size() && frames[end].segment == frames[first].segment) ++end;
    std::printf("%-34s %6zu %7zu %7zu %7zu %10.2f\n", frames[first].segment.c_str(), end - first,
                Sum(bytes.ours, first, end), Sum(bytes.curses, first, end), Sum(bytes.naive, first, end),
                Ratio(Sum(bytes.ours, first, end), Sum(bytes.curses, first, end)));
  }
  const std::string target = Format("at most %.2f", kOursOverCursesAtMost);
  const std::size_t all = frames.size();
  const double ratio = Ratio(Sum(bytes.ours, 0, all), Sum(bytes.curses, 0, all));
  std::printf("%-34s %6zu %7zu %7zu %7zu %10.2f  %-13s %s\n", "all", all, Sum(bytes.ours, 0, all),
              Sum(bytes.curses, 0, all), Sum(bytes.naive, 0, all), ratio, target.c_str(),
              verdicts.Of(ratio <= kOursOverCursesAtMost));
  const double ratio16 = Ratio(Sum(bytes.ours16, 0, all), Sum(bytes.curses16, 0, all));
  std::printf("%-34s %6zu %7zu %7zu %7s %10.2f  %-13s %s\n", "all, in the 16 ANSI colours", all,
              Sum(bytes.ours16, 0, all), Sum(bytes.curses16, 0, all), "", ratio16, target.c_str(),
              verdicts.Of(ratio16 <= kOursOverCursesAtMost));
  Rule();
}

// The third table: the built program in a pseudo-terminal.
bool PrintPtyTable(Verdicts& verdicts) {
  std::fflush(stdout);
  const PtyTimings timings = TimeRealProgram(kIdleMs, kKeyCount, kEscCount);
  if (!timings.error.empty()) {
    std::fprintf(stderr, "bench: %s\n", timings.error.c_str());
    return false;
  }
  FigureRow("the program in a pty", "figure", "target");
  Rule();
  FigureRow(Format("CPU while the menu waits %g s", kIdleMs / 1000.0),
            Format("%ld ticks (%ld/s)", timings.idle_ticks, sysconf(_SC_CLK_TCK)),
            Format("at most %ld tick%s", kIdleTicksAtMost, kIdleTicksAtMost == 1 ? "" : "s"),
            verdicts.Of(timings.idle_ticks >= 0 && timings.idle_ticks <= kIdleTicksAtMost));
  const double off = timings.intro_ms / kIntroScriptedMs - 1;
  FigureRow("intro, start to menu shown", Format("%.0f ms (%+.1f %%)", timings.intro_ms, off * 100),
            Format("within %g %% of %.0f ms", kIntroWithin * 100, kIntroScriptedMs),
            verdicts.Of(off >= -kIntroWithin && off <= kIntroWithin));
  FigureRow(Format("key to frame, median of %d", kKeyCount),
            Format("%.2f ms", Percentile(timings.key_ms, 0.5)));
  const double p99 = Percentile(timings.key_ms, 0.99);
  FigureRow("key to frame, 99th percentile", Format("%.2f ms", p99), Format("under %g ms", kKeyP99MsUnder),
            verdicts.Of(p99 < kKeyP99MsUnder));
  const auto [least_esc, most_esc] = std::minmax_element(timings.esc_ms.begin(), timings.esc_ms.end());
  FigureRow(Format("lone Esc to frame, median of %d", kEscCount),
            Format("%.1f ms", Percentile(timings.esc_ms, 0.5)));
  FigureRow("lone Esc to frame, least and most", Format("%.1f-%.1f ms", *least_esc, *most_esc),
            Format("%g to %g ms", kEscMsAtLeast, kEscMsUnder),
            verdicts.Of(*least_esc >= kEscMsAtLeast && *most_esc < kEscMsUnder));
  Rule();
  return true;
}

int Run() {
  const FlowRecording recording = RecordFlow();
  if (!recording.error.empty()) {
    std::fprintf(stderr, "bench: %s\n", recording.error.c_str());
    return 1;
  }
  const FrameBytes bytes = PriceFrames(recording.frames);
  if (bytes.ours.empty()) return 1;

  std::printf("Tulvar benchmarks (make bench): %s, UTF-8, %ld cores; bytes sent to the terminal\n", kTerm,
              sysconf(_SC_NPROCESSORS_ONLN));
  Rule();
  Verdicts verdicts;
  if (!PrintFrameTable(recording, bytes, verdicts)) return 1;
  PrintFlowTable(recording.frames, bytes, verdicts);
  if (!PrintPtyTable(verdicts)) return 1;
  return verdicts.all_met() ? 0 : 1;
}

}  // namespace
}  // namespace tulvar::bench

int main() {
  std::setlocale(LC_ALL, "C.UTF-8");  // ncurses writes the glyphs as UTF-8
  return tulvar::bench::Run();
}
