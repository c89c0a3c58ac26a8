#pragma once

#include <string>
#include <vector>

#include "base/color.h"
#include "ui/persistent.h"

namespace qm::ui {

inline constexpr TColor clFuchsia = 0xFF00FF;

// A small picture of Width × Height colours, rows from the top. With Transparent, the pixels of
// TransparentColor are not drawn, so the ground beneath shows through them.
class TBitmap : public TPersistent {
 public:
  TBitmap() = default;
  TBitmap(int aWidth, int aHeight, TColor aFill);

  std::string ClassName() const override { return "TBitmap"; }

  int Width() const { return fWidth; }
  int Height() const { return fHeight; }
  bool Empty() const { return fWidth == 0 || fHeight == 0; }
  // Every pixel becomes aFill.
  void SetSize(int aWidth, int aHeight, TColor aFill);
  // Outside the picture: reads give TransparentColor, writes do nothing.
  TColor Pixel(int aX, int aY) const;
  void SetPixel(int aX, int aY, TColor aColor);
  const std::vector<TColor>& Pixels() const { return fPixels; }

  bool Transparent = false;
  TColor TransparentColor = clFuchsia;

 private:
  bool Contains(int aX, int aY) const;

  int fWidth = 0;
  int fHeight = 0;
  std::vector<TColor> fPixels;
};

}  // namespace qm::ui
