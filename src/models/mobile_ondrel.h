#pragma once

#include <array>

#include "mobiles/mobile.h"
#include "models/ondrel_chain.h"
#include "models/ondrel_wing.h"

namespace qm::models {

// Eight long, thin wings of eight shapes, each hanging from the -x end of the one above it,
// the first from a single thread. A small upright chain of rings is drawn at each link, and an
// invisible weight on each of the upper seven wings sets its balance.
class TMobileOndrel : public mobiles::TMobile {
 public:
  static constexpr int kWings = 8;
  static constexpr int kChains = 7;

  TMobileOndrel(const mobiles::TMobileData* aMobileData, scenegraph::TGLScene* aGLScene,
                scenegraph::TGLDummyCube* aMobileRoot);

  TOndrelWing* Wing(int aIndex) const { return fWings.at(static_cast<size_t>(aIndex)); }
  TOndrelChain* Chain(int aIndex) const { return fChains.at(static_cast<size_t>(aIndex)); }

  void SetThreadMaterial(scenegraph::TGLCustomSceneObject* aSceneObject) override;
  // Then hangs each chain from the start of its wing's mesh, upright.
  void UpdateGeometries() override;

 private:
  std::array<TOndrelChain*, kChains> fChains{};
  std::array<TOndrelWing*, kWings> fWings{};
};

}  // namespace qm::models
