// What a console sends its terminal each time it shows the cell model, and
// when it gives the terminal back. The terminal console and the Windows
// console share it.
#pragma once

#include <string>
#include <string_view>

#include "core/screen_buffer.h"
#include "terminal/glyphs.h"
#include "terminal/palette.h"
#include "terminal/renderer.h"

namespace tulvar {

// Where the shell's prompt goes when the terminal is given back: true when
// it can follow at the output position, because that is the start of a row
// and nothing is drawn from there to the end of the screen (every cell
// blank on Black). That is how the Esc farewells end: the screen cleared, a
// text and a line end at the top. Every other ending (a user break, a
// signal, code 232) and a suspend leave the drawing where a prompt at the
// output position would stand beside it or be written over it: the cursor
// then goes below the screen, to a line of its own.
bool PromptFitsAtOutputPosition(const ScreenBuffer& screen);

// To that line of its own: the screen's last row, then a line end, to the
// row below it or, on a terminal of exactly 25 rows, to a fresh row
// scrolled in.
inline constexpr std::string_view kBelowTheScreen = "\x1b[25H\r\n";

// Then, from the cursor's place to the end of the screen, the terminal's own
// colours: attributes reset and every cell erased in them (cells erased
// before keep the colour they were erased in), so that on a light terminal
// the shell's lines do not stand on the program's black, nor the cursor
// take the program's last colour. The farewell and the drawing above stay.
inline constexpr std::string_view kOwnColoursFromThePrompt = "\x1b[0m\x1b[J";

class FrameOutput {
 public:
  // `report_modified_keys`: the terminal is asked to report Ctrl+Enter and
  // its kin (kReportModifiedKeys) while the program has it. `language`: the
  // notice's.
  FrameOutput(ColourMode colours, GlyphSet glyphs, BackColourErase back_colour_erase,
              bool report_modified_keys = false, Language language = Language::kPolish)
      : renderer_(colours, glyphs, back_colour_erase, language),
        report_modified_keys_(report_modified_keys) {}

  // Bytes that go out first with the next frame.
  void Queue(std::string_view bytes) { pending_ += bytes; }
  // Takes the terminal for drawing (Renderer::Begin, and the request for
  // modified keys), with the next frame.
  void Begin();
  // The terminal's size in cells; the next frame repaints in full.
  void Resize(int columns, int rows);
  // The next frame repaints every cell (or shows the notice again).
  void RepaintAll();
  // The bytes that show `screen`: what was queued, then the frame. On a
  // terminal too small for the screen the notice stands in for it, once
  // until the next repaint, except for the final frame (the program is
  // ending), which shows what fits. Empty when nothing changed.
  std::string Frame(const ScreenBuffer& screen, bool final_frame);
  // The bytes that give the terminal back: its own key reports, then
  // Renderer::End, then kBelowTheScreen unless PromptFitsAtOutputPosition,
  // then kOwnColoursFromThePrompt.
  std::string HandBack(const ScreenBuffer& screen);
  // The same without the screen, for a signal handler that cannot know it:
  // a sequence cut short cancelled, and the cursor always below the screen.
  std::string HandBackFromASignal() const;

 private:
  Renderer renderer_;
  bool report_modified_keys_;
  std::string pending_;
  bool notice_shown_ = false;
};

}  // namespace tulvar
