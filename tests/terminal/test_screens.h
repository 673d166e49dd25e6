// Screens the renderer's tests and the frame diff's tests draw on.
#pragma once

#include <string>

#include "core/screen_buffer.h"

namespace tulvar::testing {

// Blank, LightGray on Black, with one word at the bottom left, so the
// colours in force after it is drawn are LightGray on Black. The cursor is
// hidden, as the program hides it at start-up.
inline ScreenBuffer Plain() {
  ScreenBuffer screen;
  screen.SetCursorShape(16, 0);
  screen.SetForeground(kLightGray);
  screen.SetBackground(kBlack);
  screen.Clear();
  screen.MoveCursor(1, 25);
  screen.PutText("Tulvar");
  return screen;
}

// Plain, and row 10 holds yellow '#' on blue across the row, row 12 forty
// yellow '=' from column 20 on black.
inline ScreenBuffer Busy() {
  ScreenBuffer screen = Plain();
  screen.SetForeground(kYellow);
  screen.SetBackground(kBlue);
  screen.MoveCursor(1, 10);
  screen.PutText(std::string(80, '#'));
  screen.SetBackground(kBlack);
  screen.MoveCursor(20, 12);
  screen.PutText(std::string(40, '='));
  screen.MoveCursor(1, 1);
  return screen;
}

}  // namespace tulvar::testing
