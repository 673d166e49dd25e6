// What the user chose over a console's guesses, for terminals whose TERM,
// COLORTERM or locale do not tell the truth. Read from the command line.
#pragma once

#include <optional>

#include "terminal/glyphs.h"
#include "terminal/palette.h"

namespace tulvar {

struct TerminalOptions {
  std::optional<ColourMode> colours;  // nothing: as the console guesses
  std::optional<GlyphSet> glyphs;     // nothing: as the console guesses
};

}  // namespace tulvar
