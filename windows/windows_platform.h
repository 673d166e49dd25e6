// The program's platform in a Windows console window: the cell
// model shown through the same Renderer as on a Unix terminal (virtual-
// terminal output, UTF-8), or where the console does not act on that,
// written into its cells (CellOutput); keys read as the console reports
// them (ReadConsoleInputW) through the PC keyboard table; waits on the
// console's input handle. Ctrl+C and Ctrl+Break break off the program;
// closing the window ends it the same way. Every way out gives the console
// back its modes, output code page, cursor and colours as they were found,
// with the cursor where the prompt belongs (PromptFitsAtOutputPosition).
// Ctrl+L is a key here (12), as on the PC: the console keeps what it
// shows, so there is nothing to repaint. The console's title is the
// program's name while it runs. A console made for the program (by a
// double-click in Explorer), which closes as the program ends, waits for a
// key after the ending, below a line of ours.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/platform.h"
#include "core/language.h"
#include "terminal/frame_output.h"
#include "terminal/terminal_options.h"
#include "windows/cell_output.h"
#include "windows/console_keys.h"

namespace tulvar {

// What the program found of a console: one at all (it may have been started
// without any), and on standard input and on standard output.
struct ConsoleFound {
  bool any = true;
  bool input = true;
  bool output = true;
};

// Why the program cannot run here, as one line for stderr in `language`
// (at most 79 columns), or nothing when it can: it needs a console, on
// standard input and on standard output. The first of those missing is
// named.
std::optional<std::string> ConsoleRefusal(const ConsoleFound& found, Language language);

// Whether the console acts on virtual-terminal output, as the Windows 10
// console (1809 and later) and Windows Terminal do, once it has been asked
// to: a console that writes the sequences out as characters instead (Wine's
// takes the mode and does) moves its cursor over them. Where it did, they
// are blanked again and the cursor put back.
bool ActsOnTerminalOutput(HANDLE output);

// What the console's control handler writes into the console's input on
// Ctrl+C or Ctrl+Break (a record of the program's own, which no console
// acts on), and when the window closes, the user logs off or the system
// shuts down: the console reads either as the end of the program, a user
// break.
INPUT_RECORD UserBreakRecord();
INPUT_RECORD WindowClosingRecord();

// The console's control handler, which the platform sets while it has the
// console: on Ctrl+C and Ctrl+Break it writes UserBreakRecord() into the
// console's input, on the window closing WindowClosingRecord(), and then
// holds off the end of the process a while so the program ends on its own.
BOOL WINAPI OnControlEvent(DWORD event);

class WindowsPlatform final : public Platform {
 public:
  // Takes the console on standard input and output: its input mode (no
  // line editing, no echo, Ctrl+C a key, size changes reported), its output
  // mode (virtual-terminal output) and the UTF-8 output code page, its
  // title, and a control handler for Ctrl+Break and the window closing; a
  // console that does not act on virtual-terminal output keeps its output
  // mode and code page, and gets its cells written, its blanks outside the
  // drawing in the console's own colours. Nothing is drawn before the first
  // wait; the cursor is hidden and the input looked at once before it.
  // Colours are 24-bit (the console's sixteen in its cells) and glyphs
  // UTF-8 unless `options` say otherwise; refusals and the closing line are
  // in `options`' language. When the console cannot be used, returns
  // nothing and sets `error` to a one-line reason (ConsoleRefusal).
  static std::unique_ptr<WindowsPlatform> Open(std::string& error, const TerminalOptions& options = {});
  // The same on the given console handles, which the platform does not
  // close (tests open CONIN$ and CONOUT$).
  static std::unique_ptr<WindowsPlatform> Open(HANDLE input, HANDLE output, std::string& error,
                                               const TerminalOptions& options = {});
  // Gives the console back: the last frame's attributes reset and the
  // cursor where the prompt belongs, the rest of the window after it in the
  // console's own colours; in a console made for the program, a line and a
  // wait for a key; input not read dropped, then the modes, code page,
  // cursor, colours and title found at the start.
  ~WindowsPlatform() override;
  WindowsPlatform(const WindowsPlatform&) = delete;
  WindowsPlatform& operator=(const WindowsPlatform&) = delete;

  std::int64_t NowMs() override;
  TimeOfDay TimeOfDayNow() override;
  // One write per frame (or the rows that changed, into the cells); the
  // notice in place of the screen while the window is smaller than 80 x 25.
  void Present(const ScreenBuffer& screen, FrameInfo info) override;
  // Waits on the console's input handle and takes in every record there.
  void WaitForInput(int timeout_ms, TypeAhead& keys) override;
  // A window resized without a record saying so (a console whose buffer
  // is larger than its window) is seen here.
  void ServiceEvents(const ScreenBuffer& /*screen*/) override { UpdateSize(false); }
  // Ctrl+C, Ctrl+Break, the window closing, or the console gone.
  bool BreakRequested() override;

 private:
  struct Saved;  // what the console had when the program took it

  WindowsPlatform(HANDLE input, HANDLE output, const TerminalOptions& options);
  void Start();
  void GiveBack();
  void UpdateSize(bool repaint);
  void Write(std::string_view bytes);
  bool TakeInput(TypeAhead& keys);
  void Take(const INPUT_RECORD& record, TypeAhead& keys);
  void WaitBeforeTheWindowCloses();
  bool EndsTheWait(const INPUT_RECORD& record);

  HANDLE input_;
  HANDLE output_;
  std::unique_ptr<Saved> saved_;
  bool terminal_output_ = false;  // the console acts on the Renderer's sequences
  FrameOutput frames_;
  CellOutput cells_;
  ScreenBuffer shown_;  // the last frame presented, for the hand-back
  ConsoleKeyReader keys_;
  Language language_;
  int columns_ = 0;
  int rows_ = 0;
  std::int64_t counts_per_second_;  // the performance counter's, fixed at boot
  bool drawn_ = false;              // anything has reached the console
  bool user_break_ = false;
  bool closing_ = false;  // the window is closing (or the session ending)
  bool input_lost_ = false;
  bool output_lost_ = false;
};

}  // namespace tulvar
