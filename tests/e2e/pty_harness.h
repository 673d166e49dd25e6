// Runs the built program in a pseudo-terminal and reads its screen through
// a terminal emulator (libvterm), for end-to-end tests, stress tests and
// benchmarks. Every wait takes a timeout, so no test can hang; the session
// kills a program still running when it goes out of scope. The program's
// terminal is the same open file the session holds, as a shell shares its
// own with the programs it starts: its file status flags (O_NONBLOCK) show.
//
//   PtySession session;                       // tulvar, 80 x 25, xterm-256color
//   ASSERT_TRUE(session.WaitForText(32, 9, "MENU PROGRAMU"));
//   session.Write("\x1b");
//   const auto status = session.WaitForExit();
//   EXPECT_EQ(status->shell_status(), 0);
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/vterm_screen.h"

namespace tulvar::e2e {

// Long enough for a sanitizer build on a busy machine; a test that meets it
// has failed, not merely run slowly.
inline constexpr int kDefaultTimeoutMs = 20000;

// The built program, passed in by the build.
const char* TulvarBinary();

struct SpawnOptions {
  std::string program = TulvarBinary();
  std::vector<std::string> arguments;
  int columns = 80;
  int rows = 25;
  // Changes to the test's own environment: a value sets the variable,
  // nothing removes it. Later entries win.
  std::vector<std::pair<std::string, std::optional<std::string>>> environment = {
      {"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"},         {"LC_ALL", std::nullopt},
      {"LC_CTYPE", std::nullopt}, {"COLORTERM", std::nullopt}, {"STY", std::nullopt},
      {"TMUX", std::nullopt},
  };
  // false: the program reads an empty pipe instead, or writes into one.
  bool stdin_is_terminal = true;
  bool stdout_is_terminal = true;
  // Standard output on a second pseudo-terminal, not the one the program
  // reads and is controlled by (as `tulvar > /dev/pts/N`). The screen
  // shows that one; HangUpOutput closes it.
  bool stdout_on_second_terminal = false;
  // Standard output closed, as `tulvar >&-` starts it.
  bool stdout_closed = false;
  // Run the program as a shell runs a job: in its own process group, the
  // terminal's foreground group, under a helper that leads the session.
  // Needed to see Ctrl-Z stop it: the kernel does not stop an orphaned group.
  bool as_shell_job = false;
};

struct ExitStatus {
  int code = -1;   // the exit code, when the program exited
  int signal = 0;  // the signal that killed it, or 0
  // As a shell reports it: the exit code, or 128 + the signal.
  int shell_status() const { return signal != 0 ? 128 + signal : code; }
};

class PtySession {
 public:
  explicit PtySession(SpawnOptions options = {});
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // False when the program could not be started; error() says why.
  bool started() const { return pid_ > 0; }
  const std::string& error() const { return error_; }
  // The program's process (in a shell job, not the helper's).
  pid_t pid() const { return program_pid_; }

  // Types bytes at the terminal: "\r" is Enter, "\x1b" Esc, "\x03" Ctrl-C.
  // False when the program has not taken them all within `timeout_ms`.
  bool Write(std::string_view bytes, int timeout_ms = kDefaultTimeoutMs);
  // Takes in whatever the program writes within `timeout_ms`; returns the
  // number of bytes that came.
  std::size_t Pump(int timeout_ms);
  // While paused, the terminal reads nothing the program writes, as over a
  // stalled link or in a paused terminal: once the pseudo-terminal's buffer
  // is full, the program's output finds no room. Every wait goes on, and
  // typing too, without reading.
  void PauseReading(bool paused);
  // Bytes typed that the program has not read yet.
  std::size_t UnreadInput() const;
  // Pumps until the program has read every byte typed; false on timeout.
  bool WaitForInputRead(int timeout_ms = kDefaultTimeoutMs);
  // Writes `bytes` to the terminal as another process does: the shell
  // after the program, or a stray `echo > /dev/tty`, and takes them in from
  // the terminal. False when the terminal would not take them.
  bool WriteAsOtherProcess(std::string_view bytes);
  // Starts a job in the background, as a shell does, that writes `bytes`
  // bytes of 'x' to the terminal with blocking writes, through the very
  // open file the program's standard output is; the terminal takes them in
  // as they come. Its process, or -1.
  pid_t StartBackgroundWriter(std::size_t bytes);
  // Pumps until that job ends and returns 0 when it wrote all it had to,
  // else the errno its write failed with; nothing on timeout.
  std::optional<int> WaitForBackgroundWriter(pid_t writer, int timeout_ms = kDefaultTimeoutMs);
  // Pumps until `condition` holds (true), or the timeout passes or the
  // program ends without it holding (false).
  bool WaitUntil(const std::function<bool(const VtermScreen&)>& condition,
                 int timeout_ms = kDefaultTimeoutMs);
  // The cells from (column, row) show `utf8`.
  bool WaitForText(int column, int row, std::string_view utf8, int timeout_ms = kDefaultTimeoutMs);
  // Row `row` shows `utf8` somewhere.
  bool WaitForRowContaining(int row, std::string_view utf8, int timeout_ms = kDefaultTimeoutMs);
  // Pumps until no output has come for `quiet_ms`; false on timeout.
  bool WaitForQuiet(int quiet_ms, int timeout_ms = kDefaultTimeoutMs);
  // Pumps until the program ends and returns how; nothing on timeout.
  std::optional<ExitStatus> WaitForExit(int timeout_ms = kDefaultTimeoutMs);
  // Waits until the program is stopped (Ctrl-Z), or running again.
  bool WaitForStopped(bool stopped, int timeout_ms = kDefaultTimeoutMs);

