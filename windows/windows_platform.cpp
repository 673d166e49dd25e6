#include "windows/windows_platform.h"

#include <timeapi.h>
#include <tlhelp32.h>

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

// How the control handler tells the console of a break and of the window
// closing: a menu record with a command of ours. Consoles use menu records
// among themselves, and programs are to ignore theirs; a key record would
// be the console's to act on (a newer console turns Ctrl+Break's into the
// very event the handler is answering).
constexpr UINT kBreakCommand = 0x7462;
constexpr UINT kClosingCommand = 0x7475;

// The console's title while the program runs.
constexpr std::wstring_view kTitle = L"Tulvar";

// How long the control handler holds off the end of the process once the
// window is closing (the system ends it 5 s after the event at most), so
// the program can end on its own way out.
constexpr DWORD kClosingGraceMs = 4000;

INPUT_RECORD MenuRecord(UINT command) {
  INPUT_RECORD record{};
  record.EventType = MENU_EVENT;
  record.Event.MenuEvent.dwCommandId = command;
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

}  // namespace

// Ctrl+C (from another program, or a console that processes it after all)
// and Ctrl+Break are the user break; the window closing, the user logging
// off and the system shutting down end the program the same way.
BOOL WINAPI OnControlEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      TellConsole(UserBreakRecord());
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

namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// How many processes the console has, 0 when the program has none.
DWORD ConsoleProcesses() {
  std::array<DWORD, 2> ids{};
  return GetConsoleProcessList(ids.data(), static_cast<DWORD>(ids.size()));
}

// The process that started the program, 0 where none did: Wine starts a
// program from a Unix shell without one.
DWORD ParentProcess() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  DWORD parent = 0;
  const DWORD self = GetCurrentProcessId();
  for (BOOL more = Process32FirstW(snapshot, &entry); more != FALSE;
       more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == self) parent = entry.th32ParentProcessID;
  }
  CloseHandle(snapshot);
  return parent;
}

// The console was made for the program: Windows made it when a program
// that has none of its own (Explorer, on a double-click) started this one,
// and nothing else uses it, so it closes as the program ends. A shell
// (cmd, PowerShell, Windows Terminal's) shares its console with the
// programs it starts.
bool ConsoleIsTheProgramsOwn() { return ConsoleProcesses() == 1 && ParentProcess() != 0; }

struct RefusalTexts {
  std::string_view no_console;
  std::string_view input;
  std::string_view output;
};

// One line each, at most 79 columns with "tulvar: " (tested).
constexpr std::array<RefusalTexts, kLanguageCount> kRefusals = {{
    {"brak konsoli; uruchom program w oknie konsoli (cmd, PowerShell)",
     "wejscie (stdin) nie jest konsola; uruchom program bez '<' i bez '|'",
     "wyjscie (stdout) jest przekierowane; uruchom program bez '>' i bez '|'"},
    {"no console; start the program in a console window (cmd, PowerShell)",
     "input (stdin) is not the console; start the program without '<' or '|'",
     "output (stdout) is redirected; start the program without '>' or '|'"},
}};

// The line under the farewell while a console made for the program waits.
constexpr std::array<std::wstring_view, kLanguageCount> kClosingPrompts = {
    L"Nacisnij dowolny klawisz, aby zamknac okno.",
    L"Press any key to close the window.",
};

}  // namespace

struct WindowsPlatform::Saved {
  DWORD input_mode = 0;
  DWORD output_mode = 0;
  UINT output_code_page = 0;
  CONSOLE_CURSOR_INFO cursor{};
  WORD attributes = 0;
  std::wstring title;
  // What was taken, and so goes back.
  bool title_set = false;
  bool input_mode_set = false;
  bool output_mode_set = false;
  bool code_page_set = false;
  bool cursor_found = false;
  bool attributes_found = false;
  bool handler_set = false;
  bool timer_period_set = false;
};

INPUT_RECORD UserBreakRecord() { return MenuRecord(kBreakCommand); }

INPUT_RECORD WindowClosingRecord() { return MenuRecord(kClosingCommand); }

