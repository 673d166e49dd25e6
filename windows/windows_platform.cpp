#include "windows/windows_platform.h"

#include <timeapi.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "console/type_ahead.h"
#include "terminal/control_sequences.h"

namespace tulvar {
namespace {

std::int64_t CountsPerSecond() {
  LARGE_INTEGER per_second{};
  QueryPerformanceFrequency(&per_second);
  return per_second.QuadPart;
}

// No line editing, no echo, no processed input (Ctrl+C comes as a key), no
// mouse; the window's size changes are reported.
constexpr DWORD kInputMode = ENABLE_WINDOW_INPUT;
// The user's quick-edit and insert settings are kept as they were.
constexpr DWORD kKeptInputModes = ENABLE_EXTENDED_FLAGS | ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE;

// The system timer's period while the program runs, in milliseconds.
constexpr UINT kTimerPeriodMs = 1;

// How the control handler tells the console that the window is closing: a
// menu record with a command of ours. Consoles use menu records among
// themselves, and programs are to ignore theirs.
constexpr UINT kClosingCommand = 0x7475;

// How long the control handler holds off the end of the process once the
// window is closing (the system ends it 5 s after the event at most), so
// the program can end on its own way out.
constexpr DWORD kClosingGraceMs = 4000;

// Ctrl+Break going down, as the console reports it.
INPUT_RECORD BreakRecord() {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = TRUE;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = VK_CANCEL;
  record.Event.KeyEvent.dwControlKeyState = LEFT_CTRL_PRESSED;
  return record;
}

// A control handler runs on a thread of its own and, like a signal handler,
// is given no way to reach the program's objects. It tells the console
// through the console's own input, which also ends the console's wait.
void TellConsole(const INPUT_RECORD& record) {
  HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, 0, nullptr);
  if (input == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteConsoleInputW(input, &record, 1, &written);
  CloseHandle(input);
}

// Ctrl+C (from another program, or a console that processes it after all)
// and Ctrl+Break are the user break; the window closing, the user logging
// off and the system shutting down end the program the same way.
BOOL WINAPI OnControlEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      TellConsole(BreakRecord());
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      TellConsole(WindowClosingRecord());
      Sleep(kClosingGraceMs);  // the process ends as this returns; the program's own ending ends it first
      return TRUE;
    default:
      return FALSE;
  }
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

struct WindowsPlatform::Saved {
  DWORD input_mode = 0;
  DWORD output_mode = 0;
  UINT output_code_page = 0;
  CONSOLE_CURSOR_INFO cursor{};
  WORD attributes = 0;
  // What was taken, and so goes back.
  bool input_mode_set = false;
  bool output_mode_set = false;
  bool code_page_set = false;
  bool cursor_found = false;
  bool attributes_found = false;
  bool handler_set = false;
  bool timer_period_set = false;
};

INPUT_RECORD WindowClosingRecord() {
  INPUT_RECORD record{};
  record.EventType = MENU_EVENT;
  record.Event.MenuEvent.dwCommandId = kClosingCommand;
  return record;
}

std::optional<std::string> ConsoleRefusal(bool input_is_console, bool output_is_console) {
  if (!input_is_console) {
    return "tulvar: standardowe wejscie (stdin) nie jest konsola; uruchom program w oknie konsoli";
  }
  if (!output_is_console) {
    return "tulvar: standardowe wyjscie (stdout) nie jest konsola; uruchom program w oknie konsoli";
  }
  return std::nullopt;
}

bool ActsOnTerminalOutput(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO before{};
  DWORD written = 0;
  CONSOLE_SCREEN_BUFFER_INFO after{};
  if (GetConsoleScreenBufferInfo(output, &before) == 0 ||
      WriteFile(output, kResetAttributes.data(), static_cast<DWORD>(kResetAttributes.size()), &written,
                nullptr) == 0 ||
      GetConsoleScreenBufferInfo(output, &after) == 0) {
    return false;
  }
  const COORD was = before.dwCursorPosition;
  if (after.dwCursorPosition.X == was.X && after.dwCursorPosition.Y == was.Y) return true;
  DWORD blanked = 0;
  FillConsoleOutputCharacterW(output, L' ', static_cast<DWORD>(kResetAttributes.size()), was, &blanked);
  SetConsoleCursorPosition(output, was);
  return false;
}

std::unique_ptr<WindowsPlatform> WindowsPlatform::Open(std::string& error, const TerminalOptions& options) {
  return Open(GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE), error, options);
}

