#include "posix/terminal_platform.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "posix/terminal_identity.h"
#include "terminal/control_sequences.h"
#include "terminal/glyphs.h"
#include "terminal/palette.h"

namespace tulvar {
namespace {

constexpr int kInputFd = STDIN_FILENO;
constexpr int kOutputFd = STDOUT_FILENO;

constexpr KeyCode kKeyCtrlL = 12;

// The longest Esc quiet time ESCDELAY may set: beyond it the Esc key would
// seem not to work at all.
constexpr int kMostEscDelayMs = 10'000;

// How long the bytes that give the terminal back may wait for a terminal
// that does not read, once the program is ending anyway.
constexpr int kGiveBackWaitMs = 25;

// How long a blocking write on the inherited file may take once the program
// is ending, where the non-blocking one would take what fits at once.
constexpr int kAtOnceMs = 1;

// The signal handlers' own stack: far more than they need, and never less
// than the system asks for.
constexpr std::size_t kSignalStackBytes = std::size_t{64} * 1024;

// A signal handler can reach nothing but static storage, so the handlers
// only set these flags and wake the console's poll through its self-pipe;
// the console does the work at its next wait. There is one terminal, so one
// console at a time owns them.
//
// The signals that end the program at once (see OnFatalSignal) give the
// terminal back from the handler itself, with what the rest holds: the
// settings and the bytes are filled in before any handler is installed and
// never change after; the descriptors say what is to be undone, -1 nothing.
struct SignalFlags {
  volatile std::sig_atomic_t interrupted = 0;  // SIGINT: a user break
  volatile std::sig_atomic_t hung_up = 0;      // SIGHUP: nothing more is drawn
  volatile std::sig_atomic_t terminate = 0;    // SIGTERM, SIGQUIT or SIGHUP: its number, kept to the end
  volatile std::sig_atomic_t stop = 0;         // SIGTSTP
  volatile std::sig_atomic_t continued = 0;    // SIGCONT
  volatile std::sig_atomic_t resized = 0;      // SIGWINCH
  volatile std::sig_atomic_t wake_fd = -1;

