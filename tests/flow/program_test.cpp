// The completion box and the cursor hidden at start-up.
#include "flow/program.h"

#include <gtest/gtest.h>

#include "tests/support/screen_helpers.h"

namespace tulvar {
namespace {

using testing::CellsAre;
using testing::ScriptedConsole;

TEST(ScanComplete, BoxRowsBlackOnLightGrayFromColumn18) {
  ScriptedConsole console;
  console.SetForeground(kLightGreen);
  console.ClearScreen();
  ShowScanComplete(console);
  const ScreenBuffer& screen = console.screen();
  const std::string blank(49, ' ');
  const struct {
    int row;
    const char* text;
  } rows[] = {
      {10, nullptr},
      {11, "                    Tulvar                       "},
      {12, nullptr},
      {13, "       Poszukiwania plemnikow w pamieci          "},
      {14, "           zakonczono pomyslnie..                "},
      {15, nullptr},
      {16, "Aborcja jest zbedna. Obejdzie sie bez dzieci uff!"},
      {17, nullptr},
      {18, "            Nacisnij dowolny klawisz!            "},
      {19, nullptr},
  };
  for (const auto& row : rows) {
    EXPECT_TRUE(CellsAre(screen, 18, row.row, row.text ? row.text : blank, kBlack, kLightGray));
    EXPECT_EQ(screen.At(17, row.row).background, kBlack) << row.row;
    EXPECT_EQ(screen.At(67, row.row).background, kBlack) << row.row;
  }
  EXPECT_EQ(screen.foreground(), kBlack);
  EXPECT_EQ(screen.background(), kBlack);
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(screen.row(), 1);
}

TEST(HideCursor, SetsShape16To0) {
  ScriptedConsole console;
  HideCursor(console);
  EXPECT_EQ(console.screen().cursor_start(), 16);
  EXPECT_EQ(console.screen().cursor_end(), 0);
  EXPECT_FALSE(console.screen().CursorVisible());
}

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

}  // namespace
}  // namespace tulvar
