#include "web/web_console.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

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

void WebConsole::Queue() { keys_.insert(keys_.end(), decoded_.begin(), decoded_.end()); }

// How long the decoder may hold its bytes yet, or -1 while it holds none.
int WebConsole::QuietTimeoutMs() {
  const std::optional<std::int64_t> deadline = decoder_.Deadline();
  if (!deadline) return -1;
  return static_cast<int>(std::max<std::int64_t>(*deadline - page_.NowMs(), 0));
}

KeyCode WebConsole::ReadKeyCode() {
  for (;;) {
    TakeInput();
    HonourBreak();
    Present();
    if (!keys_.empty()) {
      const KeyCode key = keys_.front();
      keys_.pop_front();
      return key;
    }
    page_.WaitForInput(QuietTimeoutMs());
  }
}

bool WebConsole::KeyWaiting() {
  TakeInput();
  return !keys_.empty();
}

void WebConsole::PauseMs(int milliseconds) {
  Present();
  const std::int64_t start = page_.NowMs();
  const std::int64_t owed = start - pause_returned_ms_ <= kFollowsAtOnceMs ? pause_overrun_ms_ : 0;
  const std::int64_t end = start + std::max(milliseconds, 0) - owed;
  for (;;) {
    TakeInput();
    const std::int64_t now = page_.NowMs();
    const int quiet = QuietTimeoutMs();
    if (break_requested_ || (now >= end && quiet < 0)) {
      pause_returned_ms_ = now;
      pause_overrun_ms_ = std::max<std::int64_t>(now - end, 0);
      return;
    }
    int timeout = static_cast<int>(std::max<std::int64_t>(end - now, 0));
    if (quiet >= 0 && (timeout == 0 || quiet < timeout)) timeout = quiet;
    page_.WaitForInput(timeout);
  }
}

void WebConsole::EndProgram(int code) {
  Present();
  throw ProgramExit{code};
}

}  // namespace tulvar
