// Runs the built program in a pseudo-terminal and reads its screen through
// a terminal emulator (libvterm), for end-to-end tests, stress tests and
// benchmarks. Every wait takes a timeout, so no test can hang; the session
// kills a program still running when it goes out of scope. The program's
// terminal is the same open file the session holds, as a shell shares its
// own with the programs it starts: its file status flags (O_NONBLOCK) show.
//
// A wait for a screen waits for the whole of it: Expect retries until every
// cell it looks at shows as expected, row 25 included, so a frame read half
// through never passes. To prove it, the pieces mode hands the program's
// output to the emulator in random small pieces at random short delays, and
// every wait looks between the pieces (see kPiecesVariable).
//
//   PtySession session;                       // tulvar, 80 x 25, xterm-256color
//   ASSERT_TRUE(session.Expect(menu));        // every cell of the menu's frame
//   session.Write("\x1b");
//   const auto status = session.WaitForExit();
//   EXPECT_EQ(status->shell_status(), 0);
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <termios.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/random.h"
#include "tests/support/expected_screen.h"
#include "tests/support/shows_screen.h"
#include "tests/support/vterm_screen.h"

namespace tulvar::e2e {

// Long enough for a sanitizer build on a busy machine; a test that meets it
// has failed, not merely run slowly.
inline constexpr int kDefaultTimeoutMs = 20000;

// The built program, passed in by the build.
const char* TulvarBinary();

// The pieces mode, set by this environment variable: unset, empty or "off",
// the output reaches the emulator as it is read; "on", in random pieces of
// 1 to kMostPieceBytes bytes (ending anywhere, inside a UTF-8 character
// too, as a read may), now and then after a delay of up to
// kMostPieceDelayUs, drawn from a seed of kPiecesSeeds picked by the test's
// name and the session's number in the test; while more than kBulkBytes
// wait (another process's flood), in pieces of up to kMostBulkPieceBytes
// without delays. A number: with that seed for every session, to run one
// seed by hand:
//   TULVAR_PTY_PIECES=5381 build/tests/tulvar_e2e_tests --gtest_filter=EndToEnd.*
// Each session in the mode prints its seed, and every failed Expect names it.
inline constexpr const char* kPiecesVariable = "TULVAR_PTY_PIECES";
inline constexpr std::array<std::uint32_t, 8> kPiecesSeeds = {5381,   1729, 65537, 271828,
                                                              314159, 8191, 4242,  99991};
inline constexpr int kMostPieceBytes = 48;
inline constexpr int kMostPieceDelayUs = 3000;
inline constexpr std::size_t kBulkBytes = 64 * 1024;
inline constexpr int kMostBulkPieceBytes = 4096;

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
  // How Expect reads a terminal cell where the program's console shows
  // colours its own way (UnderWine); none: as it is.
  testing::ReadCell read_cell;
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
  // program ends without it holding (false). It is looked at after every
  // piece of output taken in.
  bool WaitUntil(const std::function<bool(const VtermScreen&)>& condition,
                 int timeout_ms = kDefaultTimeoutMs);
  // Pumps until the screen shows `expected` in full: every cell it looks
  // at, in the screen's top-left corner, glyph and background, and the
  // foreground where the glyph is not a blank, read through the options'
  // read_cell. The failure names the first cell that differs and shows the
  // rows shown and expected.
  ::testing::AssertionResult Expect(const testing::ExpectedScreen& expected,
                                    int timeout_ms = kDefaultTimeoutMs);
  // Until one of `screens` shows in full, as Expect: which one; nothing on
  // timeout or when the program ends without.
  std::optional<std::size_t> WaitForOneOf(const std::vector<testing::ExpectedScreen>& screens,
                                          int timeout_ms = kDefaultTimeoutMs);
  // Takes in all the program has written so far, and shows it.
  void TakeInAll();
  // Until the program is idle: it has read every byte typed, waits for
  // input with no time limit (poll without a timeout, from /proc: a Unix
  // program, not one under Wine) and what it wrote is all on the screen.
  // A state that stays until a key comes.
  bool WaitForIdle(int timeout_ms = kDefaultTimeoutMs);
  // Pumps until the program ends and returns how; nothing on timeout. The
  // program has ended once its process has, and every process it left in
  // its session (a console host) too, and all they wrote is on the screen.
  std::optional<ExitStatus> WaitForExit(int timeout_ms = kDefaultTimeoutMs);
  // Waits until the program is stopped (Ctrl-Z), or running again.
  bool WaitForStopped(bool stopped, int timeout_ms = kDefaultTimeoutMs);

  const VtermScreen& screen() const { return screen_; }
  TermCell Cell(int column, int row) const { return screen_.Cell(column, row); }
  // Every byte the program wrote to the terminal that the screen shows, in
  // order (in the pieces mode, the bytes read may be ahead of it).
  const std::string& output() const { return output_; }
  // The seed of the session's pieces mode, if it runs in it.
  std::optional<std::uint32_t> pieces_seed() const { return pieces_seed_; }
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
  void Show(std::string_view bytes);
  void ShowPiece();
  bool WaitsForInputWithoutLimit() const;
  bool SessionHasProcesses() const;
  std::string PiecesNote() const;
  int ScreenMaster() const { return output_master_fd_ >= 0 ? output_master_fd_ : master_fd_; }
  int ScreenSlave() const { return output_slave_fd_ >= 0 ? output_slave_fd_ : slave_fd_; }

  VtermScreen screen_;
  testing::ReadCell read_cell_;
  std::optional<std::uint32_t> pieces_seed_;
  Random pieces_;
  std::string unshown_;  // read from the terminal, not yet shown (the pieces mode)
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
