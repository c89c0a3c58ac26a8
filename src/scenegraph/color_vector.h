#pragma once

namespace qm::scenegraph {

// A colour as red, green, blue and alpha in 0 to 1.
struct TColorVector {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr bool operator==(const TColorVector&) const = default;
};

// The value n/255 as the nearest single.
constexpr float Byte(int n) {
  return static_cast<float>(n) / 255.0f;
}

}  // namespace qm::scenegraph