  volatile std::sig_atomic_t raw_input_fd = -1;     // in raw mode: its settings to put back
  volatile std::sig_atomic_t drawn_output_fd = -1;  // drawn on: the reset bytes to write there
  volatile std::sig_atomic_t output_blocks = 0;     // that is the inherited, blocking file
  termios settings{};
  std::array<char, 64> reset_bytes{};
  std::size_t reset_length = 0;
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
      g_signals.terminate = signal_number;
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

bool WriteResetBytes(int output) {
  const ssize_t written = write(output, g_signals.reset_bytes.data(), g_signals.reset_length);
  return written == static_cast<ssize_t>(g_signals.reset_length);
}

// Every other signal whose default action ends the process, and the faults
// among them (SIGSEGV, SIGBUS ...) as a best effort: the terminal is given
// back at once, from the handler, on the handlers' own stack (so a stack
// overflow gives it back too), with only async-signal-safe calls, and the
// signal raised again. The reset bytes are written once without waiting;
// where the terminal does not take them all, what it has not read (the
// last frames) is dropped (TCOFLUSH) to make room and they are written
// again. On the inherited blocking file a write cannot be tried without
// the risk of blocking for good, so there the queue is dropped first. Then
// the settings go back. SA_RESETHAND has made the signal's action the
// default again, and it is blocked while the handler runs, so it ends the
// process as the handler returns.
void OnFatalSignal(int signal_number) {
  const int output = g_signals.drawn_output_fd;
  if (output >= 0 && (g_signals.output_blocks != 0 || !WriteResetBytes(output))) {
    tcflush(output, TCOFLUSH);
    WriteResetBytes(output);
  }
  const int input = g_signals.raw_input_fd;
  if (input >= 0) {
    tcflush(input, TCIFLUSH);
    tcsetattr(input, TCSANOW, &g_signals.settings);
  }
  raise(signal_number);
}

std::vector<int> FatalSignals() {
  std::vector<int> signals = {SIGILL,  SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,    SIGUSR1, SIGSEGV, SIGUSR2,
                              SIGPIPE, SIGALRM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGSYS};
#ifdef SIGSTKFLT
  signals.push_back(SIGSTKFLT);
#endif
#ifdef SIGPWR
  signals.push_back(SIGPWR);
#endif
  for (int real_time = SIGRTMIN; real_time <= SIGRTMAX; ++real_time) signals.push_back(real_time);
  return signals;
}

// Gives `signal_number` `action`, and adds the action it had to `found`. A
// signal ignored when we start (nohup, a background job) stays ignored
// unless `always`.
void Install(int signal_number, const struct sigaction& action, bool always,
             std::vector<std::pair<int, struct sigaction>>& found) {
  struct sigaction before {};
  if (sigaction(signal_number, nullptr, &before) != 0) return;
  if (before.sa_handler == SIG_IGN && !always) return;
  if (sigaction(signal_number, &action, nullptr) == 0) found.emplace_back(signal_number, before);
}

// A file of our own on standard output's terminal, non-blocking, so that the
// open file the shell and its jobs share keeps its flags; -1 when there is
// none to be had. By the device's name (standard output may be a terminal
// other than the controlling one); else, where that is closed to us (after
// su the device node is another user's) or not to be found (a container's
// devpts instance that this mount namespace does not show), through
// /dev/tty when that is the same terminal (SameTerminal).
int OpenOwnOutput() {
  const std::optional<TerminalIdentity> shared = IdentityOf(kOutputFd);
  if (!shared) return -1;
  const char* name = ttyname(kOutputFd);
  for (const char* path : {name, "/dev/tty"}) {
    if (path == nullptr) continue;
    const int fd = open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    const std::optional<TerminalIdentity> opened = IdentityOf(fd);
    if (opened && SameTerminal(*shared, *opened)) return fd;
    close(fd);
  }
  return -1;
}

std::int64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// Only input settings differ between raw mode and the shell's, so they
// change at once (TCSANOW): waiting for output to drain, as TCSADRAIN and
// TCSAFLUSH do, would hang on a terminal that does not read.
int SetAttributes(const termios& settings) {
  int result = 0;
  do {
    result = tcsetattr(kInputFd, TCSANOW, &settings);
  } while (result != 0 && errno == EINTR);
  return result;
}

// What stops the program, by language: each refusal names what it needs,
// each failure to take the terminal is followed by the system's reason.
struct PlatformTexts {
  const char* no_stdin;
  const char* no_stdout;
  const char* no_term;
  const char* dumb_term;
  const char* cannot_read_settings;
  const char* cannot_prepare_signals;
};
constexpr PerLanguage<PlatformTexts> kPlatformTexts = {{
    {
        // Polish
        "tulvar: standardowe wejscie (stdin) nie jest terminalem; uruchom w terminalu",
        "tulvar: standardowe wyjscie (stdout) nie jest terminalem; uruchom w terminalu",
        "tulvar: TERM nieustawiona lub pusta; potrzebny terminal zgodny z xterm lub ANSI",
        "tulvar: TERM=dumb nie wystarczy; potrzebny terminal zgodny z xterm lub ANSI",
        "tulvar: nie mozna odczytac ustawien terminala: ",
        "tulvar: nie mozna przygotowac sygnalow: ",
    },
    {
        // English
        "tulvar: standard input (stdin) is not a terminal; run it in a terminal",
        "tulvar: standard output (stdout) is not a terminal; run it in a terminal",
        "tulvar: TERM is unset or empty; it needs an xterm- or ANSI-compatible terminal",
        "tulvar: TERM=dumb will not do; it needs an xterm- or ANSI-compatible terminal",
        "tulvar: cannot read the terminal's settings: ",
        "tulvar: cannot prepare the signals: ",
    },
}};

}  // namespace

struct TerminalPlatform::Saved {
  termios settings{};
  // The actions found at start of the signals given handlers, to put back.
  std::vector<std::pair<int, struct sigaction>> actions;
  // The handlers' own stack, and the one found at start, to put back.
  std::unique_ptr<std::byte[]> signal_stack;
  stack_t found_stack{};
  bool signal_stack_installed = false;
  // Bounds a blocking write on the inherited file once the program is ending.
  timer_t write_timer{};
  bool has_write_timer = false;
};

std::optional<std::string> TerminalRefusal(bool stdin_is_terminal, bool stdout_is_terminal, const char* term,
                                           Language language) {
  const PlatformTexts& texts = InLanguage(kPlatformTexts, language);
  if (!stdin_is_terminal) return texts.no_stdin;
  if (!stdout_is_terminal) return texts.no_stdout;
  if (term == nullptr || *term == '\0') return texts.no_term;
  if (std::string_view(term) == "dumb") return texts.dumb_term;
  return std::nullopt;
}

int EscDelayMs(const char* value) {
  if (value == nullptr) return KeyDecoder::kDefaultQuietMs;
  const std::string_view text(value);
  int milliseconds = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
  if (error != std::errc{} || end != text.data() + text.size() || milliseconds < 0 ||
      milliseconds > kMostEscDelayMs) {
    return KeyDecoder::kDefaultQuietMs;
  }
  return milliseconds;
}

// The keyboard sends UTF-8 whenever the locale is UTF-8, so keys are read as
// UTF-8 then, even when the user asked for the ASCII glyphs.
std::unique_ptr<TerminalPlatform> TerminalPlatform::Open(std::string& error, const TerminalOptions& options) {
  const char* term = std::getenv("TERM");
  if (auto refusal = TerminalRefusal(isatty(kInputFd) == 1, isatty(kOutputFd) == 1, term, options.language)) {
    error = std::move(*refusal);
    return nullptr;
  }
  const bool utf8 = LocaleIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  const GlyphSet glyphs = options.glyphs.value_or(utf8 ? GlyphSet::kUtf8 : GlyphSet::kAscii);
  const ColourMode colours = options.colours.value_or(
      ColourModeFor({term, std::getenv("COLORTERM"), std::getenv("STY"), std::getenv("TMUX")}));
  std::unique_ptr<TerminalPlatform> platform(
      new TerminalPlatform(colours, glyphs, BackColourEraseFor(term), TakesModifiedKeysRequest(term), utf8,
                           EscDelayMs(std::getenv("ESCDELAY")), options.language));
  platform->output_fd_ = OpenOwnOutput();
  if (platform->output_fd_ < 0) {
    platform->output_fd_ = kOutputFd;
    platform->output_blocks_ = true;
  }
  if (!platform->Start(error)) return nullptr;
  return platform;
}

TerminalPlatform::TerminalPlatform(ColourMode colours, GlyphSet glyphs, BackColourErase back_colour_erase,
                                   bool report_modified_keys, bool utf8_keys, int esc_quiet_ms,
                                   Language language)
    : saved_(std::make_unique<Saved>()),
      language_(language),
      output_(colours, glyphs, back_colour_erase, report_modified_keys, language),
      decoder_(utf8_keys, esc_quiet_ms) {}

bool TerminalPlatform::Start(std::string& error) {
  if (tcgetattr(kInputFd, &saved_->settings) != 0) {
    error = std::string(InLanguage(kPlatformTexts, language_).cannot_read_settings) + std::strerror(errno);
    return false;
  }
  std::array<int, 2> pipe_fds{};
  if (pipe2(pipe_fds.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
    error = std::string(InLanguage(kPlatformTexts, language_).cannot_prepare_signals) + std::strerror(errno);
    return false;
  }
  wake_read_ = pipe_fds[0];
  wake_write_ = pipe_fds[1];
  g_signals = SignalFlags{};
  g_signals.wake_fd = wake_write_;
  g_signals.settings = saved_->settings;
  g_signals.output_blocks = output_blocks_ ? 1 : 0;
  const std::string reset = output_.HandBackFromASignal();
  g_signals.reset_length = reset.copy(g_signals.reset_bytes.data(), g_signals.reset_bytes.size());
  InstallSignalStack();
  if (output_blocks_) MakeWriteTimer();

  // No SA_RESTART: a signal ends a write blocked on the inherited file, so
  // the program can end (the other calls take EINTR in their stride).
  struct sigaction flag {};
  flag.sa_handler = OnSignal;
  sigemptyset(&flag.sa_mask);
  flag.sa_flags = SA_ONSTACK;
  for (const int signal_number : kHandledSignals) {
    // Continuing and resizing matter also to a job started with them ignored.
    Install(signal_number, flag, signal_number == SIGCONT || signal_number == SIGWINCH, saved_->actions);
  }
  struct sigaction fatal {};
  fatal.sa_handler = OnFatalSignal;
  sigemptyset(&fatal.sa_mask);
  fatal.sa_flags = SA_RESETHAND | SA_ONSTACK;
  for (const int signal_number : FatalSignals()) Install(signal_number, fatal, false, saved_->actions);

  EnterRawMode();
  UpdateSize();
  output_.Begin();
  return true;
}

TerminalPlatform::~TerminalPlatform() {
  GiveBack();
  for (const auto& [signal_number, found] : saved_->actions) sigaction(signal_number, &found, nullptr);
  if (saved_->signal_stack_installed) sigaltstack(&saved_->found_stack, nullptr);
  if (saved_->has_write_timer) timer_delete(saved_->write_timer);
  g_signals.wake_fd = -1;
  if (wake_read_ >= 0) close(wake_read_);
  if (wake_write_ >= 0) close(wake_write_);
  if (output_fd_ >= 0 && !output_blocks_) close(output_fd_);
}

// A stack overflow's SIGSEGV finds no room left on the stack it overflowed
// for its handler: the handlers run on a stack of their own.
void TerminalPlatform::InstallSignalStack() {
  const std::size_t bytes = std::max(kSignalStackBytes, static_cast<std::size_t>(SIGSTKSZ));
  saved_->signal_stack = std::make_unique<std::byte[]>(bytes);
  stack_t ours{};
  ours.ss_sp = saved_->signal_stack.get();
  ours.ss_size = bytes;
  saved_->signal_stack_installed = sigaltstack(&ours, &saved_->found_stack) == 0;
}

// The timer that ends a blocking write on the inherited file by a SIGWINCH,
// whose handler only sets a flag (a resize asked again, which changes
// nothing once the program is ending).
void TerminalPlatform::MakeWriteTimer() {
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = SIGWINCH;
  saved_->has_write_timer = timer_create(CLOCK_MONOTONIC, &event, &saved_->write_timer) == 0;
}

// Sets the timer to go off at `give_up_at` (reckoned from now on the first
// call, `wait_ms` ahead); false when that time has come.
bool TerminalPlatform::ArmWriteTimer(int wait_ms, std::optional<std::int64_t>& give_up_at) {
  const std::int64_t now = MonotonicMs();
  if (!give_up_at) give_up_at = now + wait_ms;
  if (now >= *give_up_at) return false;
  if (saved_->has_write_timer) {
    const std::int64_t left_ms = *give_up_at - now;
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(left_ms / 1000);
    when.it_value.tv_nsec = static_cast<long>(left_ms % 1000 * 1'000'000);
    timer_settime(saved_->write_timer, 0, &when, nullptr);
  }
  return true;
}

void TerminalPlatform::DisarmWriteTimer() {
  if (!saved_->has_write_timer) return;
  const itimerspec never{};
  timer_settime(saved_->write_timer, 0, &never, nullptr);
}

// No echo, no line editing, no CR-to-NL, no flow control, 8-bit input;
// signals stay on so Ctrl-C breaks and Ctrl-Z stops, and they no longer
// flush the queues, which would lose half a frame the renderer counts as
// shown. Output processing stays as it was: frames never send a line feed.
void TerminalPlatform::EnterRawMode() {
  termios raw = saved_->settings;
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  raw.c_lflag |= ISIG | NOFLSH;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (SetAttributes(raw) == 0) {
    raw_ = true;
    g_signals.raw_input_fd = kInputFd;
  }
}

// The last screen stays; the cursor goes where the shell's prompt belongs.
// Input the program did not read is dropped (as TCSAFLUSH would), so no
// half-read escape sequence reaches the shell. The settings go back
// whatever became of the bytes.
void TerminalPlatform::GiveBack() {
  if (drawn_) HandBackTheScreen();
  drawn_ = false;
  g_signals.drawn_output_fd = -1;
  if (raw_) {
    tcflush(kInputFd, TCIFLUSH);
    SetAttributes(saved_->settings);
  }
  raw_ = false;
  g_signals.raw_input_fd = -1;
}

// On a terminal that does not read, the bytes wait briefly once the program
// is ending; then what the terminal has not read (the last frames) is
// dropped (TCOFLUSH) to make room, and they go again, after a cancel for
// the sequence that may have been cut short.
void TerminalPlatform::HandBackTheScreen() {
  const std::string bytes = output_.HandBack(shown_);
  const std::string cancel(cut_short_ ? kCancel : "");
  if (Write(cancel + bytes, kGiveBackWaitMs) || output_broken_ || !Ending()) return;
  tcflush(output_fd_, TCOFLUSH);
  Write(std::string(kCancel) + bytes, kGiveBackWaitMs);
}

void TerminalPlatform::ServiceEvents(const ScreenBuffer& screen) {
  DrainWakePipe();
  if (g_signals.stop != 0) {
    g_signals.stop = 0;
    Suspend(screen);
  }
  if (g_signals.continued != 0) {
    g_signals.continued = 0;
    if (!Ending()) Resumed(screen);
  }
  if (g_signals.resized != 0) {
    g_signals.resized = 0;
    UpdateSize();
    Present(screen, {});
  }
}

// Ctrl-Z: the terminal goes back to the shell, the process stops with the
// default action of SIGTSTP, and on SIGCONT it takes the terminal again,
// unless it was told to end while stopped (`kill %1` sends SIGTERM, then
// SIGCONT): then the terminal stays the shell's, and nothing more is drawn.
void TerminalPlatform::Suspend(const ScreenBuffer& screen) {
  GiveBack();
  if (Ending()) {  // told to end while giving the terminal back: no need to stop
    left_to_the_shell_ = true;
    return;
  }
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &default_action, &ours);
  raise(SIGTSTP);  // stops here until continued; the signals sent meanwhile are handled first
  sigaction(SIGTSTP, &ours, nullptr);
  g_signals.continued = 0;
  if (Ending()) {
    left_to_the_shell_ = true;
    return;
  }
  Resumed(screen);
}

// The shell may have changed the terminal while we were stopped: raw mode
// again, the size asked anew, and the screen repainted in full.
void TerminalPlatform::Resumed(const ScreenBuffer& screen) {
  EnterRawMode();
  output_.Begin();
  UpdateSize();
  Present(screen, {});
}

void TerminalPlatform::UpdateSize() {
  winsize size{};
  if (ioctl(output_fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    output_.Resize(size.ws_col, size.ws_row);
  } else {
    output_.RepaintAll();
  }
}

// While the program is ending, a frame the terminal does not take at once is
// cut short: the bytes that give the terminal back matter more. Nothing is
// drawn after a hang-up, nor once the terminal was left to the shell.
void TerminalPlatform::Present(const ScreenBuffer& screen, FrameInfo info) {
  shown_ = screen;
  if (output_broken_ || left_to_the_shell_ || g_signals.hung_up != 0) return;
  const std::string bytes = output_.Frame(screen, info.final_frame);
  if (bytes.empty()) return;
  drawn_ = true;
  g_signals.drawn_output_fd = output_fd_;
  Write(bytes);
}

// Writes all of `bytes`, through partial writes and interrupted calls, and
// says whether all went. When the terminal takes no more, waits for it
// (WaitForRoom); once the program is ending, only `ending_wait_ms` in all,
// and the rest is dropped. On the inherited blocking file the wait is the
// write itself, which a signal ends (no SA_RESTART), and once the program
// is ending, the write timer (at least kAtOnceMs). An error other than a
// full terminal (EIO, EPIPE ...) means the terminal is gone: a user break,
// and nothing more is written.
bool TerminalPlatform::Write(std::string_view bytes, int ending_wait_ms) {
  std::optional<std::int64_t> give_up_at;
  std::size_t done = 0;
  while (done < bytes.size() && !output_broken_) {
    const bool timed = output_blocks_ && Ending();
    if (timed && !ArmWriteTimer(std::max(ending_wait_ms, kAtOnceMs), give_up_at)) break;
    const ssize_t written = write(output_fd_, bytes.data() + done, bytes.size() - done);
    if (timed) DisarmWriteTimer();
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitForRoom(ending_wait_ms, give_up_at)) break;
    } else {
      output_broken_ = true;
    }
  }
  if (done > 0 && done < bytes.size()) cut_short_ = true;
  return done == bytes.size();
}

// Waits in poll until the terminal takes more output (true), beside the
// wake pipe: a signal that ends the program gives the wait up (false), or,
// for `ending_wait_ms` from the moment the program is known to be ending,
// bounds it. False too when the terminal turns out to be gone.
bool TerminalPlatform::WaitForRoom(int ending_wait_ms, std::optional<std::int64_t>& give_up_at) {
  for (;;) {
    int timeout = -1;
    if (Ending()) {
      const std::int64_t now = MonotonicMs();
      if (!give_up_at) give_up_at = now + ending_wait_ms;
      if (now >= *give_up_at) return false;
      timeout = static_cast<int>(*give_up_at - now);
    }
    std::array<pollfd, 2> fds = {{{output_fd_, POLLOUT, 0}, {wake_read_, POLLIN, 0}}};
    const int ready = poll(fds.data(), fds.size(), timeout);
    if (ready == 0 || (ready < 0 && errno == EINTR)) continue;  // the time is up, or a signal
    if (ready < 0 || (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
      output_broken_ = true;
      return false;
    }
    if ((fds[0].revents & POLLOUT) != 0) return true;
    DrainWakePipe();  // the signal's flag tells the next round
  }
}

// Standard output is watched for its errors alone (no events asked): an
// output terminal that goes away while the program waits for a key ends it
// at once, not at its next frame.
void TerminalPlatform::WaitForInput(int timeout_ms, TypeAhead& keys) {
  std::array<pollfd, 3> fds = {{{wake_read_, POLLIN, 0},
                                {input_closed_ ? -1 : kInputFd, POLLIN, 0},
                                {output_broken_ ? -1 : output_fd_, 0, 0}}};
  const int ready = poll(fds.data(), fds.size(), timeout_ms);
  if (ready > 0) {
    if (fds[0].revents != 0) DrainWakePipe();
    if ((fds[1].revents & POLLIN) != 0) {
      ReadInput(keys);
    } else if ((fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      input_closed_ = true;
    }
    if ((fds[2].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) output_broken_ = true;
  }
  TickDecoder(keys);
}

void TerminalPlatform::ReadInput(TypeAhead& keys) {
  std::array<char, 4096> buffer{};
  const ssize_t got = read(kInputFd, buffer.data(), buffer.size());
  if (got > 0) {
    decoded_.clear();
    decoder_.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)), MonotonicMs(), decoded_);
    if (decoder_.TakeUserBreak()) break_typed_ = true;
    QueueDecoded(keys);
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
    input_closed_ = true;  // end of file or an I/O error: the terminal is gone
  }
}

void TerminalPlatform::DrainWakePipe() const {
  std::array<char, 64> buffer{};
  while (read(wake_read_, buffer.data(), buffer.size()) > 0) {
  }
}

// A lone ESC, or the start of a sequence that never finished, once the
// decoder's quiet time has passed.
void TerminalPlatform::TickDecoder(TypeAhead& keys) {
  decoded_.clear();
  decoder_.Tick(MonotonicMs(), decoded_);
  QueueDecoded(keys);
}

// Ctrl-L asks for the whole screen to be painted again from the cell model,
// at once, and is not a key: the screen waiting for one goes on waiting.
void TerminalPlatform::QueueDecoded(TypeAhead& keys) {
  for (const Keystroke key : Keystrokes(decoded_)) {
    if (key.code == kKeyCtrlL) {
      output_.RepaintAll();
    } else {
      keys.Add(key);
    }
  }
}

int TerminalPlatform::EndingSignal() { return g_signals.terminate; }

std::int64_t TerminalPlatform::NowMs() { return MonotonicMs(); }

TimeOfDay TerminalPlatform::TimeOfDayNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 10'000'000)};
}

bool TerminalPlatform::BreakRequested() {
  return g_signals.interrupted != 0 || break_typed_ || input_closed_ || output_broken_;
}

// The program is on its way out: a user break or a terminating signal.
bool TerminalPlatform::Ending() { return BreakRequested() || EndingSignal() != 0; }

}  // namespace tulvar
