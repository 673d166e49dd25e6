// Tulvar in a web page: the program's entries for the page's script, and the
// page link through which the console reaches the page. Built only with
// emscripten; the page (web/page.js) provides `Module.page`.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "console/pc_console.h"
#include "core/cga_palette.h"
#include "flow/program.h"
#include "web/page_keys.h"
#include "web/page_link.h"
#include "web/page_platform.h"

namespace {

// The page's side of each call is in web/page.js.
EM_JS(void, PageShowFrame,
      (const std::uint8_t* text_memory, int length, int cursor_column, int cursor_row, int cursor_start,
       int cursor_end, int cursor_shown, int selected_row, int selected_first, int selected_last,
       int new_screen),
      {
        Module.page.showFrame(HEAPU8.subarray(text_memory, text_memory + length), cursor_column, cursor_row,
                              cursor_start, cursor_end, cursor_shown, selected_row, selected_first,
                              selected_last, new_screen);
      });
// 0: no input; 1: a key, 2: text, 3: the user break.
EM_JS(int, PageInputKind, (), { return Module.page.inputKind(); });
// The oldest input, a key: its code and key value as UTF-8 (cut to fit),
// and its modifiers, returned.
EM_JS(int, PageTakeKey, (char* code, int code_capacity, char* key, int key_capacity), {
  const taken = Module.page.takeKey();
  stringToUTF8(taken.code, code, code_capacity);
  stringToUTF8(taken.key, key, key_capacity);
  return taken.modifiers;
});
// At most `capacity` characters of the oldest input, a text; their number.
EM_JS(int, PageTakeText, (char32_t* buffer, int capacity), {
  const characters = Module.page.takeText(capacity);
  HEAPU32.set(characters, buffer >> 2);
  return characters.length;
});
EM_JS(void, PageSkipInput, (), { Module.page.skipInput(); });
// The sixteen colours the page draws with, three bytes each.
EM_JS(void, PageTakePalette, (const std::uint8_t* rgb, int length),
      { Module.page.takePalette(HEAPU8.slice(rgb, rgb + length)); });
// The codes of the keys the page hands the program (KeyboardEvent.code),
// separated by spaces.
EM_JS(void, PageTakeKeyCodes, (const char* codes), { Module.page.takeKeyCodes(UTF8ToString(codes)); });
// Asyncify unwinds the program's stack to the browser here and rewinds it
// when the promise settles.
EM_ASYNC_JS(void, PageWaitForInput, (int timeout_ms), { await Module.page.waitForInput(timeout_ms); });
// Hundredths of a second since local midnight.
EM_JS(int, PageTimeOfDay, (), {
  const now = new Date();
  return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 100 +
         Math.floor(now.getMilliseconds() / 10);
});

class BrowserPage final : public tulvar::PageLink {
 public:
  void ShowFrame(const tulvar::PageFrame& frame) override {
    PageShowFrame(frame.text_memory.data(), static_cast<int>(frame.text_memory.size()), frame.cursor_column,
                  frame.cursor_row, frame.cursor_start, frame.cursor_end, frame.cursor_shown,
                  frame.selected_row, frame.selected_first, frame.selected_last, frame.new_screen);
  }
  std::optional<tulvar::PageInput> NextInput(std::size_t max_text) override {
    tulvar::PageInput input;
    switch (PageInputKind()) {
      case 1: {
        std::array<char, 32> code{};
        std::array<char, 32> key{};
        input.key.modifiers = PageTakeKey(code.data(), code.size(), key.data(), key.size());
        input.key.code = code.data();
        input.key.key = key.data();
        return input;
      }
      case 2:
        input.kind = tulvar::PageInput::Kind::kText;
        input.text.resize(max_text);
        input.text.resize(
            static_cast<std::size_t>(PageTakeText(input.text.data(), static_cast<int>(max_text))));
        return input;
      case 3:
        input.kind = tulvar::PageInput::Kind::kBreak;
        PageSkipInput();
        return input;
      default:
        return std::nullopt;
    }
  }
  void WaitForInput(int timeout_ms) override { PageWaitForInput(timeout_ms); }
  std::int64_t NowMs() override { return static_cast<std::int64_t>(emscripten_get_now()); }
  tulvar::TimeOfDay TimeOfDayNow() override {
    const int hundredths = PageTimeOfDay();
    return {hundredths / 360000, hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100};
  }
};

}  // namespace

// Runs the program once, from the intro, in `language` (0 Polish, 1
// English), and gives its exit code. Every run has a fresh console: a new
// random generator and a full first frame.
extern "C" EMSCRIPTEN_KEEPALIVE int tulvar_run(int language) {
  std::array<std::uint8_t, 3 * tulvar::kCgaPalette.size()> palette{};
  for (std::size_t colour = 0; colour < tulvar::kCgaPalette.size(); ++colour) {
    palette[3 * colour] = tulvar::kCgaPalette[colour].red;
    palette[3 * colour + 1] = tulvar::kCgaPalette[colour].green;
    palette[3 * colour + 2] = tulvar::kCgaPalette[colour].blue;
  }
  PageTakePalette(palette.data(), static_cast<int>(palette.size()));
  PageTakeKeyCodes(tulvar::PageKeyCodes().c_str());
  BrowserPage page;
  tulvar::PagePlatform platform(page);
  tulvar::PcConsole console(platform);
  try {
    tulvar::RunProgram(console, language == 1 ? tulvar::Language::kEnglish : tulvar::Language::kPolish);
  } catch (const tulvar::ProgramExit& exit) {
    return exit.code;
  }
}

// What the program takes for an input the page hands it: a key (its
// KeyboardEvent.code, key value and modifiers) or, when `character` is not
// 0, that character typed. The code, with an extended key's scan code in
// the second byte; -1 for nothing. For the browser test's table of keys;
// called only while no run is in progress.
extern "C" EMSCRIPTEN_KEEPALIVE int tulvar_page_keystroke(const char* code, const char* key, int modifiers,
                                                          int character) {
  const std::optional<tulvar::Keystroke> keystroke =
      character != 0 ? tulvar::TypedKeystroke(static_cast<char32_t>(character))
                     : tulvar::KeystrokeOfPageKey({code, key, modifiers});
  return keystroke ? keystroke->code | keystroke->scan << 8 : -1;
}
