// The sixteen colours of the PC's colour text mode, as the CGA (and the VGA
// after it, in text mode) shows them: the one table every front end draws
// with, the terminal's escape sequences, the page's canvas and the pictures
// alike.
#pragma once

#include <array>
#include <cstdint>

namespace tulvar {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Indexed by ColorCode.
inline constexpr std::array<Rgb, 16> kCgaPalette = {{
    {0x00, 0x00, 0x00},  // Black
    {0x00, 0x00, 0xAA},  // Blue
    {0x00, 0xAA, 0x00},  // Green
    {0x00, 0xAA, 0xAA},  // Cyan
    {0xAA, 0x00, 0x00},  // Red
    {0xAA, 0x00, 0xAA},  // Magenta
    {0xAA, 0x55, 0x00},  // Brown
    {0xAA, 0xAA, 0xAA},  // LightGray
    {0x55, 0x55, 0x55},  // DarkGray
    {0x55, 0x55, 0xFF},  // LightBlue
    {0x55, 0xFF, 0x55},  // LightGreen
    {0x55, 0xFF, 0xFF},  // LightCyan
    {0xFF, 0x55, 0x55},  // LightRed
    {0xFF, 0x55, 0xFF},  // LightMagenta
    {0xFF, 0xFF, 0x55},  // Yellow
    {0xFF, 0xFF, 0xFF},  // White
}};

}  // namespace tulvar
