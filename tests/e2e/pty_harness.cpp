#include "tests/e2e/pty_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "terminal/control_sequences.h"
#include "tests/support/ms_since.h"

extern char** environ;

namespace tulvar::e2e {
namespace {

using testing::Clock;
using testing::MsSince;

std::vector<std::string> BuildEnvironment(
    const std::vector<std::pair<std::string, std::optional<std::string>>>& changes) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  for (const auto& [name, value] : changes) {
    const std::string prefix = name + "=";
    std::erase_if(environment, [&prefix](const std::string& entry) { return entry.starts_with(prefix); });
    if (value) environment.push_back(prefix + *value);
  }
  return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

void ResetSignals() {
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) std::signal(signal_number, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

bool ReadAll(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = read(fd, bytes, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// In the forked child, as a job-control shell would: the program in its own
// process group, made the terminal's foreground group before it runs, its
// ending passed on as this helper's own. Never returns.
[[noreturn]] void RunAsShellJob(int tty, int pid_pipe, char** argv, char** envp) {
  for (const int signal_number : {SIGTTOU, SIGTTIN, SIGTSTP, SIGINT, SIGQUIT, SIGHUP}) {
    std::signal(signal_number, SIG_IGN);
  }
  std::array<int, 2> go{};
  if (pipe(go.data()) != 0) _exit(126);
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    close(go[1]);
    char byte = 0;
    ReadAll(go[0], &byte, 1);  // until the terminal is ours
    close(go[0]);
    close(tty);
    close(pid_pipe);
    ResetSignals();
    execve(argv[0], argv, envp);
    _exit(127);
  }
  setpgid(job, job);
  tcsetpgrp(tty, job);
  close(go[0]);
  const char byte = 1;
  [[maybe_unused]] const ssize_t sent = write(go[1], &byte, 1);
  close(go[1]);
  [[maybe_unused]] const ssize_t told = write(pid_pipe, &job, sizeof job);
  close(pid_pipe);
  int status = 0;
  while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    ResetSignals();
    kill(getpid(), WTERMSIG(status));
    _exit(128 + WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 126);
}

// A new pseudo-terminal of `columns` x `rows`: its master, and its slave
// opened without becoming anyone's controlling terminal. False with
// `error` set when there is none.
bool OpenPseudoTerminal(int columns, int rows, int& master, int& slave, std::string& error) {
  master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    error = std::string("no pseudo-terminal: ") + std::strerror(errno);
    return false;
  }
  std::array<char, 128> name{};
  if (ptsname_r(master, name.data(), name.size()) != 0) {
    error = "ptsname failed";
    return false;
  }
  slave = open(name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) {
    error = std::string("cannot open ") + name.data() + ": " + std::strerror(errno);
    return false;
  }
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master, TIOCSWINSZ, &size);
  return true;
}

// The test running now, "Suite.Name", or empty outside a test.
std::string CurrentTestName() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr) return "";
  return std::string(test->test_suite_name()) + "." + test->name();
}

// The pieces mode's seed for a new session, as kPiecesVariable says; nothing
// when the mode is off. With "on", the test's name picks where in
// kPiecesSeeds its sessions start, and each session takes the next.
std::optional<std::uint32_t> PiecesSeedForNewSession() {
  const char* mode = std::getenv(kPiecesVariable);
  if (mode == nullptr || *mode == '\0' || std::string_view(mode) == "off") return std::nullopt;
  if (std::string_view(mode) != "on") return static_cast<std::uint32_t>(std::strtoul(mode, nullptr, 10));
  // Sessions counted within the test that starts them.
  static std::string counted_test;
  static std::size_t sessions = 0;
  const std::string test = CurrentTestName();
  if (test != counted_test) {
    counted_test = test;
    sessions = 0;
  }
  std::uint32_t hash = 2166136261U;  // FNV-1a
  for (const char c : test) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
  return kPiecesSeeds[(hash + sessions++) % kPiecesSeeds.size()];
}

// The first field of /proc/`pid`/syscall and the arguments after it: the
// system call the process is blocked in, or nothing while it runs.
std::optional<std::vector<unsigned long long>> BlockedSystemCall(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
  std::string first;
  if (!(file >> first) || first == "running") return std::nullopt;
  std::vector<unsigned long long> fields = {std::stoull(first)};
  std::string argument;
  while (file >> argument) fields.push_back(std::stoull(argument, nullptr, 16));
  return fields;
}

}  // namespace

const char* TulvarBinary() { return TULVAR_BINARY; }

