// Bytes as a failure message shows them: printable ASCII as it is, every
// other byte as \xNN, so the exact input can be read back.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tulvar::testing {

inline std::string ShownBytes(std::string_view bytes) {
  std::string shown;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown.push_back(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      shown += hex;
    }
  }
  return shown;
}

}  // namespace tulvar::testing