std::optional<std::string> ConsoleRefusal(const ConsoleFound& found, Language language) {
  const RefusalTexts& texts = kRefusals[LanguageIndex(language)];
  std::string_view text;
  if (!found.any) {
    text = texts.no_console;
  } else if (!found.input) {
    text = texts.input;
  } else if (!found.output) {
    text = texts.output;
  } else {
    return std::nullopt;
  }
  return "tulvar: " + std::string(text);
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
  const ConsoleFound found = {
      .any = ConsoleProcesses() != 0, .input = IsConsole(input), .output = IsConsole(output)};
  if (auto refusal = ConsoleRefusal(found, options.language)) {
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
      language_(options.language),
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
  if (saved.attributes_found) cells_.SetConsoleColours(saved.attributes);
  std::array<wchar_t, 1024> title{};
  const DWORD title_length = GetConsoleTitleW(title.data(), static_cast<DWORD>(title.size()));
  saved.title.assign(title.data(), std::min<std::size_t>(title_length, title.size()));
  saved.title_set = SetConsoleTitleW(std::wstring(kTitle).c_str()) != 0;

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
  // Nothing is drawn yet: the cursor hidden, and one look at the input,
  // which is when Wine's console takes its terminal off line editing and
  // echo (before it, a key typed as the first frame appears would be
  // echoed over it).
  if (saved.cursor_found) {
    CONSOLE_CURSOR_INFO hidden = saved.cursor;
    hidden.bVisible = FALSE;
    SetConsoleCursorInfo(output_, &hidden);
  }
  WaitForSingleObject(input_, 0);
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
  if (saved.attributes_found) SetConsoleTextAttribute(output_, saved.attributes);
  if (!input_lost_ && !output_lost_ && ConsoleIsTheProgramsOwn()) WaitBeforeTheWindowCloses();
  if (saved.handler_set) SetConsoleCtrlHandler(OnControlEvent, FALSE);
  if (saved.timer_period_set) timeEndPeriod(kTimerPeriodMs);
  if (saved.input_mode_set) {
    FlushConsoleInputBuffer(input_);
    SetConsoleMode(input_, saved.input_mode);
  }
  if (saved.code_page_set) SetConsoleOutputCP(saved.output_code_page);
  if (saved.output_mode_set) SetConsoleMode(output_, saved.output_mode);
  if (saved.cursor_found) SetConsoleCursorInfo(output_, &saved.cursor);
  if (saved.title_set) SetConsoleTitleW(saved.title.c_str());
  saved = Saved{};
}

// The console closes as the program ends: one line of ours below what the
// program left, then a key, Ctrl+C or Ctrl+Break, or the window closing,
// before it does. Keys typed before the ending do not count.
void WindowsPlatform::WaitBeforeTheWindowCloses() {
  FlushConsoleInputBuffer(input_);
  const std::wstring_view prompt = kClosingPrompts[LanguageIndex(language_)];
  DWORD written = 0;
  WriteConsoleW(output_, prompt.data(), static_cast<DWORD>(prompt.size()), &written, nullptr);
  CONSOLE_CURSOR_INFO cursor{};
  if (GetConsoleCursorInfo(output_, &cursor) != 0) {
    cursor.bVisible = TRUE;
    SetConsoleCursorInfo(output_, &cursor);
  }
  for (bool done = false; !done;) {
    std::array<INPUT_RECORD, 16> records{};
    DWORD got = 0;
    if (WaitForSingleObject(input_, INFINITE) == WAIT_FAILED ||
        ReadConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &got) == 0) {
      break;
    }
    for (DWORD i = 0; i < got; ++i) done = done || EndsTheWait(records[i]);
  }
  WriteConsoleW(output_, L"\r\n", 2, &written, nullptr);
}

// A key going down that gives the program something, or is the break; a
// break or closing record of the control handler's.
bool WindowsPlatform::EndsTheWait(const INPUT_RECORD& record) {
  if (record.EventType == MENU_EVENT) {
    const UINT command = record.Event.MenuEvent.dwCommandId;
    return command == kBreakCommand || command == kClosingCommand;
  }
  if (record.EventType != KEY_EVENT) return false;
  return IsUserBreak(record.Event.KeyEvent) || keys_.Read(record.Event.KeyEvent).has_value();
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
      if (record.Event.MenuEvent.dwCommandId == kBreakCommand) user_break_ = true;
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
