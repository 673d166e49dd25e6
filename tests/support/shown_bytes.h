// Bytes and key codes as a failure message shows them, so the exact input
// or output can be read back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tulvar::testing {

// Printable ASCII as it is, every other byte as \xNN.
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

// Key codes as numbers, each followed by a space: "0 72 ".
inline std::string ShownCodes(const std::vector<std::uint8_t>& codes) {
  std::string shown;
  for (const std::uint8_t code : codes) shown += std::to_string(code) + " ";
  return shown;
}

}  // namespace tulvar::testing
