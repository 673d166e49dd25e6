/*
 * Forwards the program's calls to the real console while recording pauses, keys read and the exit
 * code. Calls that go through Noting keep the code of a ProgramExit and let the exception go on.
 */
#include "tests/support/test_console.h"

namespace tulvar::testing {

TimeOfDay TimeOfDayGiving(std::uint32_t seed) {
  // 0x01020304 gives hour 3, minute 4, second 1 and hundredths 2, which the reseed joins again as
  // (1 * 256 + 2) * 65536 + 3 * 256 + 4.
  return {static_cast<int>(seed >> 8 & 0xFF), static_cast<int>(seed & 0xFF), static_cast<int>(seed >> 24),
          static_cast<int>(seed >> 16 & 0xFF)};
}

void TestConsole::SetSeed(std::uint32_t seed) {
  // The time of day is changed just for the reseed and then put back, so the program goes on
  // seeing the time the test set.
  const TimeOfDay kept = platform_.TimeOfDayNow();
  platform_.SetTimeOfDay(TimeOfDayGiving(seed));
  console_.ReseedFromClock();
  platform_.SetTimeOfDay(kept);
}

std::size_t TestConsole::keys_left() const {
  // Codes handed over may still be unread: 3 in the script, 5 handed over and 4 read leave 4.
  return platform_.codes_in_script() + platform_.codes_handed() - static_cast<std::size_t>(keys_read_);
}

void TestConsole::ClearScreen() {
  Noting([&] { console_.ClearScreen(); });
}

void TestConsole::PutText(std::string_view cp437) {
  Noting([&] { console_.PutText(cp437); });
}

void TestConsole::PutChar(std::uint8_t code) {
  Noting([&] { console_.PutChar(code); });
}

void TestConsole::PutNumber(int number) {
  Noting([&] { console_.PutNumber(number); });
}

void TestConsole::NewLine() {
  Noting([&] { console_.NewLine(); });
}

KeyCode TestConsole::ReadKeyCode() {
  if (on_read) on_read();
  const KeyCode key = Noting([&] { return console_.ReadKeyCode(); });
  // Reached only when a key came back; a read that throws is not counted.
  ++keys_read_;
  return key;
}

bool TestConsole::KeyWaiting() {
  return Noting([&] { return console_.KeyWaiting(); });
}

void TestConsole::PauseMs(int milliseconds) {
  if (on_pause) on_pause(milliseconds);
  pauses_.push_back(milliseconds);
  Noting([&] { console_.PauseMs(milliseconds); });
}

void TestConsole::EndProgram(int code) {
  Noting([&] { console_.EndProgram(code); });
  throw ProgramExit{code};  // not reached: the console's EndProgram throws
}

}  // namespace tulvar::testing
