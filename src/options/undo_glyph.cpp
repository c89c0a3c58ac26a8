#include "options/undo_glyph.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm::options {

namespace {

constexpr int kSize = 16;
constexpr TColor kBody = RGBColor(250, 150, 30);
constexpr TColor kRim = RGBColor(170, 80, 0);

struct TPoint {
  float x;
  float y;
};

float Distance(TPoint a, TPoint b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

float SegmentDistance(TPoint p, TPoint a, TPoint b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float t =
      std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return Distance(p, {a.x + t * dx, a.y + t * dy});
}

// The arrow's parts: a shaft along the top that runs into a bend round the right side, ending
// low at the left of the bend, and a head at the left end of the shaft.
constexpr TPoint kBendCentre{9.0f, 9.5f};
constexpr float kBendRadius = 4.5f;
constexpr float kBendStart = -std::numbers::pi_v<float> / 2;   // at the top, where the shaft ends
constexpr float kBendEnd = 0.68f * std::numbers::pi_v<float>;  // below, a little past the bottom
constexpr TPoint kShaftStart{5.5f, 5.0f};
constexpr TPoint kShaftEnd{9.0f, 5.0f};
constexpr float kHalfStroke = 1.15f;
constexpr TPoint kHead[3] = {{0.8f, 5.0f}, {6.6f, 0.6f}, {6.6f, 9.4f}};

float BendDistance(TPoint p) {
  const float angle = std::atan2(p.y - kBendCentre.y, p.x - kBendCentre.x);
  if (angle >= kBendStart && angle <= kBendEnd) {
    return std::fabs(Distance(p, kBendCentre) - kBendRadius);
  }
  const TPoint start{kBendCentre.x + kBendRadius * std::cos(kBendStart),
                     kBendCentre.y + kBendRadius * std::sin(kBendStart)};
  const TPoint end{kBendCentre.x + kBendRadius * std::cos(kBendEnd),
                   kBendCentre.y + kBendRadius * std::sin(kBendEnd)};
  return std::min(Distance(p, start), Distance(p, end));
}

float HeadDistance(TPoint p) {
  // Inside when p lies on the same side of all three edges.
  bool negative = false;
  bool positive = false;
  float distance = 1e9f;
  for (int i = 0; i < 3; ++i) {
    const TPoint a = kHead[i];
    const TPoint b = kHead[(i + 1) % 3];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    negative = negative || cross < 0;
    positive = positive || cross > 0;
    distance = std::min(distance, SegmentDistance(p, a, b));
  }
  return negative && positive ? distance : 0.0f;
}

// How far p lies outside the arrow (0 inside).
float ArrowDistance(TPoint p) {
  const float stroke =
      std::min(BendDistance(p), SegmentDistance(p, kShaftStart, kShaftEnd)) - kHalfStroke;
  return std::max(std::min(stroke, HeadDistance(p)), 0.0f);
}

// The share of the pixel's 4 × 4 samples within aReach of the arrow, for a glyph whose pixels
// are aUnit pixels of the 16 × 16 design.
float Coverage(int aX, int aY, float aReach, float aUnit) {
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      const TPoint sample{(static_cast<float>(aX) + (static_cast<float>(sx) + 0.5f) / 4) * aUnit,
                          (static_cast<float>(aY) + (static_cast<float>(sy) + 0.5f) / 4) * aUnit};
      inside += ArrowDistance(sample) <= aReach ? 1 : 0;
    }
  }
  return static_cast<float>(inside) / 16;
}

}  // namespace

ui::TBitmap UndoGlyph(int aSize) {
  const int size = std::max(aSize, 1);
  const float unit = static_cast<float>(kSize) / static_cast<float>(size);
  // The rim keeps its width of about one pixel of the glyph, whatever its size.
  const float rim = 0.9f * std::max(unit, 0.5f);
  ui::TBitmap glyph(size, size, ui::clFuchsia);
  glyph.Transparent = true;
  glyph.TransparentColor = ui::clFuchsia;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (Coverage(x, y, 0.0f, unit) >= 0.5f) {
        glyph.SetPixel(x, y, kBody);
      } else if (Coverage(x, y, rim, unit) >= 0.5f) {
        glyph.SetPixel(x, y, kRim);
      }
    }
  }
  return glyph;
}

}  // namespace qm::options
