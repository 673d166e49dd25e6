// Tulvar in a web page: the program's entry for the page's script, and the
// page link through which the console reaches the page. Built only with
// emscripten; the page (web/page.js) provides `Module.page`.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "flow/program.h"
#include "web/page_link.h"
#include "web/web_console.h"

namespace {

// The page's side of each call is in web/page.js.
EM_JS(void, PageWrite, (const char* bytes, int length),
      { Module.page.write(HEAPU8.slice(bytes, bytes + length)); });
EM_JS(int, PageInputLength, (), { return Module.page.inputLength(); });
EM_JS(void, PageTakeInput, (char* buffer, int length),
      { HEAPU8.set(Module.page.takeInput(length), buffer); });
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
  void Write(std::string_view bytes) override { PageWrite(bytes.data(), static_cast<int>(bytes.size())); }
  void TakeInput(std::string& bytes) override {
    const int length = PageInputLength();
    if (length == 0) return;
    const std::size_t start = bytes.size();
    bytes.resize(start + static_cast<std::size_t>(length));
    PageTakeInput(bytes.data() + start, length);
  }
  void WaitForInput(int timeout_ms) override { PageWaitForInput(timeout_ms); }
  std::int64_t NowMs() override { return static_cast<std::int64_t>(emscripten_get_now()); }
  tulvar::TimeOfDay TimeOfDayNow() override {
    const int hundredths = PageTimeOfDay();
    return {hundredths / 360000, hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100};
  }
};

}  // namespace

// Runs the program once, from the intro, and gives its exit code. Every run
// has a fresh console: a new random generator and a full first frame.
extern "C" EMSCRIPTEN_KEEPALIVE int tulvar_run() {
  BrowserPage page;
  tulvar::WebConsole console(page);
  try {
    tulvar::RunProgram(console);
  } catch (const tulvar::ProgramExit& exit) {
    return exit.code;
  }
}
