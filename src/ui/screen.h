#pragma once

#include <cstdint>

namespace qm::ui {

// Pixels per logical inch of the screen: 96 at a scale of 100 %.
int ScreenPixelsPerInch();

// A length in pixels of a layout made for 96 pixels per inch, at the screen's resolution.
int ScaleToScreen(int aPixels);

// Scales a length by aMultiplier / aDivider, rounded to the nearest pixel.
inline int ScalePixels(int aPixels, int aMultiplier, int aDivider) {
  if (aDivider <= 0) {
    return aPixels;
  }
  const std::int64_t product = static_cast<std::int64_t>(aPixels) * aMultiplier;
  const std::int64_t half = aDivider / 2;
  return static_cast<int>(product >= 0 ? (product + half) / aDivider
                                       : -((-product + half) / aDivider));
}

}  // namespace qm::ui
