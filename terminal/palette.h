// The sixteen CGA colours and how each reaches the terminal: exactly, as
// 24-bit SGR, where the terminal says it can; as the nearest of the xterm
// 256-colour cube and grey ramp on a 256-colour terminal; else as one of the
// sixteen ANSI colours, whose order differs from the CGA order.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/cga_palette.h"

namespace tulvar {

enum class ColourMode : std::uint8_t {
  kTrueColour,
  kXterm256,
  kAnsi16,
};

// What the environment tells of the terminal's colours. Null pointers and
// empty values count as unset.
struct ColourHints {
  const char* term = nullptr;       // TERM
  const char* colorterm = nullptr;  // COLORTERM
  const char* sty = nullptr;        // STY: set inside GNU screen
  const char* tmux = nullptr;       // TMUX: set inside tmux
};

// 24-bit colour when COLORTERM is "truecolor" or "24bit"; the 256-colour
// palette when TERM names a 256-colour terminal; else the 16 ANSI colours.
// Except: the Linux console (TERM linux*) gets the 16 whatever COLORTERM
// says; and GNU screen (STY set, or TERM screen* outside tmux, which takes
// that name too) gets 256 at most: it passes COLORTERM on from the terminal
// around it but does not understand 24-bit SGR.
ColourMode ColourModeFor(const ColourHints& hints);

// The colour of xterm's 256-colour palette at `index` 16-255 (the fixed
// 6 x 6 x 6 cube and the grey ramp).
Rgb Xterm256Colour(int index);

// The index 16-255 nearest to CGA colour `cga`; the terminal's own first
// sixteen are left out, as users retune them.
int Xterm256For(int cga);

// The ANSI colour number 0-15 that shows CGA colour `cga` (CGA blue 1 is
// ANSI 4, CGA red 4 is ANSI 1, and so on; 8-15 the bright ones).
int AnsiFor(int cga);

// Appends the SGR parameters (no CSI, no final 'm') that set the foreground
// or background to CGA colour `cga`.
void AppendForegroundSgr(std::string& out, ColourMode mode, int cga);
void AppendBackgroundSgr(std::string& out, ColourMode mode, int cga);

}  // namespace tulvar