  const VtermScreen& screen() const { return screen_; }
  TermCell Cell(int column, int row) const { return screen_.Cell(column, row); }
  // Every byte the program wrote to the terminal, in order.
  const std::string& output() const { return output_; }
  const std::string& stderr_text() const { return stderr_; }
  // What the program wrote when its standard output is a pipe.
  const std::string& stdout_text() const { return stdout_; }

  // Sets the terminal's size; the kernel sends the program SIGWINCH.
  void Resize(int columns, int rows);
  void Signal(int signal_number);
  // Closes the terminal's master side, as a terminal window closing does.
  void HangUp();
  // Closes the second terminal's master side, where standard output is.
  void HangUpOutput();

  // The terminal's settings now, and as they were before the program ran.
  termios Settings() const;
  const termios& initial_settings() const { return initial_settings_; }
  // The file status flags (fcntl F_GETFL) of the open file that is the
  // program's standard output, the shell's and its jobs' too: now, and as
  // they were before the program ran.
  int OutputFlags() const;
  int initial_output_flags() const { return initial_output_flags_; }

 private:
  void Spawn(const SpawnOptions& options);
  bool Reap(bool block);
  void DrainFd(int& fd, std::string& into, bool to_screen);
  int ScreenMaster() const { return output_master_fd_ >= 0 ? output_master_fd_ : master_fd_; }
  int ScreenSlave() const { return output_slave_fd_ >= 0 ? output_slave_fd_ : slave_fd_; }

  VtermScreen screen_;
  pid_t pid_ = -1;
  pid_t program_pid_ = -1;
  int master_fd_ = -1;
  // The program's own terminal file, kept open to read its settings and
  // flags at any time.
  int slave_fd_ = -1;
  int output_master_fd_ = -1;  // the second terminal, when standard output is on it
  int output_slave_fd_ = -1;
  bool reading_ = true;
  int stdin_pipe_ = -1;
  int stdout_pipe_ = -1;
  int stderr_pipe_ = -1;
  termios initial_settings_{};
  int initial_output_flags_ = -1;
  std::optional<ExitStatus> exit_status_;
  std::string output_;
  std::string stdout_;
  std::string stderr_;
  std::string error_;
};

// Whether two sets of terminal settings are the same, and a readable list of
// the differences for a failure message.
bool SameSettings(const termios& a, const termios& b);
std::string DescribeSettings(const termios& settings);

// Field `number` of /proc/`pid`/stat, counted as proc(5) counts them (3 is
// the state, 14 and 15 the user and system time), or nothing when the
// process or the field is not there.
std::optional<std::string> ProcStatField(pid_t pid, int number);

// After the program has ended: nothing when the terminal is as the shell had
// it (the same settings, the same file status flags on standard output,
// autowrap back on, modifyOtherKeys back to the terminal's own setting where
// it was asked for, attributes reset after the last colour, the cursor
// visible), else what is wrong.
std::optional<std::string> NotGivenBack(const PtySession& session);

}  // namespace tulvar::e2e
