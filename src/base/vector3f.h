/*
 * Plain value arithmetic on three floats, mostly usable in constant expressions; Length and
 * Normalized are not, as they go through std::sqrt.
 */
#pragma once

#include <cmath>

namespace qm {

// Three single-precision numbers: a point or a direction.
struct TVector3f {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr TVector3f() = default;
  constexpr TVector3f(float aX, float aY, float aZ) : x(aX), y(aY), z(aZ) {}

  constexpr TVector3f operator+(const TVector3f& b) const { return {x + b.x, y + b.y, z + b.z}; }
  constexpr TVector3f operator-(const TVector3f& b) const { return {x - b.x, y - b.y, z - b.z}; }
  constexpr TVector3f operator-() const { return {-x, -y, -z}; }
  constexpr TVector3f operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr TVector3f& operator+=(const TVector3f& b) {
    x += b.x;
    y += b.y;
    z += b.z;
    return *this;
  }
  // Exact, component by component: results that differ by rounding compare unequal.
  constexpr bool operator==(const TVector3f&) const = default;
};

constexpr float Dot(const TVector3f& a, const TVector3f& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The order of the arguments matters: the x axis crossed with the y axis gives the z axis, and
// swapping them flips the sign.
constexpr TVector3f Cross(const TVector3f& a, const TVector3f& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Length(const TVector3f& a) {
  return std::sqrt(Dot(a, a));
}

// The vector scaled to length 1; a zero vector stays zero.
inline TVector3f Normalized(const TVector3f& a) {
  // For example, (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
  const float length = Length(a);
  return length > 0.0f ? a * (1.0f / length) : a;
}

}  // namespace qm
