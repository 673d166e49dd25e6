/*
 * Turns each byte into its glyph's UTF-8; 179 gives E2 94 82.
 */
#include "core/cp437.h"

namespace tulvar {

std::string Utf8FromCp437(std::string_view cp437) {
  std::string out;
  for (const char byte : cp437) AppendUtf8(out, ShownCharacter(static_cast<std::uint8_t>(byte)));
  return out;
}

}  // namespace tulvar
