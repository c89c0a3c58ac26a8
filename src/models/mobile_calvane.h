#pragma once

#include "mobiles/mobile.h"
#include "models/calvane_wing.h"

namespace qm::models {

// Four bows of growing size hang one below the other; each holds a wing at its far end and
// the next bow near its start, the lowest a ball instead.
class TMobileCalvane : public mobiles::TMobile {
 public:
  TMobileCalvane(const mobiles::TMobileData* aMobileData, scenegraph::TGLScene* aGLScene,
                 scenegraph::TGLDummyCube* aMobileRoot);

  void SetThreadMaterial(scenegraph::TGLCustomSceneObject* aSceneObject) override;
};

}  // namespace qm::models
