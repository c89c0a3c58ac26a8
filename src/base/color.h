/*
 * Packs red, green and blue into one integer with red in the lowest byte, so that 1, 2, 3 give
 * 0x030201, and takes them apart again.
 */
#pragma once

#include <cstdint>

namespace qm {

// A colour in the platform's 0x00BBGGRR form.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

// A channel outside 0 to 255 wraps: 256 becomes 0.
constexpr TColor RGBColor(int aRed, int aGreen, int aBlue) {
  return static_cast<TColor>((aRed & 0xFF) | (aGreen & 0xFF) << 8 | (aBlue & 0xFF) << 16);
}
constexpr int RedOf(TColor aColor) {
  return static_cast<int>(aColor & 0xFF);
}
constexpr int GreenOf(TColor aColor) {
  return static_cast<int>((aColor >> 8) & 0xFF);
}
constexpr int BlueOf(TColor aColor) {
  return static_cast<int>((aColor >> 16) & 0xFF);
}

}  // namespace qm
