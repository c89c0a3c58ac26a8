#pragma once

#include <memory>
#include <vector>

#include "designs/design_layout.h"
#include "designs/mobile_design.h"
#include "mobiles/mobile.h"
#include "mobiles/mobile_bow.h"
#include "scenegraph/pipe.h"

namespace qm::designs {

// A mobile built from a design: a bow part for every arm (a rod is a bow without rise), each
// on a thread of its own from the ceiling or the end of the arm above, at the hanging point
// that balances it; a shape at an end hangs from a ball joint at that end. Every thread is a
// TDesignThread, one straight body of the mobiles' thread's mass, so that a design of many
// arms steps at a fraction of the chains' cost; the top one hangs from a TDesignCeiling.
class TDesignedMobile : public mobiles::TMobile {
 public:
  TDesignedMobile(const TMobileDesign& aDesign, const mobiles::TMobileData* aMobileData,
                  scenegraph::TGLScene* aGLScene, scenegraph::TGLDummyCube* aMobileRoot);

  const TMobileDesign& Design() const { return fDesign; }
  const TDesignLayout& Layout() const { return fLayout; }
  // The arm of the design's index aIndex.
  mobiles::TMobileBow* Arm(int aIndex) const { return fArms.at(static_cast<size_t>(aIndex)); }
  // The part of the design's shape aIndex.
  mobiles::TMobilePart* Shape(int aIndex) const { return fShapes.at(static_cast<size_t>(aIndex)); }

  void SetThreadMaterial(scenegraph::TGLCustomSceneObject* aSceneObject) override;

 private:
  void Build(int aArm, mobiles::TMobilePart* aAbove);

  TMobileDesign fDesign;
  TDesignLayout fLayout;
  std::vector<mobiles::TMobileBow*> fArms;
  std::vector<mobiles::TMobilePart*> fShapes;
  // The hangers under the arms' pipes; they go before the arms they hang under.
  std::vector<std::unique_ptr<scenegraph::TGLPipe>> fHangers;
};

}  // namespace qm::designs
