// The Windows console's platform, under the program's console, on a real
// console (Wine's, in a pseudo-terminal, when run by the end-to-end tests):
// key records written into its input with WriteConsoleInputW come out as
// the DOS codes; a break ends the program; and the console gets back
// everything the program changed.
#include "windows/windows_platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/pc_console.h"
#include "core/console.h"
#include "tests/support/key_records.h"
#include "tests/support/shown_bytes.h"

namespace tulvar {
namespace {

using testing::AltCode;
using testing::KeyDown;
using testing::KeyUp;
using testing::Tap;

// The process's own console, whatever its standard handles are.
HANDLE OpenConsoleFile(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, 0, nullptr);
}

class WindowsPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input_ = OpenConsoleFile(L"CONIN$");
    output_ = OpenConsoleFile(L"CONOUT$");
    ASSERT_NE(input_, INVALID_HANDLE_VALUE) << "no console: run with standard input on a terminal";
    ASSERT_NE(output_, INVALID_HANDLE_VALUE);
    FlushConsoleInputBuffer(input_);
  }
  void TearDown() override {
    console_.reset();
    platform_.reset();
    if (input_ != INVALID_HANDLE_VALUE) CloseHandle(input_);
    if (output_ != INVALID_HANDLE_VALUE) CloseHandle(output_);
  }

  void Open(const TerminalOptions& options = {}) {
    std::string error;
    platform_ = WindowsPlatform::Open(input_, output_, error, options);
    ASSERT_TRUE(platform_) << error;
    console_.emplace(*platform_);
  }

  void Write(const std::vector<INPUT_RECORD>& records) {
    DWORD written = 0;
    ASSERT_TRUE(WriteConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &written));
    ASSERT_EQ(written, records.size());
  }

  // Every code the console has, read as the program reads them.
  std::vector<KeyCode> ReadAll() {
    std::vector<KeyCode> codes;
    while (console_->KeyWaiting()) codes.push_back(console_->ReadKeyCode());
    return codes;
  }

  // The exit code the next key read ends the program with, or -1.
  int ExitCodeOfRead() {
    try {
      console_->ReadKeyCode();
    } catch (const ProgramExit& exit) {
      return exit.code;
    }
    return -1;
  }

  // The console's input holds one record: UserBreakRecord().
  void ExpectOnlyTheBreakRecord();

  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE output_ = INVALID_HANDLE_VALUE;
  std::unique_ptr<WindowsPlatform> platform_;
  std::optional<PcConsole> console_;
};

TEST_F(WindowsPlatformTest, KeyRecordsGiveTheDosCodes) {
  const struct {
    const char* label;
    std::vector<INPUT_RECORD> records;
    std::vector<KeyCode> codes;
  } cases[] = {
      {"Down", Tap(VK_DOWN, ENHANCED_KEY), {0, 80}},
      {"Up", Tap(VK_UP, ENHANCED_KEY), {0, 72}},
      {"Left", Tap(VK_LEFT, ENHANCED_KEY), {0, 75}},
      {"Right", Tap(VK_RIGHT, ENHANCED_KEY), {0, 77}},
      {"F10", Tap(VK_F10), {0, 68}},
      {"Ctrl+Enter", Tap(VK_RETURN, LEFT_CTRL_PRESSED, L'\n'), {10}},
      {"Alt+Up", Tap(VK_UP, ENHANCED_KEY | LEFT_ALT_PRESSED), {0, 152}},
      {"keypad 8, Num Lock on", Tap(VK_NUMPAD8, NUMLOCK_ON, L'8'), {'8'}},
      {"keypad 8, Num Lock off", Tap(VK_UP), {0, 72}},
      {"keypad Enter", Tap(VK_RETURN, ENHANCED_KEY | NUMLOCK_ON, L'\r'), {13}},
      {"AltGr+q typing @", Tap('Q', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED, L'@'), {'@'}},
      {"\u03a6", Tap(0, 0, L'\u03a6'), {232}},
      {"Alt+232 on the keypad", AltCode({2, 3, 2}, L'\u03a6'), {232}},
      {"a key going up", {KeyUp(VK_DOWN, ENHANCED_KEY)}, {}},
      {"lone Shift", Tap(VK_SHIFT, SHIFT_PRESSED), {}},
      {"a key held: its repeats", {KeyDown('T', SHIFT_PRESSED, L'T', 3)}, {'T', 'T', 'T'}},
      {"Down held: its repeats", {KeyDown(VK_DOWN, ENHANCED_KEY, 0, 2)}, {0, 80, 0, 80}},
      {"keys in a row", {KeyDown('N', 0, L'n'), KeyDown(VK_ESCAPE, 0, L'\x1b')}, {'n', 27}},
  };
  Open();
  for (const auto& c : cases) {
    Write(c.records);
    const std::vector<KeyCode> codes = ReadAll();
    EXPECT_EQ(codes, c.codes) << c.label << ": gives " << testing::ShownCodes(codes);
  }
}

