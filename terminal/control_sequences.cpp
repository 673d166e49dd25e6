/*
 * Builds control sequences, leaving out parameters that equal their default of 1.
 */
#include "terminal/control_sequences.h"

namespace tulvar {

std::string Sequence(int n, char final_byte) {
  std::string out(kCsi);
  if (n != 1) out += std::to_string(n);
  out += final_byte;
  return out;
}

std::string CursorPosition(int column, int row) {
  std::string out(kCsi);
  // Row 1 is still written before a column: 1;5H.
  if (row != 1 || column != 1) out += std::to_string(row);
  if (column != 1) {
    out += ';';
    out += std::to_string(column);
  }
  out += 'H';
  return out;
}

}  // namespace tulvar
