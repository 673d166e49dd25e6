// Pictures of the program's screens for the README. Each runs the real
// program flow on the tests' console from the start, with the keys typed
// in advance and a fixed time of day, and takes the screen where the script
// runs out: at the key wait of the screen it shows, or at the program's end.
// The animation records every frame the terminal would get, with the
// program's own pauses on the console's virtual clock.
//
// Usage: tulvar_screenshots DIR   (writes the SVG pictures into DIR)
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "flow/program.h"
#include "screens/intro.h"
#include "tests/support/screen_helpers.h"
#include "tests/support/test_console.h"
#include "tools/screenshots/svg_animation.h"
#include "tools/screenshots/svg_picture.h"

namespace tulvar::screenshots {
namespace {

using testing::TestConsole;

constexpr TimeOfDay kShotTime{12, 34, 56, 78};

// How far the search for a scan with an early find goes: one minute.
constexpr int kSearchLimit = 60 * 100;
// The find report should open once a few cells of the bar are done.
constexpr std::size_t kFewestStepsBeforeFind = 5;
constexpr std::size_t kMostStepsBeforeFind = 11;

// Runs the program in `language` until it waits for a key the script does
// not have, or ends; returns the screen at that moment.
ScreenBuffer RunUntilStopped(TestConsole& console, Language language = Language::kPolish) {
  try {
    RunProgram(console, language);
  } catch (const testing::ScriptExhausted&) {
  } catch (const ProgramExit&) {
  }
  return console.screen();
}

ScreenBuffer RunWithKeys(TimeOfDay time, std::initializer_list<KeyCode> keys,
                         Language language = Language::kPolish) {
  TestConsole console;
  console.SetTimeOfDay(time);
  console.QueueKeys(keys);
  return RunUntilStopped(console, language);
}

// The program's first two steps, up to the moment the intro's bar is full.
ScreenBuffer TakeIntro() {
  TestConsole console;
  console.SetTimeOfDay(kShotTime);
  HideCursor(console);
  ShowIntro(console, Language::kPolish);
  return console.screen();
}

// A whole scan with every find report answered "N", up to the completion
// box's key wait.
ScreenBuffer TakeScanComplete(TimeOfDay time) {
  TestConsole console;
  console.SetTimeOfDay(time);
  console.QueueKeys({kKeyEnter});
  console.on_read = [&console] {
    if (console.keys_left() == 0 && testing::FindReportWaits(console.screen())) console.QueueText("N");
  };
  return RunUntilStopped(console);
}

TimeOfDay NextHundredth(TimeOfDay time) {
  if (++time.hundredths < 100) return time;
  time.hundredths = 0;
  if (++time.second < 60) return time;
  time.second = 0;
  if (++time.minute < 60) return time;
  time.minute = 0;
  time.hour = (time.hour + 1) % 24;
  return time;
}

// The first time of day from kShotTime on, a hundredth at a time, whose first
// scan opens a find report after a few steps; the same on every run. Falls
// back to kShotTime when no scan within the search shows a find.
TimeOfDay EarlyFindTime() {
  TimeOfDay time = kShotTime;
  for (int tries = 0; tries < kSearchLimit; ++tries, time = NextHundredth(time)) {
    TestConsole console;
    console.SetTimeOfDay(time);
    console.QueueKeys({kKeyEnter});
    // The first key read is the menu's: the intro reads none. Every pause
    // after it is one scan step's.
    std::size_t pauses_before_menu = 0;
    bool menu_read = false;
    console.on_read = [&] {
      if (!menu_read) pauses_before_menu = console.pauses().size();
      menu_read = true;
    };
    const ScreenBuffer screen = RunUntilStopped(console);
    const std::size_t steps_done = console.pauses().size() - pauses_before_menu;
    if (testing::FindReportWaits(screen) && steps_done >= kFewestStepsBeforeFind &&
        steps_done <= kMostStepsBeforeFind) {
      return time;
    }
  }
  return kShotTime;
}

// How long the viewer of the animation takes over what a person would: the
// menu is read before Enter, the find report before "N".
constexpr int kMenuReadMs = 2000;
constexpr int kReportReadMs = 2500;
// The scan steps shown after the answer, before the loop starts again.
constexpr int kStepsAfterAnswer = 10;

// Thrown from the console's pause hook once the animation has all it shows.
struct RecordingDone {};

// The animation at the top of the README: the intro, the menu, and the scan
// up to its first find report, answered "N", and a few steps on, or up to
// the next find report, held as long as the first. Each frame is taken where
// the terminal console presents one (before a pause and before a key read)
// and shown until the next, so every pause is the program's own.
std::string TakeIntroAndScan(TimeOfDay scan_time) {
  TestConsole console;
  console.SetTimeOfDay(scan_time);
  std::vector<Frame> frames;
  bool answered = false;
  int steps_after_answer = 0;
  long end_ms = 0;
  console.on_pause = [&](int) {
    if (answered && ++steps_after_answer > kStepsAfterAnswer) {
      end_ms = console.now_ms();
      throw RecordingDone{};
    }
    frames.push_back({console.now_ms(), console.screen()});
  };
  console.on_read = [&] {
    frames.push_back({console.now_ms(), console.screen()});
    if (testing::RowText(console.screen(), 9).find("MENU PROGRAMU") != std::string::npos) {
      console.QueueKeysAt(console.now_ms() + kMenuReadMs, {kKeyEnter});
    } else if (testing::FindReportWaits(console.screen()) && !answered) {
      console.QueueKeysAt(console.now_ms() + kReportReadMs, {'N'});
      answered = true;
    } else if (testing::FindReportWaits(console.screen())) {
      end_ms = console.now_ms() + kReportReadMs;
      throw RecordingDone{};
    }
  };
  try {
    RunProgram(console);
  } catch (const RecordingDone&) {
    return AnimatedSvg(frames, end_ms);
  } catch (const testing::ScriptExhausted&) {
  } catch (const ProgramExit&) {
  }
  throw std::runtime_error("the scan for the animation showed no find report to answer");
}

struct Shot {
  std::string_view file;
  std::function<ScreenBuffer()> take;
};

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

}  // namespace
}  // namespace tulvar::screenshots

