// The control sequences the renderer sends, as xterm and its kin read them,
// and how many bytes each costs, so the diff and the writer can price their
// choices alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tulvar {

inline constexpr std::string_view kCsi = "\x1b[";
// CAN: cancels a control sequence cut short, so what follows is read afresh.
inline constexpr std::string_view kCancel = "\x18";
inline constexpr std::string_view kAutowrapOff = "\x1b[?7l";
inline constexpr std::string_view kAutowrapOn = "\x1b[?7h";
inline constexpr std::string_view kCursorHide = "\x1b[?25l";
inline constexpr std::string_view kCursorShow = "\x1b[?25h";
inline constexpr std::string_view kResetAttributes = "\x1b[0m";
inline constexpr std::string_view kClearTerminal = "\x1b[2J";
// Asks the terminal to report Ctrl, Alt and Shift with the keys that would
// otherwise send a bare control byte or character, such as Ctrl+Enter, the
// way xterm's modifyOtherKeys does. Its first level leaves Ctrl+C and Ctrl+Z
// the control bytes that break off and stop the program. The second string
// puts the terminal's own setting back.
inline constexpr std::string_view kReportModifiedKeys = "\x1b[>4;1m";
inline constexpr std::string_view kStopReportingModifiedKeys = "\x1b[>4m";
inline constexpr std::string_view kEraseRight = "\x1b[K";
inline constexpr std::string_view kEraseLine = "\x1b[2K";
inline constexpr std::string_view kEraseBelow = "\x1b[J";

constexpr std::size_t DecimalDigits(int n) {
  std::size_t digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

// CSI n X, with n left out when it is 1, the default.
constexpr std::size_t SequenceSize(int n) { return kCsi.size() + (n == 1 ? 0 : DecimalDigits(n)) + 1; }
std::string Sequence(int n, char final_byte);

// CUP, row and column left out where they are 1.
std::string CursorPosition(int column, int row);

}  // namespace tulvar