std::unique_ptr<WindowsPlatform> WindowsPlatform::Open(HANDLE input, HANDLE output, std::string& error,
                                                       const TerminalOptions& options) {
  if (auto refusal = ConsoleRefusal(IsConsole(input), IsConsole(output))) {
    error = std::move(*refusal);
    return nullptr;
  }
  std::unique_ptr<WindowsPlatform> platform(new WindowsPlatform(input, output, options));
  platform->Start();
  return platform;
}

// The Windows 10 console and Windows Terminal show 24-bit colour, and erase
// in the background colour in force, as xterm does.
WindowsPlatform::WindowsPlatform(HANDLE input, HANDLE output, const TerminalOptions& options)
    : input_(input),
      output_(output),
      saved_(std::make_unique<Saved>()),
      frames_(options.colours.value_or(ColourMode::kTrueColour), options.glyphs.value_or(GlyphSet::kUtf8),
              BackColourErase::kYes),
      cells_(output, options.glyphs.value_or(GlyphSet::kUtf8)),
      counts_per_second_(CountsPerSecond()) {}

// A console that refuses virtual-terminal output or UTF-8, or takes them
// and does not act on them, gets its cells written instead, and keeps its
// output mode and code page.
void WindowsPlatform::Start() {
  Saved& saved = *saved_;
  GetConsoleMode(input_, &saved.input_mode);
  GetConsoleMode(output_, &saved.output_mode);
  saved.cursor_found = GetConsoleCursorInfo(output_, &saved.cursor) != 0;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  saved.attributes_found = GetConsoleScreenBufferInfo(output_, &info) != 0;
  saved.attributes = info.wAttributes;
  saved.output_code_page = GetConsoleOutputCP();

  saved.output_mode_set = SetConsoleMode(output_, saved.output_mode | ENABLE_PROCESSED_OUTPUT |
                                                      ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
  saved.code_page_set = saved.output_mode_set && SetConsoleOutputCP(CP_UTF8) != 0;
  terminal_output_ = saved.code_page_set && ActsOnTerminalOutput(output_);
  if (!terminal_output_) {
    if (saved.code_page_set) SetConsoleOutputCP(saved.output_code_page);
    saved.code_page_set = false;
    saved.output_mode_set = SetConsoleMode(output_, saved.output_mode) != 0;
  }
  saved.input_mode_set = SetConsoleMode(input_, kInputMode | (saved.input_mode & kKeptInputModes)) != 0;
  saved.handler_set = SetConsoleCtrlHandler(OnControlEvent, TRUE) != 0;
  // Waits end on the system's timer, every 15.6 ms unless asked for finer:
  // the intro's 77 short pauses would each run late by up to a tick.
  saved.timer_period_set = timeBeginPeriod(kTimerPeriodMs) == TIMERR_NOERROR;
  UpdateSize(true);
  frames_.Begin();
}

WindowsPlatform::~WindowsPlatform() { GiveBack(); }

// The last screen stays; input the program did not read is dropped, so it
// does not reach the shell as typed commands.
void WindowsPlatform::GiveBack() {
  Saved& saved = *saved_;
  if (drawn_ && terminal_output_) Write(frames_.HandBack(shown_));
  if (drawn_ && !terminal_output_) cells_.HandBack(shown_);
  drawn_ = false;
  if (saved.handler_set) SetConsoleCtrlHandler(OnControlEvent, FALSE);
  if (saved.timer_period_set) timeEndPeriod(kTimerPeriodMs);
  if (saved.input_mode_set) {
    FlushConsoleInputBuffer(input_);
    SetConsoleMode(input_, saved.input_mode);
  }
  if (saved.code_page_set) SetConsoleOutputCP(saved.output_code_page);
  if (saved.output_mode_set) SetConsoleMode(output_, saved.output_mode);
  if (saved.cursor_found) SetConsoleCursorInfo(output_, &saved.cursor);
  if (saved.attributes_found) SetConsoleTextAttribute(output_, saved.attributes);
  saved = Saved{};
}

// The window, not the buffer behind it, is what the program draws in.
void WindowsPlatform::UpdateSize(bool repaint) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(output_, &info) == 0) return;
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  if (!repaint && columns == columns_ && rows == rows_) return;
  columns_ = columns;
  rows_ = rows;
  frames_.Resize(columns, rows);
  cells_.Resize(info.srWindow);
}