// The PC's keyboard buffer held 15 keys; a key held down long enough to
// repeat 40 times before the program reads fills it and no more.
TEST_F(WindowsPlatformTest, RepeatsFillTheTypeAheadAndNoMore) {
  Open();
  Write({KeyDown(VK_DOWN, ENHANCED_KEY, 0, 40)});
  std::vector<KeyCode> expected;
  for (int i = 0; i < 15; ++i) expected.insert(expected.end(), {0, 80});
  EXPECT_EQ(ReadAll(), expected);
}

TEST_F(WindowsPlatformTest, CtrlCIsTheUserBreak) {
  Open();
  Write(Tap('C', LEFT_CTRL_PRESSED, L'\x03'));
  EXPECT_EQ(ExitCodeOfRead(), kUserBreakExitCode);
  EXPECT_EQ(console_->screen().At(1, 1).glyph, '^');
  EXPECT_EQ(console_->screen().At(2, 1).glyph, 'C');
}

TEST_F(WindowsPlatformTest, TheWindowClosingEndsTheProgramAsABreak) {
  Open();
  Write({KeyDown('N', 0, L'n'), WindowClosingRecord()});
  EXPECT_EQ(ExitCodeOfRead(), kUserBreakExitCode);
}

// Ctrl+Break as a console may report it, and the break as the control
// handler hands it over, end a pause at once (the pause here would last a
// minute).
TEST_F(WindowsPlatformTest, TheBreakEndsAPauseAtOnce) {
  const struct {
    const char* label;
    std::vector<INPUT_RECORD> records;
  } cases[] = {
      {"Ctrl+Break's key", {KeyDown(VK_CANCEL, LEFT_CTRL_PRESSED)}},
      {"the handler's record", {UserBreakRecord()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Open();
    Write(c.records);
    int code = -1;
    try {
      console_->PauseMs(60'000);
    } catch (const ProgramExit& exit) {
      code = exit.code;
    }
    EXPECT_EQ(code, kUserBreakExitCode);
    console_.reset();
    platform_.reset();
  }
}

// The control handler, called on Ctrl+C or Ctrl+Break (here directly: Wine's
// console sends no control events to a program on a terminal), hands the
// break to the console as the program's own menu record, never as a key
// record that a console could act on; the program ends with its break.
TEST_F(WindowsPlatformTest, TheHandlerHandsTheBreakOverAsARecordOfItsOwn) {
  for (const DWORD event : {DWORD{CTRL_C_EVENT}, DWORD{CTRL_BREAK_EVENT}}) {
    SCOPED_TRACE(event);
    Open();
    ASSERT_TRUE(OnControlEvent(event));
    ExpectOnlyTheBreakRecord();
    EXPECT_EQ(ExitCodeOfRead(), kUserBreakExitCode);
    console_.reset();
    platform_.reset();
  }
}

void WindowsPlatformTest::ExpectOnlyTheBreakRecord() {
  ASSERT_EQ(WaitForSingleObject(input_, 0), WAIT_OBJECT_0) << "the handler wrote nothing";
  std::vector<INPUT_RECORD> records(16);
  DWORD got = 0;
  ASSERT_TRUE(PeekConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &got));
  ASSERT_EQ(got, 1U);
  const INPUT_RECORD expected = UserBreakRecord();
  EXPECT_EQ(records[0].EventType, MENU_EVENT);
  EXPECT_EQ(records[0].Event.MenuEvent.dwCommandId, expected.Event.MenuEvent.dwCommandId);
}

// The console's title is the program's name while it runs, and what it was
// once it is done.
TEST_F(WindowsPlatformTest, TheTitleWhileItRuns) {
  const std::wstring before = L"Wiersz polecenia - \u017c\u00f3\u0142w";
  ASSERT_TRUE(SetConsoleTitleW(before.c_str()));
  const auto title = [] {
    std::vector<wchar_t> text(256);
    const DWORD length = GetConsoleTitleW(text.data(), static_cast<DWORD>(text.size()));
    return std::wstring(text.data(), length);
  };
  Open();
  EXPECT_TRUE(title() == L"Tulvar");
  console_.reset();
  platform_.reset();
  EXPECT_TRUE(title() == before);
  SetConsoleTitleW(L"");
}

// Wine's console takes the virtual-terminal mode but writes the sequences
// out as characters; the Windows 10 console acts on them.
bool UnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Input: no line editing, no echo, Ctrl+C a key, size changes reported.
// Output: virtual-terminal output in UTF-8 where the console acts on it,
// else the console's own mode and code page, for its cells.
TEST_F(WindowsPlatformTest, TakesTheConsoleForTheProgram) {
  const UINT code_page = GetConsoleOutputCP();
  Open();
  DWORD mode = 0;
  ASSERT_TRUE(GetConsoleMode(input_, &mode));
  EXPECT_EQ(mode & (ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT), 0U)
      << std::hex << mode;
  EXPECT_NE(mode & ENABLE_WINDOW_INPUT, 0U) << std::hex << mode;
  ASSERT_TRUE(GetConsoleMode(output_, &mode));
  const bool terminal_output = !UnderWine();
  EXPECT_EQ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0, terminal_output) << std::hex << mode;
  EXPECT_EQ(GetConsoleOutputCP(), terminal_output ? static_cast<UINT>(CP_UTF8) : code_page);
}

// Where the console writes the sequence out, it is blanked again and the
// cursor put back.
TEST_F(WindowsPlatformTest, TheProbeLeavesNoTrace) {
  DWORD mode = 0;
  ASSERT_TRUE(GetConsoleMode(output_, &mode));
  ASSERT_TRUE(SetConsoleMode(output_, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING));
  const COORD at = {10, 3};
  ASSERT_TRUE(SetConsoleCursorPosition(output_, at));
  EXPECT_EQ(ActsOnTerminalOutput(output_), !UnderWine());
  SetConsoleMode(output_, mode);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(output_, &info));
  EXPECT_EQ(info.dwCursorPosition.X, at.X);
  EXPECT_EQ(info.dwCursorPosition.Y, at.Y);
  std::wstring cells(4, L'?');
  DWORD read = 0;
  ASSERT_TRUE(ReadConsoleOutputCharacterW(output_, cells.data(), 4, at, &read));
  EXPECT_EQ(cells, L"    ");
}

