/*
 * Plays a fixed session through the program and keeps what it showed. The intro first runs on a
 * console of its own, for its last screen. Then the whole program runs on a second console, whose
 * recorder calls back when a key read finds no key queued. The callback checks the waiting screen
 * against the next step and queues that step's keys; on a mismatch it queues nothing, which ends
 * the run with the reason in `error`.
 */
#include "bench/flow_recording.h"

#include <deque>
#include <initializer_list>
#include <string_view>

#include "flow/program.h"
#include "screens/intro.h"
#include "tests/support/screen_helpers.h"

namespace tulvar::bench {
namespace {

using testing::RowText;

constexpr KeyCode kX = 'x';

// What the driver does at a key read: name the screen that waits (empty:
// none), start a segment, type keys; the frames those keys bring belong to
// the segment. `shows` is a text the waiting screen must show on `row`, so a
// change in the flow cannot go unnoticed.
struct Step {
  std::string_view screen;
  int row;
  std::string_view shows;
  std::string_view segment;
  // The list does not own its keys: their arrays last as long as kSteps because its braces
  // initialise the steps in place. A Step built in a function and returned would refer to dead
  // keys.
  std::initializer_list<KeyCode> keys;
};

// Extended keys arrive as 0 and their scan code.
const Step kSteps[] = {
    {"menu",
     9,
     "MENU PROGRAMU",
     "menu moves",
     {0, kScanDown, 0, kScanDown, 0, kScanDown, 0, kScanUp, 0, kScanUp, 0, kScanUp, 0, kScanUp, 0,
      kScanDown}},
    {"", 10, "Poszukiwania plemnikow", "side screens", {0, kScanDown, kKeyEnter}},
    {"configuration", 1, "Konfigura", "side screens", {kX}},
    {"", 15, "UWAGA! Konfiguracja sie popsula", "side screens", {kX}},
    {"", 9, "MENU PROGRAMU", "side screens", {0, kScanDown, 0, kScanDown, kKeyEnter}},
    {"special options", 1, "Opcje sp", "side screens", {kX}},
    {"", 9, "MENU PROGRAMU", "side screens", {0, kScanF10}},
    {"authors", 2, "UWAGA! PRZECZYTAC UFARZNIE:", "side screens", {kX}},
    {"", 25, "Klawisz F10", "catalogue with panes", {0, kScanUp, kKeyEnter}},
    {"catalogue", 4, "OTO LISTA PLEMNIKOW", "catalogue with panes", {0, kScanDown, 0, kScanDown, kKeyEnter}},
    {"", 10, "FERRARI", "catalogue with panes", {kX}},
    {"", 4, "OTO LISTA PLEMNIKOW", "catalogue with panes", {0, kScanDown, kKeyEnter}},
    {"", 4, "OTO LISTA PLEMNIKOW", "catalogue with panes", {0, kScanDown}},
    {"", 4, "OTO LISTA PLEMNIKOW", "catalogue with panes", {kKeyEnter}},
    {"", 4, "OTO LISTA PLEMNIKOW", "catalogue with panes", {0, kScanUp, 0, kScanUp, 0, kScanUp, kKeyEnter}},
    {"", 4, "OTO LISTA PLEMNIKOW", "catalogue with panes", {kKeyEsc}},
    {"", 9, "MENU PROGRAMU", "scan with reports", {kKeyEnter}},
    {"completion box", 18, "Nacisnij dowolny klawisz!", "back to the menu", {kX}},
    {"", 9, "MENU PROGRAMU", "farewell", {kKeyEsc}},
};

}  // namespace

FlowRecording RecordFlow() {
  FlowRecording recording;
  {
    testing::TestConsole intro;
    HideCursor(intro);
    ShowIntro(intro, Language::kPolish);
    recording.screens["intro end"] = intro.screen();
  }

  testing::TestConsole console;
  FrameRecorder recorder(console);
  std::size_t next = 0;
  recorder.out_of_keys = [&] {
    // Find reports open during the scan, where no step stands for them, so this test comes before
    // the steps: N answers a report without using up a step or changing the segment.
    if (testing::FindReportWaits(console.screen())) {
      console.QueueKeys({'N'});
      return;
    }
    // With nothing queued the pending read throws ScriptExhausted, so no later step runs after a
    // failed one.
    if (next == std::size(kSteps) || !recording.error.empty()) return;
    // `next` moves on before the check, so the error text counts steps from 1.
    const Step& step = kSteps[next++];
    if (RowText(console.screen(), step.row).find(step.shows) == std::string::npos) {
      recording.error = "step " + std::to_string(next) + " expected \"" + std::string(step.shows) +
                        "\" on row " + std::to_string(step.row) + ", found \"" +
                        RowText(console.screen(), step.row) + "\"";
      return;
    }
    if (!step.screen.empty()) recording.screens[std::string(step.screen)] = console.screen();
    recorder.set_segment(std::string(step.segment));
    console.QueueKeys(step.keys);
  };
  recorder.set_segment("intro");
  try {
    RunProgram(console);
  } catch (const ProgramExit& exit) {
    recording.exit_code = exit.code;
  } catch (const testing::ScriptExhausted& exhausted) {
    // A failed step has already said what it expected; that text is kept over the exception's.
    if (recording.error.empty()) recording.error = exhausted.what();
  }
  recording.frames = recorder.frames();
  for (const RecordedFrame& frame : recording.frames) {
    if (frame.segment == "scan with reports") {
      recording.screens["scan frame"] = frame.screen;
      break;
    }
  }
  // exit_code stays -1 unless ProgramExit is thrown, so a RunProgram that merely returns is
  // reported too.
  if (recording.error.empty() && recording.exit_code != 0) recording.error = "the flow did not end with Esc";
  return recording;
}

}  // namespace tulvar::bench