PtySession::PtySession(SpawnOptions options)
    : screen_(options.columns, options.rows),
      read_cell_(options.read_cell),
      pieces_seed_(PiecesSeedForNewSession()) {
  if (pieces_seed_) {
    pieces_.set_seed(*pieces_seed_);
    std::cout << "pty harness: pieces mode, seed " << *pieces_seed_ << " (" << kPiecesVariable << "="
              << *pieces_seed_ << " runs it alone)" << std::endl;
  }
  Spawn(options);
}

PtySession::~PtySession() {
  // Nobody looks at the screen any more.
  pieces_seed_.reset();
  unshown_.clear();
  if (pid_ > 0 && !exit_status_) {
    if (program_pid_ > 0 && program_pid_ != pid_) kill(program_pid_, SIGKILL);
    kill(pid_, SIGKILL);
    Reap(true);
  }
  for (int fd : {master_fd_, slave_fd_, output_master_fd_, output_slave_fd_, stdin_pipe_, stdout_pipe_,
                 stderr_pipe_}) {
    if (fd >= 0) close(fd);
  }
}

void PtySession::Spawn(const SpawnOptions& options) {
  if (!OpenPseudoTerminal(options.columns, options.rows, master_fd_, slave_fd_, error_)) return;
  if (options.stdout_on_second_terminal &&
      !OpenPseudoTerminal(options.columns, options.rows, output_master_fd_, output_slave_fd_, error_)) {
    return;
  }
  tcgetattr(slave_fd_, &initial_settings_);
  initial_output_flags_ = fcntl(ScreenSlave(), F_GETFL);

  std::vector<std::string> environment = BuildEnvironment(options.environment);
  std::vector<std::string> arguments = {options.program};
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> envp = Pointers(environment);
  std::vector<char*> argv = Pointers(arguments);

  std::array<int, 2> in{-1, -1};
  std::array<int, 2> out{-1, -1};
  std::array<int, 2> err{-1, -1};
  std::array<int, 2> job{-1, -1};
  if ((!options.stdin_is_terminal && pipe2(in.data(), O_CLOEXEC) != 0) ||
      (!options.stdout_is_terminal && pipe2(out.data(), O_CLOEXEC) != 0) ||
      pipe2(err.data(), O_CLOEXEC) != 0 || (options.as_shell_job && pipe2(job.data(), O_CLOEXEC) != 0)) {
    error_ = std::string("pipe failed: ") + std::strerror(errno);
    return;
  }

  pid_ = fork();
  if (pid_ < 0) {
    error_ = std::string("fork failed: ") + std::strerror(errno);
    return;
  }
  if (pid_ == 0) {
    close(master_fd_);
    if (output_master_fd_ >= 0) close(output_master_fd_);
    setsid();
    // The controlling terminal now, through the very file the session keeps.
    const int tty = slave_fd_;
    if (ioctl(tty, TIOCSCTTY, 0) != 0) _exit(126);
    const int terminal_out = output_slave_fd_ >= 0 ? output_slave_fd_ : tty;
    dup2(options.stdin_is_terminal ? tty : in[0], STDIN_FILENO);
    dup2(options.stdout_is_terminal ? terminal_out : out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    if (options.stdout_closed) close(STDOUT_FILENO);
    // A signal that dumps core (SIGQUIT, SIGSEGV ...) leaves no core file.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    ResetSignals();
    if (options.as_shell_job) RunAsShellJob(tty, job[1], argv.data(), envp.data());
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }

  for (int fd : {in[0], in[1], out[1], err[1], job[1]}) {
    if (fd >= 0) close(fd);  // the program's stdin pipe is empty and at its end
  }
  stdout_pipe_ = out[0];
  stderr_pipe_ = err[0];
  for (int fd : {master_fd_, output_master_fd_, stdout_pipe_, stderr_pipe_}) {
    if (fd >= 0) SetNonBlocking(fd);
  }
  program_pid_ = pid_;
  if (options.as_shell_job) {
    pid_t program = -1;
    if (ReadAll(job[0], &program, sizeof program)) program_pid_ = program;
    close(job[0]);
  }
}

bool PtySession::Write(std::string_view bytes, int timeout_ms) {
  const auto start = Clock::now();
  while (!bytes.empty() && master_fd_ >= 0) {
    const ssize_t written = write(master_fd_, bytes.data(), bytes.size());
    if (written < 0 && (errno == EINTR || errno == EAGAIN)) {
      if (MsSince(start) >= timeout_ms) return false;
      Pump(5);  // let the program drain its output so it can read
      continue;
    }
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return bytes.empty();
}

void PtySession::Show(std::string_view bytes) {
  output_.append(bytes);
  screen_.Feed(bytes);
  const std::string replies = screen_.TakeReplies();
  if (!replies.empty()) Write(replies);
}

// The delay is the harness's own: the program runs on meanwhile. A piece
// may end inside a character, as a read can (the screen waits for the rest).
void PtySession::ShowPiece() {
  if (unshown_.empty()) return;
  const bool bulk = unshown_.size() > kBulkBytes;
  if (!bulk && pieces_.Below(4) == 0) {
    std::this_thread::sleep_for(std::chrono::microseconds(pieces_.Below(kMostPieceDelayUs)));
  }
  const int most = bulk ? kMostBulkPieceBytes : kMostPieceBytes;
  const auto size = std::min(unshown_.size(), static_cast<std::size_t>(1 + pieces_.Below(most)));
  const std::string piece = unshown_.substr(0, size);
  unshown_.erase(0, size);
  Show(piece);
}

void PtySession::DrainFd(int& fd, std::string& into, bool to_screen) {
  std::array<char, 8192> buffer{};
  for (;;) {
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got > 0) {
      const std::string_view chunk(buffer.data(), static_cast<std::size_t>(got));
      if (!to_screen) {
        into.append(chunk);
      } else if (pieces_seed_) {
        unshown_.append(chunk);
      } else {
        Show(chunk);
      }
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) return;
    // End of a pipe; on the master, EIO once no one holds the terminal.
    if (!to_screen) {
      close(fd);
      fd = -1;
    }
    return;
  }
}

// While reading is paused the poll still waits out `timeout_ms`, for the
// pipes and to pace the caller. In the pieces mode, what was read goes to
// the screen one piece a call, so a caller looks at the screen between
// pieces; while some is left, the call does not wait.
std::size_t PtySession::Pump(int timeout_ms) {
  if (!unshown_.empty()) timeout_ms = 0;
  std::array<pollfd, 3> fds = {
      {{reading_ ? ScreenMaster() : -1, POLLIN, 0}, {stdout_pipe_, POLLIN, 0}, {stderr_pipe_, POLLIN, 0}}};
  const std::size_t before = output_.size() + stdout_.size() + stderr_.size();
  if (poll(fds.data(), fds.size(), timeout_ms) > 0) {
    if (fds[0].revents != 0) {
      if (output_master_fd_ >= 0) {
        DrainFd(output_master_fd_, output_, true);
      } else {
        DrainFd(master_fd_, output_, true);
      }
    }
    if (fds[1].revents != 0 && stdout_pipe_ >= 0) DrainFd(stdout_pipe_, stdout_, false);
    if (fds[2].revents != 0 && stderr_pipe_ >= 0) DrainFd(stderr_pipe_, stderr_, false);
  }
  ShowPiece();
  return output_.size() + stdout_.size() + stderr_.size() - before;
}

void PtySession::TakeInAll() {
  while (Pump(0) > 0 || !unshown_.empty()) {
  }
}

void PtySession::PauseReading(bool paused) { reading_ = !paused; }

std::size_t PtySession::UnreadInput() const {
  int count = 0;
  if (ioctl(slave_fd_, FIONREAD, &count) != 0) return 0;
  return static_cast<std::size_t>(count);
}

// A byte written to the master reaches the slave's queue a moment later, so
// an empty queue counts only when it is still empty after a breath.
bool PtySession::WaitForInputRead(int timeout_ms) {
  const auto start = Clock::now();
  while (MsSince(start) < timeout_ms) {
    if (UnreadInput() == 0) {
      Pump(1);
      if (UnreadInput() == 0) return true;
    }
    Pump(5);
  }
  return false;
}

bool PtySession::WriteAsOtherProcess(std::string_view bytes) {
  const auto start = Clock::now();
  const std::size_t arrived = output_.size() + bytes.size();  // at least, after output processing
  while (!bytes.empty()) {
    const ssize_t written = write(ScreenSlave(), bytes.data(), bytes.size());
    if (written < 0 && (errno == EINTR || errno == EAGAIN)) {
      if (MsSince(start) >= kDefaultTimeoutMs) return false;
      Pump(5);  // the program may hold the file non-blocking
      continue;
    }
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  while (output_.size() < arrived) {
    if (MsSince(start) >= kDefaultTimeoutMs) return false;
    Pump(5);
  }
  return true;
}

pid_t PtySession::StartBackgroundWriter(std::size_t bytes) {
  const pid_t writer = fork();
  if (writer != 0) return writer;
  ResetSignals();
  const std::string chunk(4096, 'x');
  for (std::size_t left = bytes; left > 0;) {
    const ssize_t written = write(ScreenSlave(), chunk.data(), std::min(left, chunk.size()));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) _exit(written < 0 ? errno : EIO);
    left -= static_cast<std::size_t>(written);
  }
  _exit(0);
}

std::optional<int> PtySession::WaitForBackgroundWriter(pid_t writer, int timeout_ms) {
  const auto start = Clock::now();
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(writer, &status, WNOHANG);
    if (done == writer) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0 && errno != EINTR) return -1;
    if (MsSince(start) >= timeout_ms) return std::nullopt;
    Pump(5);
  }
}