// The attributes of `count` cells from `at`.
std::vector<WORD> AttributesAt(HANDLE output, COORD at, DWORD count) {
  std::vector<WORD> attributes(count);
  DWORD read = 0;
  ReadConsoleOutputAttribute(output, attributes.data(), count, at, &read);
  attributes.resize(read);
  return attributes;
}

// A console in colours of its own (Yellow on Blue) gets them back where the
// program leaves it: on an Esc farewell's screen, cleared in White on
// Black, from the prompt's place after the farewell to the end of the
// window, so the prompt and what follows it are in the console's colours
// (and a console that passes its cells on to a terminal, as Wine's does,
// leaves the terminal in them, not in the farewell's White).
TEST_F(WindowsPlatformTest, GivesItsColoursBackFromThePromptsPlace) {
  const WORD own = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_INTENSITY | BACKGROUND_BLUE;
  ASSERT_TRUE(SetConsoleTextAttribute(output_, own));
  Open();
  console_->SetForeground(kWhite);
  console_->ClearScreen();
  console_->SetForeground(kLightGray);
  console_->PutText("Tulvar");
  console_->NewLine();
  try {
    console_->EndProgram(0);
  } catch (const ProgramExit&) {
  }
  console_.reset();
  platform_.reset();
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(output_, &info));
  const SMALL_RECT window = info.srWindow;
  EXPECT_EQ(info.dwCursorPosition.X, window.Left);
  EXPECT_EQ(info.dwCursorPosition.Y, window.Top + 1);
  EXPECT_EQ(AttributesAt(output_, {window.Left, window.Top}, 6),
            std::vector<WORD>(6, FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE));  // the farewell's
  const auto width = static_cast<DWORD>(window.Right - window.Left + 1);
  for (SHORT row = static_cast<SHORT>(window.Top + 1); row <= window.Bottom; ++row) {
    EXPECT_EQ(AttributesAt(output_, {window.Left, row}, width), std::vector<WORD>(width, own))
        << "row " << row;
  }
  SetConsoleTextAttribute(output_, FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE);
}

