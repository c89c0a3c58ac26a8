#include "scenegraph/free_form.h"

#include <algorithm>

namespace qm::scenegraph {

void TGLFreeForm::GetExtents(TVector3f& aMin, TVector3f& aMax) const {
  if (Vertices.empty()) {
    aMin = aMax = {};
    return;
  }
  aMin = aMax = Vertices.front();
  for (const TVector3f& v : Vertices) {
    aMin = {std::min(aMin.x, v.x), std::min(aMin.y, v.y), std::min(aMin.z, v.z)};
    aMax = {std::max(aMax.x, v.x), std::max(aMax.y, v.y), std::max(aMax.z, v.z)};
  }
}

}  // namespace qm::scenegraph
