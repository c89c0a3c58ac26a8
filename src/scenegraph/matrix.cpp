/*
 * Maps points and directions by 4x4 matrices in the row-vector convention, and builds products,
 * inverses and rotations. Only the product reads the fourth column; the point and vector maps and
 * the inverse take it to be (0, 0, 0, 1), and new matrices start with it because they begin as
 * identity.
 */
#include "scenegraph/matrix.h"

#include <cmath>

namespace qm::scenegraph {

TVector3f TMatrix4f::TransformPoint(const TVector3f& p) const {
  return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
          p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
          p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
}

TVector3f TMatrix4f::TransformVector(const TVector3f& v) const {
  return {v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0],
          v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
          v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2]};
}

TMatrix4f operator*(const TMatrix4f& a, const TMatrix4f& b) {
  TMatrix4f r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                  a.m[i][3] * b.m[3][j];
    }
  }
  return r;
}

TMatrix4f InvertAffine(const TMatrix4f& a) {
  // Inverse of the upper 3x3 by cofactors, then the translation.
  const float(&m)[4][4] = a.m;
  // The cofactors of the first row serve twice: they give the determinant and, divided by it, the
  // first column of the inverse.
  const float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  const float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  const float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  const float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  // Guards the division below. The comparison is exact, so a matrix with a tiny determinant is
  // still inverted.
  if (det == 0.0f) {
    return TMatrix4f::Identity();
  }
  const float inv = 1.0f / det;
  TMatrix4f r;
  r.m[0][0] = c00 * inv;
  r.m[1][0] = c01 * inv;
  r.m[2][0] = c02 * inv;
  r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
  r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
  r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
  r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
  r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
  r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
  // From q = p * A + t follows p = q * inverse(A) - t * inverse(A), so the 3x3 part must be
  // finished first. A scale of 2 with a translation of 5 along x gives 0.5 and -2.5.
  for (int j = 0; j < 3; ++j) {
    r.m[3][j] = -(m[3][0] * r.m[0][j] + m[3][1] * r.m[1][j] + m[3][2] * r.m[2][j]);
  }
  return r;
}

TMatrix4f RotationMatrix(const TVector3f& aAxis, float aAngle) {
  // The terms below describe a pure rotation only for an axis of length 1.
  const TVector3f n = Normalized(aAxis);
  const float c = std::cos(aAngle);
  const float s = std::sin(aAngle);
  const float t = 1.0f - c;
  TMatrix4f r;
  // Row vectors: row i is the image of axis i.
  r.m[0][0] = t * n.x * n.x + c;
  // A quarter turn about z has c = 0, s = 1 and t = 1, which makes row 0 (0, 1, 0): the x axis
  // turns onto y.
  r.m[0][1] = t * n.x * n.y + s * n.z;
  r.m[0][2] = t * n.x * n.z - s * n.y;
  r.m[1][0] = t * n.x * n.y - s * n.z;
  r.m[1][1] = t * n.y * n.y + c;
  r.m[1][2] = t * n.y * n.z + s * n.x;
  r.m[2][0] = t * n.x * n.z + s * n.y;
  r.m[2][1] = t * n.y * n.z - s * n.x;
  r.m[2][2] = t * n.z * n.z + c;
  return r;
}

}  // namespace qm::scenegraph