// After a break the prompt goes below the drawing, onto a fresh row that the
// console's buffer scrolls in, blank in the console's own colours.
TEST_F(WindowsPlatformTest, TheScrolledInRowIsInTheConsolesColours) {
  const WORD own = FOREGROUND_GREEN | BACKGROUND_RED;
  ASSERT_TRUE(SetConsoleTextAttribute(output_, own));
  Open();
  console_->SetBackground(kBlue);
  console_->ClearScreen();
  console_->MoveCursor(1, 25);
  console_->PutText("Tulvar");
  Write(Tap('C', LEFT_CTRL_PRESSED, L'\x03'));
  EXPECT_EQ(ExitCodeOfRead(), kUserBreakExitCode);
  console_.reset();
  platform_.reset();
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(output_, &info));
  const auto width = static_cast<DWORD>(info.srWindow.Right - info.srWindow.Left + 1);
  EXPECT_EQ(AttributesAt(output_, {info.srWindow.Left, info.dwCursorPosition.Y}, width),
            std::vector<WORD>(width, own));
  SetConsoleTextAttribute(output_, FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE);
}

// Whatever the console was like, it is so again once the program is done
// with it, and keys the program did not read do not reach the shell.
TEST_F(WindowsPlatformTest, GivesEverythingBack) {
  ASSERT_TRUE(SetConsoleMode(input_, ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT));
  ASSERT_TRUE(SetConsoleOutputCP(850));
  const CONSOLE_CURSOR_INFO cursor{50, TRUE};
  ASSERT_TRUE(SetConsoleCursorInfo(output_, &cursor));
  ASSERT_TRUE(SetConsoleTextAttribute(output_, FOREGROUND_GREEN | FOREGROUND_INTENSITY | BACKGROUND_BLUE));
  DWORD input_mode = 0;
  DWORD output_mode = 0;
  ASSERT_TRUE(GetConsoleMode(input_, &input_mode));
  ASSERT_TRUE(GetConsoleMode(output_, &output_mode));
  CONSOLE_SCREEN_BUFFER_INFO before{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(output_, &before));

  Open();
  console_->SetCursorShape(16, 0);
  console_->SetForeground(kYellow);
  console_->SetBackground(kRed);
  console_->PutText("Tulvar");
  Write(Tap('X', SHIFT_PRESSED, L'X'));
  console_->PauseMs(1);  // shows the frame: the cursor hidden, the colours set
  Write(Tap('Y', SHIFT_PRESSED, L'Y'));
  console_.reset();
  platform_.reset();

  DWORD mode = 0;
  ASSERT_TRUE(GetConsoleMode(input_, &mode));
  EXPECT_EQ(mode, input_mode);
  ASSERT_TRUE(GetConsoleMode(output_, &mode));
  EXPECT_EQ(mode, output_mode);
  EXPECT_EQ(GetConsoleOutputCP(), 850U);
  CONSOLE_CURSOR_INFO after_cursor{};
  ASSERT_TRUE(GetConsoleCursorInfo(output_, &after_cursor));
  EXPECT_EQ(after_cursor.dwSize, cursor.dwSize);
  EXPECT_EQ(after_cursor.bVisible, cursor.bVisible);
  CONSOLE_SCREEN_BUFFER_INFO after{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(output_, &after));
  EXPECT_EQ(after.wAttributes, before.wAttributes);
  DWORD unread = 0;
  ASSERT_TRUE(GetNumberOfConsoleInputEvents(input_, &unread));
  EXPECT_EQ(unread, 0U);

  SetConsoleMode(input_, ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT);
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleTextAttribute(output_, FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE);
}

