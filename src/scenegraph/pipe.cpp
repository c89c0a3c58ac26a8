#include "scenegraph/pipe.h"

#include <algorithm>

namespace qm::scenegraph {

void TGLPipe::CentreLine(std::vector<TVector3f>& aPoints) const {
  const int n = NodeCount();
  if (SplineMode == TLineSplineMode::lsmLines || n < 3 || Division < 1) {
    aPoints.assign(fNodes.begin(), fNodes.end());
    return;
  }
  // Natural cubic spline through the nodes, parameter = node index: solve the tridiagonal
  // system for the second derivatives M (M_0 = M_(n-1) = 0) of each coordinate at once.
  auto& m = fSecondDerivatives;
  auto& c = fScratch;  // the forward sweep's modified upper diagonal, in x
  m.assign(static_cast<size_t>(n), TVector3f{});
  c.assign(static_cast<size_t>(n), TVector3f{});
  for (int i = 1; i < n - 1; ++i) {
    const TVector3f rhs = (fNodes[i + 1] - fNodes[i] * 2.0f + fNodes[i - 1]) * 6.0f;
    const float denominator = 4.0f - c[i - 1].x;
    c[i].x = 1.0f / denominator;
    m[i] = (rhs - m[i - 1]) * (1.0f / denominator);
  }
  for (int i = n - 3; i >= 1; --i) {
    m[i] = m[i] - m[i + 1] * c[i].x;
  }
  const int division = Division;
  aPoints.resize(static_cast<size_t>((n - 1) * division + 1));
  size_t k = 0;
  for (int i = 0; i < n - 1; ++i) {
    const TVector3f& p0 = fNodes[i];
    const TVector3f& p1 = fNodes[i + 1];
    for (int d = 0; d < division; ++d) {
      const float t = static_cast<float>(d) / static_cast<float>(division);
      const float u = 1.0f - t;
      aPoints[k++] =
          p0 * u + p1 * t + (m[i] * (u * u * u - u) + m[i + 1] * (t * t * t - t)) * (1.0f / 6.0f);
    }
  }
  aPoints[k] = fNodes[n - 1];
}

}  // namespace qm::scenegraph