int main(int argc, char** argv) {
  using namespace tulvar;
  using namespace tulvar::screenshots;
  if (argc != 2) {
    std::cerr << "usage: tulvar_screenshots DIR\n";
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) {
    std::cerr << "tulvar_screenshots: cannot make " << directory << ": " << error.message() << "\n";
    return 1;
  }

  const TimeOfDay scan_time = EarlyFindTime();
  // Extended keys arrive as 0 and then their scan code: Down is {0, 80}.
  const Shot shots[] = {
      {"intro.svg", [] { return TakeIntro(); }},
      {"menu.svg", [] { return RunWithKeys(kShotTime, {}); }},
      {"menu_en.svg", [] { return RunWithKeys(kShotTime, {}, Language::kEnglish); }},
      {"scan_report.svg", [&] { return RunWithKeys(scan_time, {kKeyEnter}); }},
      {"scan_complete.svg", [&] { return TakeScanComplete(scan_time); }},
      // Item 4, then specimen 3.
      {"catalogue.svg",
       [] {
         return RunWithKeys(kShotTime, {0, kScanDown, 0, kScanDown, 0, kScanDown, kKeyEnter, 0, kScanDown, 0,
                                        kScanDown, kKeyEnter});
       }},
      {"configuration.svg",
       [] {
         return RunWithKeys(kShotTime, {0, kScanDown, kKeyEnter});
       }},
      {"configuration_warning.svg",
       [] {
         return RunWithKeys(kShotTime, {0, kScanDown, kKeyEnter, kKeyEnter});
       }},
      {"special_options.svg",
       [] {
         return RunWithKeys(kShotTime, {0, kScanDown, 0, kScanDown, kKeyEnter});
       }},
      {"authors.svg",
       [] {
         return RunWithKeys(kShotTime, {0, kScanF10});
       }},
      {"farewell.svg", [] { return RunWithKeys(kShotTime, {kKeyEsc}); }},
  };
  for (const Shot& shot : shots) {
    if (!WriteFile(directory / shot.file, SvgFromScreen(shot.take()))) {
      std::cerr << "tulvar_screenshots: cannot write " << (directory / shot.file) << "\n";
      return 1;
    }
  }
  try {
    if (!WriteFile(directory / "intro_and_scan.svg", TakeIntroAndScan(scan_time))) {
      std::cerr << "tulvar_screenshots: cannot write " << (directory / "intro_and_scan.svg") << "\n";
      return 1;
    }
  } catch (const std::runtime_error& failure) {
    std::cerr << "tulvar_screenshots: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
