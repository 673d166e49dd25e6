// libFuzzer target for the whole program: RunProgram on the tests' console
// (PcConsole over TestPlatform), its script made from the input: keys typed
// once the program waits for a key with none typed (as a user answers a
// screen), keys typed ahead from the start, keys typed all at once at a
// moment, a lone Esc held back as a terminal's decoder holds it, a user
// break at a moment, each find report answered as it comes or not, the
// time of day (the scan's seed), the language, late timers and slow
// drawing. The script is finite and the clock virtual, so every run ends:
// the program ends, or it waits for a key the script does not have.
//
// What must hold, whatever the script:
// - the program ends only with status 0 or 255, or runs out of script;
// - 255 only once the break was due;
// - 0 only right after it read Esc (27) with every row but the farewell's
//   blank, or code 232 with the completion box on the screen;
// - the cell model stays valid (foreground 0-15, background 0-7, the output
//   position on the screen), the type-ahead never holds more than 15
//   keystrokes, and the program never reads more codes than were typed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <vector>

#include "flow/program.h"
#include "tests/support/screen_text.h"
#include "tests/support/test_console.h"

namespace {

using tulvar::Cell;
using tulvar::Console;
using tulvar::KeyCode;
using tulvar::Keystroke;
using tulvar::ProgramExit;
using tulvar::ScreenBuffer;
using tulvar::testing::ScriptExhausted;
using tulvar::testing::TestConsole;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The input read front to back; zeros once it is used up.
class Choices {
 public:
  Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint32_t Word() {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word = word << 8 | Byte();
    return word;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The keys a script types: those the screens act on, the letters that pose
// as scan codes, extended keys the screens ignore, and any code at all.
Keystroke KeyFrom(std::uint8_t choice, std::uint8_t code) {
  constexpr Keystroke kKeys[] = {
      {tulvar::kKeyEnter, 0},
      {tulvar::kKeyEsc, 0},
      {tulvar::kKeyExtended, tulvar::kScanUp},
      {tulvar::kKeyExtended, tulvar::kScanDown},
      {tulvar::kKeyExtended, tulvar::kScanF10},
      {tulvar::kKeyQuitAtCompletion, 0},
      {'t', 0},
      {'N', 0},
      {'D', 0},
      {'H', 0},
      {'P', 0},
      {'x', 0},
  };
  constexpr std::size_t kNamed = sizeof kKeys / sizeof kKeys[0];
  if (choice % 16 < kNamed) return kKeys[choice % 16];
  if (choice % 16 < 14) return {tulvar::kKeyExtended, code == 0 ? KeyCode{1} : code};
  return {code, 0};
}

// Forwards to the tests' console and notes the last code read.
class NotingConsole final : public Console {
 public:
  explicit NotingConsole(TestConsole& console) : console_(console) {}
  std::optional<KeyCode> last_read;

  void ClearScreen() override { console_.ClearScreen(); }
  void MoveCursor(int column, int row) override { console_.MoveCursor(column, row); }
  void SetForeground(tulvar::ColorCode colour) override { console_.SetForeground(colour); }
  void SetBackground(tulvar::ColorCode colour) override { console_.SetBackground(colour); }
  void PutText(std::string_view cp437) override { console_.PutText(cp437); }
  void PutChar(std::uint8_t code) override { console_.PutChar(code); }
  void PutNumber(int number) override { console_.PutNumber(number); }
  void NewLine() override { console_.NewLine(); }
  KeyCode ReadKeyCode() override {
    last_read = console_.ReadKeyCode();
    return *last_read;
  }
  bool KeyWaiting() override { return console_.KeyWaiting(); }
  void PauseMs(int milliseconds) override { console_.PauseMs(milliseconds); }
  int RandomBelow(int n) override { return console_.RandomBelow(n); }
  void ReseedFromClock() override { console_.ReseedFromClock(); }
  void SetCursorShape(int start_line, int end_line) override {
    console_.SetCursorShape(start_line, end_line);
  }
  [[noreturn]] void EndProgram(int code) override { console_.EndProgram(code); }

 private:
  TestConsole& console_;
};

void RequireValid(const ScreenBuffer& screen) {
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      Require(cell.foreground <= 15 && cell.background <= 7);
    }
  }
  Require(screen.column() >= 1 && screen.column() <= ScreenBuffer::kColumns);
  Require(screen.row() >= 1 && screen.row() <= ScreenBuffer::kRows);
}

bool RowsBlankFrom(const ScreenBuffer& screen, int first_row) {
  for (int row = first_row; row <= ScreenBuffer::kRows; ++row) {
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      if (!screen.At(column, row).IsBlank()) return false;
    }
  }
  return true;
}

