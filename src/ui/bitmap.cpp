/*
 * Keeps a picture as one row-by-row array, in which pixel (3, 2) of a picture 10 wide has index
 * 23.
 */
#include "ui/bitmap.h"

#include <algorithm>

namespace qm::ui {

TBitmap::TBitmap(int aWidth, int aHeight, TColor aFill) {
  SetSize(aWidth, aHeight, aFill);
}

void TBitmap::SetSize(int aWidth, int aHeight, TColor aFill) {
  fWidth = std::max(aWidth, 0);
  fHeight = std::max(aHeight, 0);
  // Replaces the old pixels entirely; negative sizes were raised to 0 above, so they give an empty
  // picture.
  fPixels.assign(static_cast<size_t>(fWidth) * static_cast<size_t>(fHeight), aFill);
}

bool TBitmap::Contains(int aX, int aY) const {
  return aX >= 0 && aY >= 0 && aX < fWidth && aY < fHeight;
}

TColor TBitmap::Pixel(int aX, int aY) const {
  return Contains(aX, aY) ? fPixels[static_cast<size_t>(aY * fWidth + aX)] : TransparentColor;
}

void TBitmap::SetPixel(int aX, int aY, TColor aColor) {
  if (Contains(aX, aY)) {
    fPixels[static_cast<size_t>(aY * fWidth + aX)] = aColor;
  }
}

}  // namespace qm::ui