// One line each, within 79 columns, naming what is missing first: the
// console itself, the input, the output.
TEST(ConsoleRefusal, SaysWhatIsMissingInBothLanguages) {
  const struct {
    ConsoleFound found;
    Language language;
    const char* says;  // nullptr: no refusal
  } cases[] = {
      {{.any = false, .input = false, .output = false}, Language::kPolish, "brak konsoli"},
      {{.any = false, .input = false, .output = false}, Language::kEnglish, "no console"},
      {{.any = true, .input = false, .output = true}, Language::kPolish, "wejscie (stdin) nie jest konsola"},
      {{.any = true, .input = false, .output = false},
       Language::kEnglish,
       "input (stdin) is not the console"},
      {{.any = true, .input = true, .output = false},
       Language::kPolish,
       "wyjscie (stdout) jest przekierowane"},
      {{.any = true, .input = true, .output = false}, Language::kEnglish, "output (stdout) is redirected"},
      {{}, Language::kPolish, nullptr},
      {{}, Language::kEnglish, nullptr},
  };
  for (const auto& c : cases) {
    const auto refusal = ConsoleRefusal(c.found, c.language);
    if (c.says == nullptr) {
      EXPECT_FALSE(refusal.has_value()) << *refusal;
      continue;
    }
    ASSERT_TRUE(refusal.has_value()) << c.says;
    EXPECT_NE(refusal->find(c.says), std::string::npos) << *refusal;
    EXPECT_LE(refusal->size(), 79U) << *refusal;
    EXPECT_EQ(refusal->find('\n'), std::string::npos) << *refusal;
    EXPECT_EQ(refusal->rfind("tulvar: ", 0), 0U) << *refusal;
  }
}

// A pipe is not a console: the program says so and takes nothing.
TEST(WindowsPlatform, RefusesAPipe) {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  ASSERT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 0));
  HANDLE output = OpenConsoleFile(L"CONOUT$");
  std::string error;
  EXPECT_FALSE(WindowsPlatform::Open(read_end, output, error));
  EXPECT_NE(error.find("wejscie"), std::string::npos) << error;
  error.clear();
  HANDLE input = OpenConsoleFile(L"CONIN$");
  TerminalOptions english;
  english.language = Language::kEnglish;
  EXPECT_FALSE(WindowsPlatform::Open(input, write_end, error, english));
  EXPECT_NE(error.find("output (stdout) is redirected"), std::string::npos) << error;
  for (HANDLE handle : {read_end, write_end, output, input}) CloseHandle(handle);
}

}  // namespace
}  // namespace tulvar
