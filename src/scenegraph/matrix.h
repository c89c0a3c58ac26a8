#pragma once

#include "base/vector3f.h"

namespace qm::scenegraph {

// A 4x4 matrix that maps row vectors: v' = v * M. Rows 0 to 2 are the images of the x, y and
// z axes, row 3 the translation.
struct TMatrix4f {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static constexpr TMatrix4f Identity() { return {}; }

  TVector3f Row(int aRow) const { return {m[aRow][0], m[aRow][1], m[aRow][2]}; }
  void SetRow(int aRow, const TVector3f& aValue, float aW) {
    m[aRow][0] = aValue.x;
    m[aRow][1] = aValue.y;
    m[aRow][2] = aValue.z;
    m[aRow][3] = aW;
  }

  // The point (w = 1) and the direction (w = 0) mapped by the matrix.
  TVector3f TransformPoint(const TVector3f& p) const;
  TVector3f TransformVector(const TVector3f& v) const;

  bool operator==(const TMatrix4f&) const = default;
};

// a then b: v * (a * b) = (v * a) * b.
TMatrix4f operator*(const TMatrix4f& a, const TMatrix4f& b);

// The inverse of a matrix whose fourth column is (0, 0, 0, 1); a singular one gives identity.
TMatrix4f InvertAffine(const TMatrix4f& a);

// Rotation about an axis through the origin by an angle in radians, right-handed.
TMatrix4f RotationMatrix(const TVector3f& aAxis, float aAngle);

}  // namespace qm::scenegraph