bool PtySession::Reap(bool block) {
  if (exit_status_) return true;
  if (pid_ <= 0) return false;
  int status = 0;
  pid_t done = 0;
  do {
    done = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done != pid_) return false;
  ExitStatus exit;
  if (WIFEXITED(status)) exit.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) exit.signal = WTERMSIG(status);
  exit_status_ = exit;
  // What the program wrote before it ended may still wait to be read, and
  // a process it started in its session may write on a moment (Wine's
  // console writes the last frame after the program has gone).
  const auto ended = Clock::now();
  while (SessionHasProcesses() && MsSince(ended) < kDefaultTimeoutMs) Pump(5);
  TakeInAll();
  return true;
}

bool PtySession::SessionHasProcesses() const {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto session = ProcStatField(static_cast<pid_t>(std::stoi(name)), 6);
    if (session && std::stoi(*session) == pid_) return true;
  }
  return false;
}

bool PtySession::WaitUntil(const std::function<bool(const VtermScreen&)>& condition, int timeout_ms) {
  const auto start = Clock::now();
  for (;;) {
    if (condition(screen_)) return true;
    if (Reap(false)) return condition(screen_);
    const double left = timeout_ms - MsSince(start);
    if (left <= 0) return false;
    Pump(static_cast<int>(std::ceil(std::min(left, 50.0))));
  }
}

