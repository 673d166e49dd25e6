#include "posix/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "terminal/glyphs.h"
#include "terminal/palette.h"

namespace tulvar {
namespace {

constexpr int kInputFd = STDIN_FILENO;
constexpr int kOutputFd = STDOUT_FILENO;

// A signal handler can reach nothing but static storage, so the handlers
// only set these flags and wake the console's poll through its self-pipe;
// the console does the work at its next wait. There is one terminal, so one
// console at a time owns them.
struct SignalFlags {
  volatile std::sig_atomic_t interrupted = 0;  // SIGINT: a user break
  volatile std::sig_atomic_t hung_up = 0;      // SIGHUP
  volatile std::sig_atomic_t terminate = 0;    // SIGTERM or SIGQUIT: its number
  volatile std::sig_atomic_t stop = 0;         // SIGTSTP
  volatile std::sig_atomic_t continued = 0;    // SIGCONT
  volatile std::sig_atomic_t resized = 0;      // SIGWINCH
  volatile std::sig_atomic_t wake_fd = -1;
};
SignalFlags g_signals;

void OnSignal(int signal_number) {
  const int saved_errno = errno;
  switch (signal_number) {
    case SIGINT:
      g_signals.interrupted = 1;
      break;
    case SIGHUP:
      g_signals.hung_up = 1;
      break;
    case SIGTERM:
    case SIGQUIT:
      g_signals.terminate = signal_number;
      break;
    case SIGTSTP:
      g_signals.stop = 1;
      break;
    case SIGCONT:
      g_signals.continued = 1;
      break;
    case SIGWINCH:
      g_signals.resized = 1;
      break;
    default:
      break;
  }
  const int fd = g_signals.wake_fd;
  if (fd >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
  }
  errno = saved_errno;
}

constexpr std::array<int, 7> kHandledSignals = {SIGINT, SIGHUP, SIGTERM, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};

std::int64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

int SetAttributes(int action, const termios& settings) {
  int result = 0;
  do {
    result = tcsetattr(kInputFd, action, &settings);
  } while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace

struct TerminalConsole::Saved {
  termios settings{};
  std::array<struct sigaction, kHandledSignals.size()> actions{};
  std::array<bool, kHandledSignals.size()> installed{};
};

std::optional<std::string> TerminalRefusal(bool stdin_is_terminal, bool stdout_is_terminal,
                                           const char* term) {
  if (!stdin_is_terminal) {
    return "tulvar: standardowe wejscie (stdin) nie jest terminalem; uruchom program w terminalu";
  }
  if (!stdout_is_terminal) {
    return "tulvar: standardowe wyjscie (stdout) nie jest terminalem; uruchom program w terminalu";
  }
  if (term == nullptr || *term == '\0') {
    return "tulvar: zmienna TERM nie jest ustawiona; potrzebny terminal zgodny z xterm lub ANSI";
  }
  if (std::string_view(term) == "dumb") {
    return "tulvar: TERM=dumb nie wystarczy; potrzebny terminal zgodny z xterm lub ANSI";
  }
  return std::nullopt;
}

// The keyboard sends UTF-8 whenever the locale is UTF-8, so keys are read as
// UTF-8 then, even when the user asked for the ASCII glyphs.
std::unique_ptr<TerminalConsole> TerminalConsole::Open(std::string& error, const TerminalOptions& options) {
  const char* term = std::getenv("TERM");
  if (auto refusal = TerminalRefusal(isatty(kInputFd) == 1, isatty(kOutputFd) == 1, term)) {
    error = std::move(*refusal);
    return nullptr;
  }
  const bool utf8 = LocaleIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  const GlyphSet glyphs = options.glyphs.value_or(utf8 ? GlyphSet::kUtf8 : GlyphSet::kAscii);
  const ColourMode colours = options.colours.value_or(ColourModeFor(term, std::getenv("COLORTERM")));
  std::unique_ptr<TerminalConsole> console(new TerminalConsole(colours, glyphs, EraseFor(term), utf8));
  if (!console->Start(error)) return nullptr;
  return console;
}

TerminalConsole::TerminalConsole(ColourMode colours, GlyphSet glyphs, Erase erase, bool utf8_keys)
    : saved_(std::make_unique<Saved>()), renderer_(colours, glyphs, erase), decoder_(utf8_keys) {}

bool TerminalConsole::Start(std::string& error) {
  if (tcgetattr(kInputFd, &saved_->settings) != 0) {
    error = std::string("tulvar: nie mozna odczytac ustawien terminala: ") + std::strerror(errno);
    return false;
  }
  std::array<int, 2> pipe_fds{};
  if (pipe2(pipe_fds.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
    error = std::string("tulvar: nie mozna przygotowac sygnalow: ") + std::strerror(errno);
    return false;
  }
  wake_read_ = pipe_fds[0];
  wake_write_ = pipe_fds[1];
  g_signals = SignalFlags{};
  g_signals.wake_fd = wake_write_;

  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    const int signal_number = kHandledSignals[i];
    if (sigaction(signal_number, nullptr, &saved_->actions[i]) != 0) continue;
    // A signal ignored when we start (nohup, a background job) stays ignored.
    if (saved_->actions[i].sa_handler == SIG_IGN && signal_number != SIGCONT && signal_number != SIGWINCH) {
      continue;
    }
    saved_->installed[i] = sigaction(signal_number, &action, nullptr) == 0;
  }

  EnterRawMode();
  UpdateSize();
  pending_ = renderer_.Begin();
  return true;
}

TerminalConsole::~TerminalConsole() {
  GiveBack();
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    if (saved_->installed[i]) sigaction(kHandledSignals[i], &saved_->actions[i], nullptr);
  }
  g_signals.wake_fd = -1;
  if (wake_read_ >= 0) close(wake_read_);
  if (wake_write_ >= 0) close(wake_write_);
}

// No echo, no line editing, no CR-to-NL, no flow control, 8-bit input;
// signals stay on so Ctrl-C breaks and Ctrl-Z stops, and they no longer
// flush the queues, which would lose half a frame the renderer counts as
// shown. Output processing stays as it was: frames never send a line feed.
void TerminalConsole::EnterRawMode() {
  termios raw = saved_->settings;
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  raw.c_lflag |= ISIG | NOFLSH;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (SetAttributes(TCSADRAIN, raw) == 0) raw_ = true;
}

// TCSAFLUSH drops whatever input the program did not read, so no half-read
// escape sequence reaches the shell.
void TerminalConsole::GiveBack() {
  if (drawn_) Write(renderer_.End(screen()));
  drawn_ = false;
  if (raw_) SetAttributes(TCSAFLUSH, saved_->settings);
  raw_ = false;
}

void TerminalConsole::ServiceSignals() {
  DrainWakePipe();
  if (g_signals.terminate != 0) {
    const int signal_number = g_signals.terminate;
    g_signals.terminate = 0;
    EndProgram(128 + signal_number);
  }
  if (g_signals.hung_up != 0) input_closed_ = true;
  if (g_signals.stop != 0) {
    g_signals.stop = 0;
    Suspend();
  }
  if (g_signals.continued != 0) {
    g_signals.continued = 0;
    Resumed();
  }
  if (g_signals.resized != 0) {
    g_signals.resized = 0;
    UpdateSize();
    Present();
  }
}

// Ctrl-Z: the terminal goes back to the shell, the process stops with the
// default action of SIGTSTP, and on SIGCONT it takes the terminal again.
void TerminalConsole::Suspend() {
  GiveBack();
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &default_action, &ours);
  raise(SIGTSTP);  // stops here until continued
  sigaction(SIGTSTP, &ours, nullptr);
  g_signals.continued = 0;
  Resumed();
}

// The shell may have changed the terminal while we were stopped: raw mode
// again, the size asked anew, and the screen repainted in full.
void TerminalConsole::Resumed() {
  EnterRawMode();
  pending_ += renderer_.Begin();
  UpdateSize();
  Present();
}

void TerminalConsole::UpdateSize() {
  winsize size{};
  if (ioctl(kOutputFd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    renderer_.Resize(size.ws_col, size.ws_row);
  }
  renderer_.RepaintAll();
  notice_shown_ = false;
}

// One write per frame. On a terminal too small for the screen the notice
// stands in for it, except for the final frame, which shows what fits.
void TerminalConsole::Present(bool final_frame) {
  if (output_broken_) return;
  std::string bytes = std::move(pending_);
  pending_.clear();
  if (!renderer_.Fits() && !final_frame) {
    if (!notice_shown_) bytes += renderer_.Notice();
    notice_shown_ = true;
  } else {
    bytes += renderer_.Frame(screen());
  }
  if (bytes.empty()) return;
  Write(bytes);
  drawn_ = true;
}

// Writes all of `bytes`, through partial writes and interrupted calls. Once
// the input is closed the terminal may be gone: write only what it takes at
// once, never block on it.
void TerminalConsole::Write(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size() && !output_broken_) {
    if (input_closed_ || g_signals.hung_up != 0) {
      pollfd out{kOutputFd, POLLOUT, 0};
      if (poll(&out, 1, 0) != 1 || (out.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
        output_broken_ = true;
        return;
      }
    }
    const ssize_t written = write(kOutputFd, bytes.data() + done, bytes.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd out{kOutputFd, POLLOUT, 0};
      poll(&out, 1, input_closed_ ? 0 : 1000);
    } else {
      // The terminal is gone: a user break, and nothing more to write.
      output_broken_ = true;
      input_closed_ = true;
    }
  }
}

// Waits up to `timeout_ms` (-1: without limit) for input or a signal, and
// takes in what came.
void TerminalConsole::WaitForInput(int timeout_ms) {
  std::array<pollfd, 2> fds = {{{wake_read_, POLLIN, 0}, {input_closed_ ? -1 : kInputFd, POLLIN, 0}}};
  const int ready = poll(fds.data(), fds.size(), timeout_ms);
  if (ready > 0) {
    if (fds[0].revents != 0) DrainWakePipe();
    if ((fds[1].revents & POLLIN) != 0) {
      ReadInput();
    } else if ((fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      input_closed_ = true;
    }
  }
  TickDecoder();
}

void TerminalConsole::ReadInput() {
  std::array<char, 4096> buffer{};
  const ssize_t got = read(kInputFd, buffer.data(), buffer.size());
  if (got > 0) {
    decoded_.clear();
    decoder_.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)), MonotonicMs(), decoded_);
    Queue(decoded_);
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
    input_closed_ = true;  // end of file or an I/O error: the terminal is gone
  }
}

