// What every backend's console shares, seen through the scripted console:
// the user break, which takes effect at the next write or key read, and the
// cursor shape kept in the screen.
#include "core/buffer_console.h"

#include <gtest/gtest.h>

#include "tests/support/screen_helpers.h"

namespace tulvar {
namespace {

using testing::CellsAre;
using testing::ScriptedConsole;

TEST(UserBreak, WritesCaretCAtThePositionAndEndsWith255) {
  ScriptedConsole console;
  console.QueueBreakAt(100);
  console.MoveCursor(5, 7);
  console.PutText("before");
  console.PauseMs(150);
  const int code = testing::RunToExit([&] { console.PutText("after"); });
  EXPECT_EQ(code, 255);
  EXPECT_TRUE(CellsAre(console.screen(), 11, 7, "^C", kLightGray, kBlack));
  EXPECT_EQ(console.screen().At(13, 7).glyph, ' ') << "the write after the break never happened";
  EXPECT_EQ(console.screen().column(), 1);
  EXPECT_EQ(console.screen().row(), 8);
}

TEST(UserBreak, EndsAWaitingKeyRead) {
  ScriptedConsole console;
  console.QueueBreakAt(2000);
  console.QueueKeysAt(5000, {'x'});
  EXPECT_EQ(testing::RunToExit([&] { console.ReadKeyCode(); }), 255);
  EXPECT_EQ(console.now_ms(), 2000);
}

TEST(BufferConsole, CursorShapeIsKeptInTheScreen) {
  ScriptedConsole console;
  console.SetCursorShape(16, 0);
  EXPECT_EQ(console.screen().cursor_start(), 16);
  EXPECT_EQ(console.screen().cursor_end(), 0);
  EXPECT_FALSE(console.screen().CursorVisible());
  console.SetCursorShape(1, 5);
  EXPECT_TRUE(console.screen().CursorVisible());
}

}  // namespace
}  // namespace tulvar
