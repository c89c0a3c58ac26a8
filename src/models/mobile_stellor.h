#pragma once

#include "mobiles/mobile.h"

namespace qm::models {

// Five concentric flat rings, each hanging from the inner top edge of the one around it, and a
// ball in the middle hanging from the innermost ring.
class TMobileStellor : public mobiles::TMobile {
 public:
  TMobileStellor(const mobiles::TMobileData* aMobileData, scenegraph::TGLScene* aGLScene,
                 scenegraph::TGLDummyCube* aMobileRoot);

  void SetThreadMaterial(scenegraph::TGLCustomSceneObject* aSceneObject) override;
};

}  // namespace qm::models
