// What every console does between the screens and its platform, written
// once: the 15-key type-ahead, key reads and key tests answered from it, the
// frame presented before every wait, the pause loop, and the user break
// ("^C", status 255, from BufferConsole). A platform (the terminal, the
// browser page, the Windows console) supplies only how it shows a frame,
// how it waits for input or a deadline, and what time it is.
#pragma once

#include <cstdint>
#include <optional>

#include "console/type_ahead.h"
#include "core/buffer_console.h"
#include "keyboard/pc_keyboard.h"

namespace tulvar {

class ConsoleCore : public BufferConsole {
 public:
  // Shows the frame, then waits until a key is in the type-ahead.
  KeyCode ReadKeyCode() final;
  // Never waits: takes in what has come so far.
  bool KeyWaiting() final;
  // Shows the frame, then waits until the time is up (see PauseTimer),
  // taking in keys meanwhile. A pause never ends early; a lone Esc still
  // held back when it is up is waited for, so the key test after the pause
  // sees it. A user break ends the pause, and the program, at once.
  void PauseMs(int milliseconds) final;
  // Shows the final frame and throws ProgramExit{code}.
  [[noreturn]] void EndProgram(int code) override;

 protected:
  // Milliseconds on a clock that never goes back.
  virtual std::int64_t NowMs() = 0;
  // Shows the cell model as it stands. `final_frame`: the program is
  // ending, and this is the last frame.
  virtual void Present(bool final_frame) = 0;
  // Takes in the input that has come, and when none has, waits for some up
  // to `timeout_ms` (-1: without limit; 0: not at all). A platform event
  // (a signal, a resize) may end the wait early. Keys go to Queue.
  virtual void WaitForInput(int timeout_ms) = 0;
  // Until when input taken in is held back, waiting for the rest of a key
  // (the terminal decoder's lone ESC); nothing while none is. Waits end by
  // then, so the held bytes become a key as soon as they can.
  virtual std::optional<std::int64_t> InputHeldUntil() const { return std::nullopt; }
  // Acts on what the platform has seen since the last call (signals,
  // resizes, a lost terminal), before and after each frame. May end the
  // program.
  virtual void ServiceEvents() {}
  // When a pause that starts at `now_ms` counts from, and the word that it
  // returned, `due_ms` being when it was due to end. The page's timers fire
  // late and make up for it here; other platforms keep the clock's word.
  virtual std::int64_t PauseCountsFromMs(std::int64_t now_ms) { return now_ms; }
  virtual void PauseReturned(std::int64_t /*due_ms*/) {}

  // Keys the platform took in, into the type-ahead. A keystroke that finds
  // it full is dropped: false.
  bool Queue(Keystroke keystroke) { return type_ahead_.Add(keystroke); }

 private:
  void Settle();
  int MsUntilHeldInput();

  TypeAhead type_ahead_;
};

}  // namespace tulvar