std::string PtySession::PiecesNote() const {
  if (!pieces_seed_) return "";
  return "\n(pieces mode, seed " + std::to_string(*pieces_seed_) + ": " + kPiecesVariable + "=" +
         std::to_string(*pieces_seed_) + " runs it alone)";
}

std::optional<std::size_t> PtySession::WaitForOneOf(const std::vector<testing::ExpectedScreen>& screens,
                                                    int timeout_ms) {
  std::optional<std::size_t> shown;
  WaitUntil(
      [&](const VtermScreen& screen) {
        for (std::size_t i = 0; i < screens.size() && !shown; ++i) {
          if (testing::ShowsScreen(screen, screens[i], read_cell_)) shown = i;
        }
        return shown.has_value();
      },
      timeout_ms);
  return shown;
}

::testing::AssertionResult PtySession::Expect(const testing::ExpectedScreen& expected, int timeout_ms) {
  if (!started()) return ::testing::AssertionFailure() << error_;
  if (WaitForOneOf({expected}, timeout_ms)) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << testing::ShowsScreen(screen_, expected, read_cell_).message();
  if (exit_status_) failure << "; the program ended with status " << exit_status_->shell_status();
  failure << "\nshown:\n";
  for (int row = 1; row <= screen_.rows(); ++row) failure << screen_.RowText(row) << "|\n";
  failure << "expected (? not looked at):\n" << expected.Describe();
  if (!stderr_.empty()) failure << "stderr: " << stderr_;
  return failure << PiecesNote();
}

// poll with a timeout of -1, or ppoll with no timeout at all.
bool PtySession::WaitsForInputWithoutLimit() const {
  const auto call = BlockedSystemCall(program_pid_);
  if (!call || call->size() < 4) return false;
#ifdef SYS_poll
  if ((*call)[0] == SYS_poll) return static_cast<std::int32_t>((*call)[3] & 0xFFFFFFFFU) == -1;
#endif
  return (*call)[0] == SYS_ppoll && (*call)[3] == 0;
}

