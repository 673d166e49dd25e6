// What the user chose on the command line: the colours and glyphs over a
// platform's guesses, for terminals whose TERM, COLORTERM or locale do not
// tell the truth, and the language the program and its platform speak.
#pragma once

#include <optional>

#include "core/language.h"
#include "terminal/glyphs.h"
#include "terminal/palette.h"

namespace tulvar {

struct TerminalOptions {
  std::optional<ColourMode> colours;  // nothing: as the console guesses
  std::optional<GlyphSet> glyphs;     // nothing: as the console guesses
  Language language = Language::kPolish;
};

}  // namespace tulvar
