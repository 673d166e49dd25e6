// The program's platform on a real terminal: the cell model shown through
// the Renderer, keys through the KeyDecoder, waits in poll on the monotonic
// clock, and the signals that break off, stop, resize or end the program.
// Ctrl-L repaints the screen and is not passed on as a key; that repaint is
// the terminal's own. Output goes through a file of the program's own on
// the terminal, non-blocking: it waits in poll beside the signals' wake
// pipe, so a signal ends the program also while the terminal does not
// read. Where no such file can be opened (after su without a controlling
// terminal), it goes through standard output itself, which blocks: a
// signal then ends the write. Every way out gives the terminal back its
// own settings and colours, with the cursor where the shell's prompt
// belongs (PromptFitsAtOutputPosition, in terminal/frame_output.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/platform.h"
#include "core/screen_buffer.h"
#include "terminal/frame_output.h"
#include "terminal/glyphs.h"
#include "terminal/key_decoder.h"
#include "terminal/palette.h"
#include "terminal/renderer.h"
#include "terminal/terminal_options.h"

namespace tulvar {

// Why the program cannot run here, as one line for stderr in `language`, or
// nothing when it can: it needs a terminal on standard input and on standard
// output, and a TERM that names one able to take escape sequences.
std::optional<std::string> TerminalRefusal(bool stdin_is_terminal, bool stdout_is_terminal, const char* term,
                                           Language language);

// The Esc key's quiet time from the value of ESCDELAY, in milliseconds as
// ncurses reads it: a whole decimal number from 0 to 10000. Anything else
// (unset, empty, a sign, a fraction, letters, more) gives the default.
int EscDelayMs(const char* value);

class TerminalPlatform final : public Platform {
 public:
  // Takes the terminal on standard input and output (raw mode, signal
  // handlers on a stack of their own) and opens a file of its own on the
  // output terminal, which it writes non-blocking: the open file standard
  // output shares with the shell and its jobs keeps its flags. Where none
  // can be opened, writes standard output as it is (blocking). Nothing is
  // drawn before the first wait. Reads TERM, COLORTERM, STY, TMUX, the
  // locale and ESCDELAY. When the terminal cannot be used, returns nothing
  // and sets `error` to a one-line reason in the options' language, which
  // the notice of a terminal too small speaks too.
  static std::unique_ptr<TerminalPlatform> Open(std::string& error, const TerminalOptions& options = {});
  // Gives the terminal back: settings, attributes, autowrap, modifyOtherKeys,
  // the cursor visible where the prompt belongs after the last frame; and
  // the signals' actions.
  ~TerminalPlatform() override;
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  std::int64_t NowMs() override;
  TimeOfDay TimeOfDayNow() override;
  // One write per frame. On a terminal too small for the screen the notice
  // stands in for it, except for the final frame, which shows what fits.
  void Present(const ScreenBuffer& screen, FrameInfo info) override;
  // Waits in poll for input or a signal, and takes in what came.
  void WaitForInput(int timeout_ms, TypeAhead& keys) override;
  std::optional<std::int64_t> InputHeldUntil() const override { return decoder_.Deadline(); }
  // Signals that stop or resize.
  void ServiceEvents(const ScreenBuffer& screen) override;
  // Ctrl-C (the control byte's SIGINT, or Ctrl+C reported as a key), or the
  // terminal's input or output found gone by a read or a write.
  bool BreakRequested() override;
  // SIGTERM, SIGQUIT or SIGHUP (a hang-up: nothing more is drawn), for
  // main() to raise again once the terminal is given back. The other
  // signals whose default action ends the process give the terminal back
  // from their handler and are raised again there.
  int EndingSignal() override;

 private:
  struct Saved;  // the terminal settings and signal actions found at start

  TerminalPlatform(ColourMode colours, GlyphSet glyphs, BackColourErase back_colour_erase,
                   bool report_modified_keys, bool utf8_keys, int esc_quiet_ms, Language language);
  bool Start(std::string& error);
  void InstallSignalStack();
  void MakeWriteTimer();
  bool ArmWriteTimer(int wait_ms, std::optional<std::int64_t>& give_up_at);
  void DisarmWriteTimer();
  void EnterRawMode();
  void GiveBack();
  void HandBackTheScreen();
  bool Ending();
  void Suspend(const ScreenBuffer& screen);
  void Resumed(const ScreenBuffer& screen);
  void UpdateSize();
  bool Write(std::string_view bytes, int ending_wait_ms = 0);
  bool WaitForRoom(int ending_wait_ms, std::optional<std::int64_t>& give_up_at);
  void ReadInput(TypeAhead& keys);
  void DrainWakePipe() const;
  void TickDecoder(TypeAhead& keys);
  void QueueDecoded(TypeAhead& keys);

  std::unique_ptr<Saved> saved_;
  Language language_;
  bool raw_ = false;
  bool drawn_ = false;  // anything has reached the terminal
  int wake_read_ = -1;
  int wake_write_ = -1;
  int output_fd_ = -1;          // our own, non-blocking, on standard output's terminal
  bool output_blocks_ = false;  // none could be had: standard output itself, blocking

  FrameOutput output_;
  ScreenBuffer shown_;      // the last frame presented, for a repaint and the hand-back
  bool cut_short_ = false;  // a write gave up partway, perhaps inside a sequence
  bool input_closed_ = false;
  bool output_broken_ = false;  // writing failed for good: the terminal is gone
  bool break_typed_ = false;    // Ctrl+C came as a key report
  // Told to end while stopped: the terminal stays the shell's.
  bool left_to_the_shell_ = false;

  KeyDecoder decoder_;
  std::vector<KeyCode> decoded_;
};

}  // namespace tulvar
