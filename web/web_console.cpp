#include "web/web_console.h"

#include <algorithm>
#include <string_view>

namespace tulvar {
namespace {

// A pause that begins within this time of the last one's return follows it
// at once: the program only drew in between.
constexpr std::int64_t kFollowsAtOnceMs = 20;

}  // namespace

// xterm.js erases in the background colour in force, as xterm does.
WebConsole::WebConsole(PageLink& page)
    : page_(page), output_(ColourMode::kTrueColour, GlyphSet::kUtf8, Erase::kBackgroundColour) {
  output_.Begin();
}

// The page's screen is always 80 x 25, so the frame is always whole.
void WebConsole::Present(bool final_frame) {
  const std::string bytes = output_.Frame(screen(), final_frame);
  if (!bytes.empty()) page_.Write(bytes);
}

// Everything before a Ctrl+C goes to the decoder; the break ends the
// program, so what follows it does not matter. True when anything came.
bool WebConsole::TakeInput() {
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
  Queue(decoded_);
  return !input_.empty();
}

void WebConsole::WaitForInput(int timeout_ms) {
  if (TakeInput() || timeout_ms == 0) return;
  page_.WaitForInput(timeout_ms);
  TakeInput();
}

std::int64_t WebConsole::PauseCountsFromMs(std::int64_t now_ms) {
  const bool follows_at_once = now_ms - pause_returned_ms_ <= kFollowsAtOnceMs;
  return now_ms - (follows_at_once ? pause_overrun_ms_ : 0);
}

void WebConsole::PauseReturned(std::int64_t due_ms) {
  pause_returned_ms_ = page_.NowMs();
  pause_overrun_ms_ = std::max<std::int64_t>(pause_returned_ms_ - due_ms, 0);
}

}  // namespace tulvar
