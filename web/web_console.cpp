#include "web/web_console.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "terminal/pause_timer.h"

namespace tulvar {
namespace {

// A pause that begins within this time of the last one's return follows it
// at once: the program only drew in between.
constexpr std::int64_t kFollowsAtOnceMs = 20;

}  // namespace

// xterm.js erases in the background colour in force, as xterm does.
WebConsole::WebConsole(PageLink& page)
    : page_(page), renderer_(ColourMode::kTrueColour, GlyphSet::kUtf8, Erase::kBackgroundColour) {
  pending_ = renderer_.Begin();
}

void WebConsole::Present() {
  std::string bytes = std::move(pending_);
  pending_.clear();
  bytes += renderer_.Frame(screen());
  if (!bytes.empty()) page_.Write(bytes);
}

// Everything before a Ctrl+C goes to the decoder; the break ends the
// program, so what follows it does not matter.
void WebConsole::TakeInput() {
  input_.clear();
  page_.TakeInput(input_);
  std::string_view bytes = input_;
  if (const std::size_t interrupt = bytes.find(kInterruptByte); interrupt != std::string_view::npos) {
    break_requested_ = true;
    bytes = bytes.substr(0, interrupt);
  }
  decoded_.clear();
  const std::int64_t now = page_.NowMs();
  if (!bytes.empty()) decoder_.Feed(bytes, now, decoded_);
  decoder_.Tick(now, decoded_);
  Queue();
}

// As the terminal console keeps them: in the 15-key type-ahead, an extended
// key's two codes as one keystroke.
void WebConsole::Queue() {
  for (const Keystroke key : Keystrokes(decoded_)) type_ahead_.Add(key);
}

// How long the decoder may hold its bytes yet, or -1 while it holds none.
int WebConsole::QuietTimeoutMs() {
  const std::optional<std::int64_t> deadline = decoder_.Deadline();
  if (!deadline) return -1;
  return static_cast<int>(std::max<std::int64_t>(*deadline - page_.NowMs(), 0));
}

// Before every wait and key test: what the page has received taken in, a
// user break honoured, the frame shown.
void WebConsole::Settle() {
  TakeInput();
  HonourBreak();
  Present();
}

KeyCode WebConsole::ReadKeyCode() {
  for (;;) {
    Settle();
    if (!type_ahead_.Empty()) return type_ahead_.Take();
    page_.WaitForInput(QuietTimeoutMs());
  }
}

bool WebConsole::KeyWaiting() {
  Settle();
  return !type_ahead_.Empty();
}

void WebConsole::PauseMs(int milliseconds) {
  Settle();
  const std::int64_t start = page_.NowMs();
  const std::int64_t owed = start - pause_returned_ms_ <= kFollowsAtOnceMs ? pause_overrun_ms_ : 0;
  PauseTimer pause(start - owed, milliseconds);
  for (;;) {
    const std::optional<int> wait = pause.WaitMs(page_.NowMs(), decoder_.Deadline());
    if (!wait) break;
    page_.WaitForInput(*wait);
    TakeInput();
    HonourBreak();  // a break ends the pause, and the program, at once
  }
  pause_returned_ms_ = page_.NowMs();
  pause_overrun_ms_ =
      std::max<std::int64_t>(pause_returned_ms_ - (start - owed + std::max(milliseconds, 0)), 0);
}

void WebConsole::EndProgram(int code) {
  Present();
  throw ProgramExit{code};
}

}  // namespace tulvar