// The completion box's cells, rows 10-19 from column 18 to 66, LightGray.
bool CompletionBoxShown(const ScreenBuffer& screen) {
  for (int row = 10; row <= 19; ++row) {
    for (int column = 18; column <= 66; ++column) {
      if (screen.At(column, row).background != tulvar::kLightGray) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Choices choices(data, size);
  TestConsole console;
  tulvar::testing::TestPlatform& platform = console.platform();
  const std::uint8_t flags = choices.Byte();
  const auto language = (flags & 1) != 0 ? tulvar::Language::kEnglish : tulvar::Language::kPolish;
  platform.SetTimeOfDay(tulvar::testing::TimeOfDayGiving(choices.Word()));
  platform.SetTimersLate(flags >> 4 & 3);
  platform.SetDrawingTime(flags >> 6 & 3);
  std::optional<std::int64_t> break_at;
  if ((flags & 2) != 0) {
    break_at = (std::int64_t{choices.Byte()} << 8 | choices.Byte()) * 4;  // up to 262 s in
    console.QueueBreakAt(*break_at);
  }
  const bool answering_find_reports = (flags & 4) != 0;
  std::deque<Keystroke> at_waits;  // typed once the program waits with none typed
  std::int64_t at = 0;             // the moment keys typed at once arrive
  while (!choices.empty()) {
    const std::uint8_t kind = choices.Byte();
    const Keystroke key = KeyFrom(choices.Byte(), choices.Byte());
    at += std::int64_t{kind >> 3} * 37;
    std::vector<KeyCode> codes;
    tulvar::AppendCodes(key, codes);
    switch (kind & 7) {
      case 0:
      case 1:
      case 2:
        at_waits.push_back(key);
        break;
      case 3:
        for (const KeyCode code : codes) platform.QueueKeys({code});
        break;
      case 4:
      case 5:
        for (const KeyCode code : codes) platform.QueueKeysAt(at, {code});
        break;
      case 6:
        platform.QueueHeldKeyAt(at, {tulvar::kKeyEsc, 0}, 25);
        break;
      default:
        break;  // only the moment moves on
    }
  }
  console.on_read = [&] {
    if (console.keys_left() != 0) return;
    if (answering_find_reports && tulvar::testing::FindReportWaits(console.screen())) {
      console.QueueText("n");
    } else if (!at_waits.empty()) {
      std::vector<KeyCode> codes;
      tulvar::AppendCodes(at_waits.front(), codes);
      at_waits.pop_front();
      for (const KeyCode code : codes) platform.QueueKeys({code});
    }
  };

  NotingConsole noting(console);
  std::optional<int> status;
  try {
    tulvar::RunProgram(noting, language);
  } catch (const ProgramExit& exit) {
    status = exit.code;
  } catch (const ScriptExhausted&) {
    // It waits for a key the script does not have.
  }
  const ScreenBuffer& screen = console.screen();
  RequireValid(screen);
  Require(platform.most_keystrokes_waiting() <= tulvar::TypeAhead::kCapacity);
  Require(static_cast<std::size_t>(console.keys_read()) <= platform.codes_handed());
  if (status) {
    Require(*status == 0 || *status == tulvar::kUserBreakExitCode);
    Require(console.exit_code() == status);
    if (*status == tulvar::kUserBreakExitCode) Require(break_at && console.now_ms() >= *break_at);
    if (*status == 0) {
      Require(noting.last_read == tulvar::kKeyEsc || noting.last_read == tulvar::kKeyQuitAtCompletion);
      if (noting.last_read == tulvar::kKeyEsc) Require(RowsBlankFrom(screen, 3) && screen.column() == 1);
      if (noting.last_read == tulvar::kKeyQuitAtCompletion) Require(CompletionBoxShown(screen));
    }
  }
  return 0;
}