void TerminalConsole::DrainWakePipe() const {
  std::array<char, 64> buffer{};
  while (read(wake_read_, buffer.data(), buffer.size()) > 0) {
  }
}

// A lone ESC, or the start of a sequence that never finished, once the
// decoder's quiet time has passed.
void TerminalConsole::TickDecoder() {
  decoded_.clear();
  decoder_.Tick(MonotonicMs(), decoded_);
  Queue(decoded_);
}

int TerminalConsole::QuietTimeoutMs() const {
  const std::optional<std::int64_t> deadline = decoder_.Deadline();
  if (!deadline) return -1;
  return static_cast<int>(std::max<std::int64_t>(*deadline - MonotonicMs(), 0));
}

void TerminalConsole::Queue(const std::vector<KeyCode>& keys) {
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

KeyCode TerminalConsole::ReadKeyCode() {
  for (;;) {
    ServiceSignals();
    HonourBreak();
    Present();
    if (!keys_.empty()) {
      const KeyCode key = keys_.front();
      keys_.pop_front();
      return key;
    }
    WaitForInput(QuietTimeoutMs());
  }
}

bool TerminalConsole::KeyWaiting() {
  ServiceSignals();
  Present();
  WaitForInput(0);
  return !keys_.empty();
}

// A break during the pause waits for its end: the next write or key read
// honours it.
void TerminalConsole::PauseMs(int milliseconds) {
  ServiceSignals();
  Present();
  const std::int64_t deadline = MonotonicMs() + std::max(milliseconds, 0);
  for (;;) {
    const std::int64_t now = MonotonicMs();
    if (now >= deadline) return;
    int timeout = static_cast<int>(deadline - now);
    const int quiet = QuietTimeoutMs();
    if (quiet >= 0 && quiet < timeout) timeout = quiet;
    WaitForInput(timeout);
    ServiceSignals();
  }
}

void TerminalConsole::EndProgram(int code) {
  Present(true);
  throw ProgramExit{code};
}

TimeOfDay TerminalConsole::TimeOfDayNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 10'000'000)};
}

bool TerminalConsole::BreakRequested() {
  return g_signals.interrupted != 0 || g_signals.hung_up != 0 || input_closed_;
}

}  // namespace tulvar
