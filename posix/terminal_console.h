// The console on a real terminal: the cell model shown through the Renderer,
// keys through the KeyDecoder, pauses on the monotonic clock, and the signals
// that break off, stop, resize or end the program. Every way out gives the
// terminal back its own settings, with the cursor at the output position.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/buffer_console.h"
#include "terminal/glyphs.h"
#include "terminal/key_decoder.h"
#include "terminal/palette.h"
#include "terminal/renderer.h"

namespace tulvar {

// Why the program cannot run here, as one line for stderr, or nothing when
// it can: it needs a terminal on standard input and on standard output, and
// a TERM that names one able to take escape sequences.
std::optional<std::string> TerminalRefusal(bool stdin_is_terminal, bool stdout_is_terminal, const char* term);

// What the user chose over the console's guesses, for terminals whose TERM,
// COLORTERM or locale do not tell the truth.
struct TerminalOptions {
  std::optional<ColourMode> colours;  // nothing: as TERM and COLORTERM say
  std::optional<GlyphSet> glyphs;     // nothing: as the locale says
};

class TerminalConsole final : public BufferConsole {
 public:
  // Takes the terminal on standard input and output (raw mode, signal
  // handlers); nothing is drawn before the first wait. When the terminal
  // cannot be used, returns nothing and sets `error` to a one-line reason.
  static std::unique_ptr<TerminalConsole> Open(std::string& error, const TerminalOptions& options = {});
  // Gives the terminal back: settings, attributes, autowrap, cursor.
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Shows the frame, then blocks in poll until a key is decoded.
  KeyCode ReadKeyCode() override;
  // Never blocks: takes in what the terminal has sent so far.
  bool KeyWaiting() override;
  // Shows the frame, then waits until the deadline on the monotonic clock,
  // taking in keys, resizes and stops meanwhile.
  void PauseMs(int milliseconds) override;
  // Shows the final frame and throws ProgramExit{code}.
  [[noreturn]] void EndProgram(int code) override;

  // Byte counts of the frames sent, for the benchmarks.
  const Renderer& renderer() const { return renderer_; }

 protected:
  TimeOfDay TimeOfDayNow() override;
  bool BreakRequested() override;

 private:
  struct Saved;  // the terminal settings and signal actions found at start

  TerminalConsole(ColourMode colours, GlyphSet glyphs, Erase erase, bool utf8_keys);
  bool Start(std::string& error);
  void EnterRawMode();
  void GiveBack();
  void ServiceSignals();
  void Suspend();
  void Resumed();
  void UpdateSize();
  void Present(bool final_frame = false);
  void Write(std::string_view bytes);
  void WaitForInput(int timeout_ms);
  void ReadInput();
  void DrainWakePipe() const;
  void TickDecoder();
  int QuietTimeoutMs() const;
  void Queue(const std::vector<KeyCode>& keys);

  std::unique_ptr<Saved> saved_;
  bool raw_ = false;
  bool drawn_ = false;  // anything has reached the terminal
  int wake_read_ = -1;
  int wake_write_ = -1;

  Renderer renderer_;
  std::string pending_;  // bytes that go out with the next frame
  bool notice_shown_ = false;
  bool input_closed_ = false;
  bool output_broken_ = false;

  KeyDecoder decoder_;
  std::deque<KeyCode> keys_;
  std::vector<KeyCode> decoded_;
};

}  // namespace tulvar
