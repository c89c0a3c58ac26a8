/*
 * Builds a staircase of eight wings by walking one running point downwards, and puts the chains
 * back in place at each geometry update. Wings and weights are joined bodies; the chains are
 * drawing alone, so they take their places from the wings.
 */
#include "models/mobile_ondrel.h"

#include "mobiles/mobile_data.h"
#include "mobiles/mobile_weight.h"
#include "scenegraph/custom_scene_object.h"
#include "scenegraph/dummy_cube.h"

namespace qm::models {

using mobiles::TMobileWeight;

TMobileOndrel::TMobileOndrel(const mobiles::TMobileData* aMobileData,
                             scenegraph::TGLScene* aGLScene, scenegraph::TGLDummyCube* aMobileRoot)
    : TMobile(aMobileData, aGLScene, aMobileRoot) {
  for (int i = 0; i < kWings; ++i) {
    // The loop index is also the wing's form, so kWings has to match the number of TWingForm
    // values.
    fWings[i] = AddPart(std::make_unique<TOndrelWing>(this, static_cast<TWingForm>(i)));
  }
  std::array<TMobileWeight*, kChains> weights{};
  for (int i = 0; i < kChains; ++i) {
    weights[i] = AddPart(std::make_unique<TMobileWeight>(this, 0.001f, 0.001f));
  }
  for (int i = 0; i < kChains; ++i) {
    fChains[i] = AddPart(std::make_unique<TOndrelChain>(this));
  }

  // From the top down, with a running point that moves to each wing's start and below it.
  constexpr float kDX[kWings] = {-0.12f, -0.1f, -0.08f, -0.056f, -0.046f, -0.06f, -0.05f, -0.053f};
  constexpr float kDY[kWings] = {-0.038f, -0.036f, -0.036f, -0.026f,
                                 -0.022f, -0.024f, -0.02f,  -0.014f};
  constexpr float kWeightAt[kChains] = {0.65f, 0.55f, 0.4f, 0.23f, 0.15f, 0.19f, 0.07f};
  float px = 0.0f;
  float py = -0.68f;
  for (int i = 0; i < kWings; ++i) {
    // For the first wing x is -0.12 and y is -0.718; with L = 0.483 its body's origin lands at x =
    // 0.1215, half a length right of its start.
    const float L = fWings[i]->Form().L;
    const float x = px + kDX[i];
    const float y = py + kDY[i];
    fWings[i]->SetPosition(TVector3f{x + L / 2, y, 0});
    if (i < kChains) {
      weights[i]->SetPosition(TVector3f{x + kWeightAt[i], y, 0});
      ConnectPartsFixed(fWings[i], weights[i]);
    }
    if (i > 0) {
      // The joint lies halfway down the 0.011 drop: the second wing's is at (-0.12, -0.7235),
      // below the first wing's start.
      ConnectPartsByBall(fWings[i], fWings[i - 1], {px, py + 0.0055f, 0});
    }
    px = x;
    py = y - 0.011f;
  }

  BindThread(nullptr, {0, 0, 0}, fWings[0], {0, -0.68f, 0});
}

void TMobileOndrel::SetThreadMaterial(scenegraph::TGLCustomSceneObject* aSceneObject) {
  aSceneObject->Material.MaterialLibrary = &MobileData()->glMaterialsOndrel();
  aSceneObject->Material.LibMaterialName = "Thread";
}

void TMobileOndrel::UpdateGeometries() {
  // The wings come first, since the chains' places are read from them below.
  TMobile::UpdateGeometries();
  for (int i = 0; i < kChains; ++i) {
    // The start point goes through scene coordinates, so it follows the wing's turn before it is
    // expressed in the root's.
    const TVector3f start{-fWings[i]->Form().L / 2, -0.002f, 0};
    const TVector3f inScene = fWings[i]->DummyCube()->LocalToAbsolute(start);
    fChains[i]->SetPosition(MobileRoot()->AbsoluteToLocal(inScene));
  }
}

}  // namespace qm::models