void WindowsPlatform::Present(const ScreenBuffer& screen, FrameInfo info) {
  shown_ = screen;
  if (output_lost_) return;
  if (!terminal_output_) {
    output_lost_ = !cells_.Draw(screen, info.final_frame);
    drawn_ = true;
    return;
  }
  const std::string bytes = frames_.Frame(screen, info.final_frame);
  if (bytes.empty()) return;
  Write(bytes);
  drawn_ = true;
}

// A console write that fails, or takes nothing, means the console is gone.
void WindowsPlatform::Write(std::string_view bytes) {
  while (!bytes.empty() && !output_lost_) {
    DWORD written = 0;
    if (WriteFile(output_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) == 0 ||
        written == 0) {
      output_lost_ = true;
      return;
    }
    bytes.remove_prefix(std::min<std::size_t>(written, bytes.size()));
  }
}

void WindowsPlatform::WaitForInput(int timeout_ms, TypeAhead& keys) {
  if (TakeInput(keys) || timeout_ms == 0 || input_lost_) return;
  const DWORD timeout = timeout_ms < 0 ? INFINITE : static_cast<DWORD>(timeout_ms);
  if (WaitForSingleObject(input_, timeout) == WAIT_FAILED) {
    input_lost_ = true;
    return;
  }
  TakeInput(keys);
}

// Every record waiting, whatever kind; true when there was any.
bool WindowsPlatform::TakeInput(TypeAhead& keys) {
  bool any = false;
  for (;;) {
    DWORD waiting = 0;
    if (GetNumberOfConsoleInputEvents(input_, &waiting) == 0) {
      input_lost_ = true;
      return any;
    }
    if (waiting == 0) return any;
    std::array<INPUT_RECORD, 64> records{};
    DWORD got = 0;
    if (ReadConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &got) == 0) {
      input_lost_ = true;
      return any;
    }
    for (DWORD i = 0; i < got; ++i) Take(records[i], keys);
    any = any || got > 0;
  }
}

// A key held down comes as one record with its repeat count. Focus and
// mouse records, and keys after a break, are of no interest.
void WindowsPlatform::Take(const INPUT_RECORD& record, TypeAhead& keys) {
  switch (record.EventType) {
    case KEY_EVENT: {
      const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
      if (IsUserBreak(key)) user_break_ = true;
      if (user_break_) return;
      const std::optional<Keystroke> keystroke = keys_.Read(key);
      if (!keystroke) return;
      const int repeats = std::clamp<int>(key.wRepeatCount, 1, static_cast<int>(TypeAhead::kCapacity));
      for (int i = 0; i < repeats; ++i) keys.Add(*keystroke);
      return;
    }
    case WINDOW_BUFFER_SIZE_EVENT:
      UpdateSize(true);
      return;
    case MENU_EVENT:
      if (record.Event.MenuEvent.dwCommandId == kClosingCommand) closing_ = true;
      return;
    default:
      return;
  }
}

bool WindowsPlatform::BreakRequested() { return user_break_ || closing_ || input_lost_ || output_lost_; }

// The performance counter, not the tick count, which moves in steps of the
// system's timer.
std::int64_t WindowsPlatform::NowMs() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart * 1000 / counts_per_second_;
}

TimeOfDay WindowsPlatform::TimeOfDayNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return {now.wHour, now.wMinute, now.wSecond, now.wMilliseconds / 10};
}

}  // namespace tulvar