// A wait for room to write looks the same from outside, but output taken
// in ends it: the program is idle when it still waits once all is taken in.
bool PtySession::WaitForIdle(int timeout_ms) {
  const auto start = Clock::now();
  if (!WaitForInputRead(timeout_ms)) return false;
  while (MsSince(start) < timeout_ms) {
    if (Reap(false)) return false;
    if (WaitsForInputWithoutLimit()) {
      TakeInAll();
      if (WaitsForInputWithoutLimit() && UnreadInput() == 0) return true;
    }
    Pump(5);
  }
  return false;
}

std::optional<ExitStatus> PtySession::WaitForExit(int timeout_ms) {
  const auto start = Clock::now();
  while (!Reap(false)) {
    if (MsSince(start) >= timeout_ms) return std::nullopt;
    Pump(2);
  }
  return exit_status_;
}

bool PtySession::WaitForStopped(bool stopped, int timeout_ms) {
  const auto start = Clock::now();
  for (;;) {
    const auto state = ProcStatField(program_pid_, 3);
    if (state && (*state == "T") == stopped) return true;
    if (MsSince(start) >= timeout_ms) return false;
    Pump(10);
  }
}

// The output terminal first: the input terminal's change sends SIGWINCH.
void PtySession::Resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (output_master_fd_ >= 0) ioctl(output_master_fd_, TIOCSWINSZ, &size);
  if (master_fd_ >= 0) ioctl(master_fd_, TIOCSWINSZ, &size);
  screen_.Resize(columns, rows);
}

void PtySession::Signal(int signal_number) {
  if (program_pid_ > 0) kill(program_pid_, signal_number);
}

void PtySession::HangUp() {
  if (master_fd_ >= 0) close(master_fd_);
  master_fd_ = -1;
}

void PtySession::HangUpOutput() {
  if (output_master_fd_ >= 0) close(output_master_fd_);
  output_master_fd_ = -1;
}

termios PtySession::Settings() const {
  termios settings{};
  tcgetattr(slave_fd_, &settings);
  return settings;
}

int PtySession::OutputFlags() const { return fcntl(ScreenSlave(), F_GETFL); }

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

std::string DescribeSettings(const termios& settings) {
  std::ostringstream out;
  out << std::hex << "iflag=" << settings.c_iflag << " oflag=" << settings.c_oflag
      << " cflag=" << settings.c_cflag << " lflag=" << settings.c_lflag << " cc=";
  for (const cc_t c : settings.c_cc) out << static_cast<int>(c) << ',';
  return out.str();
}

std::optional<std::string> ProcStatField(pid_t pid, int number) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The command name in field 2 is in parentheses and may hold spaces.
  const auto end_of_name = line.rfind(')');
  if (end_of_name == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(end_of_name + 1));
  std::string field;
  for (int at = 3; fields >> field; ++at) {
    if (at == number) return field;
  }
  return std::nullopt;
}

std::optional<std::string> NotGivenBack(const PtySession& session) {
  const termios now = session.Settings();
  if (!SameSettings(now, session.initial_settings())) {
    return "settings differ: before " + DescribeSettings(session.initial_settings()) + ", after " +
           DescribeSettings(now);
  }
  if (session.OutputFlags() != session.initial_output_flags()) {
    return "standard output's file status flags changed: " + std::to_string(session.initial_output_flags()) +
           " before, " + std::to_string(session.OutputFlags()) + " after";
  }
  const std::string& out = session.output();
  const std::size_t wrap_on = out.rfind("\x1b[?7h");
  if (wrap_on == std::string::npos ||
      (out.rfind("\x1b[?7l") != std::string::npos && wrap_on < out.rfind("\x1b[?7l"))) {
    return "autowrap left off";
  }
  // The last SGR that sets something, CSI [0-9;]* with a digit 1-9, m.
  std::size_t last_colour = 0;
  for (std::size_t at = out.rfind("\x1b["); at != std::string::npos && last_colour == 0;
       at = at == 0 ? std::string::npos : out.rfind("\x1b[", at - 1)) {
    const std::size_t end = out.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || out[end] != 'm') continue;
    if (out.find_first_of("123456789", at + 2) < end) last_colour = at;
  }
  const std::size_t asked = out.rfind(kReportModifiedKeys);
  if (asked != std::string::npos && out.find(kStopReportingModifiedKeys, asked) == std::string::npos) {
    return "modifyOtherKeys left on";
  }
  const std::size_t reset = out.rfind("\x1b[0m");
  if (reset == std::string::npos || reset < last_colour) return "attributes not reset";
  if (!session.screen().cursor_visible()) return "cursor left hidden";
  return std::nullopt;
}

}  // namespace tulvar::e2e
