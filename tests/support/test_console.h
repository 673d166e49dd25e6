// The console screen tests run the program on: the program's own console
// (PcConsole) over the tests' platform (TestPlatform), so every screen test
// goes through the real type-ahead, pause and break paths. Around it, what
// a test looks at: every pause the program asked for, every key it read,
// the exit code, and hooks called before each pause and key read. The
// script's calls are the platform's, at hand here.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "console/pc_console.h"
#include "tests/support/test_platform.h"

namespace tulvar::testing {

// The time of day the reseed turns into `seed`: the reseed takes (second *
// 256 + hundredths) * 65536 + hour * 256 + minute, and fields beyond a
// clock's range give every seed. A program that reseeds then draws from it.
TimeOfDay TimeOfDayGiving(std::uint32_t seed);

class TestConsole final : public Console {
 public:
  TestConsole() : console_(platform_) {}
  TestConsole(const TestConsole&) = delete;
  TestConsole& operator=(const TestConsole&) = delete;

  // The script (TestPlatform).
  void QueueKeys(std::initializer_list<KeyCode> keys) { platform_.QueueKeys(keys); }
  void QueueText(std::string_view text) { platform_.QueueText(text); }
  void QueueKeysAt(std::int64_t at_ms, std::initializer_list<KeyCode> keys) {
    platform_.QueueKeysAt(at_ms, keys);
  }
  void QueueBreakAt(std::int64_t at_ms) { platform_.QueueBreakAt(at_ms); }
  void SetTimeOfDay(TimeOfDay time) { platform_.SetTimeOfDay(time); }
  // Seeds the generator through the console's own reseed, from the time of
  // day whose fields make up `seed` (TimeOfDayGiving).
  void SetSeed(std::uint32_t seed);

  // Called with the pause's length before it runs, and before each key
  // read, so a test can look at the screen at those moments or type keys.
  std::function<void(int)> on_pause;
  std::function<void()> on_read;

  TestPlatform& platform() { return platform_; }
  const ScreenBuffer& screen() const { return console_.screen(); }
  const Random& random() const { return console_.random(); }
  std::int64_t now_ms() const { return platform_.now_ms(); }
  const std::vector<int>& pauses() const { return pauses_; }
  int keys_read() const { return keys_read_; }
  // Codes typed (or still to be) that the program has not read.
  std::size_t keys_left() const;
  std::optional<int> exit_code() const { return exit_code_; }

  void ClearScreen() override;
  void MoveCursor(int column, int row) override { console_.MoveCursor(column, row); }
  void SetForeground(ColorCode colour) override { console_.SetForeground(colour); }
  void SetBackground(ColorCode colour) override { console_.SetBackground(colour); }
  void PutText(std::string_view cp437) override;
  void PutChar(std::uint8_t code) override;
  void PutNumber(int number) override;
  void NewLine() override;
  KeyCode ReadKeyCode() override;
  bool KeyWaiting() override;
  void PauseMs(int milliseconds) override;
  int RandomBelow(int n) override { return console_.RandomBelow(n); }
  void ReseedFromClock() override { console_.ReseedFromClock(); }
  void SetCursorShape(int start_line, int end_line) override {
    console_.SetCursorShape(start_line, end_line);
  }
  [[noreturn]] void EndProgram(int code) override;

 private:
  // Runs `operation` on the console, noting the exit code when it ends the
  // program.
  template <typename Operation>
  auto Noting(Operation operation) {
    try {
      return operation();
    } catch (const ProgramExit& exit) {
      exit_code_ = exit.code;
      throw;
    }
  }

  TestPlatform platform_;
  PcConsole console_;
  std::vector<int> pauses_;
  int keys_read_ = 0;
  std::optional<int> exit_code_;
};

}  // namespace tulvar::testing
