#pragma once

#include "mobiles/mobile.h"

namespace qm::models {

// Six levels, each a bow with a big ball at one end and a small ball at the other, hanging
// one below the other on a single line of threads.
class TMobilePellar : public mobiles::TMobile {
 public:
  static constexpr int kLevels = 6;

  TMobilePellar(const mobiles::TMobileData* aMobileData, scenegraph::TGLScene* aGLScene,
                scenegraph::TGLDummyCube* aMobileRoot);

  void SetThreadMaterial(scenegraph::TGLCustomSceneObject* aSceneObject) override;
};

}  // namespace qm::models
