#pragma once

#include <vector>

#include "base/vector3f.h"
#include "scenegraph/custom_scene_object.h"

namespace qm::scenegraph {

enum class TLineSplineMode { lsmLines, lsmCubicSpline };

// A tube of Radius through its nodes, given in the object's frame. With lsmCubicSpline the
// tube follows a natural cubic spline through the nodes, each span drawn in Division pieces;
// with lsmLines it runs straight from node to node. Slices is the number of sides around it.
class TGLPipe : public TGLCustomSceneObject {
 public:
  float Radius = 1.0f;
  int Slices = 16;
  int Division = 10;
  TLineSplineMode SplineMode = TLineSplineMode::lsmLines;

  int NodeCount() const { return static_cast<int>(fNodes.size()); }
  const TVector3f& Node(int aIndex) const { return fNodes.at(static_cast<size_t>(aIndex)); }
  void AddNode(const TVector3f& aPosition) { fNodes.push_back(aPosition); }
  void SetNode(int aIndex, const TVector3f& aPosition) {
    fNodes.at(static_cast<size_t>(aIndex)) = aPosition;
  }
  const std::vector<TVector3f>& Nodes() const { return fNodes; }

  // The points of the tube's centre line into aPoints (resized; its capacity is reused, so a
  // caller that keeps the vector allocates only the first time).
  void CentreLine(std::vector<TVector3f>& aPoints) const;

 private:
  std::vector<TVector3f> fNodes;
  mutable std::vector<TVector3f> fSecondDerivatives;  // scratch of the spline, reused
  mutable std::vector<TVector3f> fScratch;
};

}  // namespace qm::scenegraph
