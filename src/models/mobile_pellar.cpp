/*
 * Builds six equal levels and strings them on one vertical line. The parts are made first, then
 * placed, then joined, and the threads come last, each starting at the point where the one before
 * it ended. Level heights and thread ends are kept in two places, a formula and a table, which
 * have to agree.
 */
#include "models/mobile_pellar.h"

#include <array>

#include "mobiles/mobile_ball.h"
#include "mobiles/mobile_bow.h"
#include "mobiles/mobile_data.h"
#include "scenegraph/custom_scene_object.h"

namespace qm::models {

using mobiles::TMobileBall;
using mobiles::TMobileBow;

TMobilePellar::TMobilePellar(const mobiles::TMobileData* aMobileData,
                             scenegraph::TGLScene* aGLScene, scenegraph::TGLDummyCube* aMobileRoot)
    : TMobile(aMobileData, aGLScene, aMobileRoot) {
  const scenegraph::TGLMaterialLibrary* materials = &aMobileData->glMaterialsPellar();
  std::array<TMobileBow*, kLevels> bows{};
  std::array<TMobileBall*, kLevels> bigBalls{};
  std::array<TMobileBall*, kLevels> smallBalls{};
  for (int i = 0; i < kLevels; ++i) {
    // The bow's width of 0.44 spans the two balls placed below: the small one at -0.39, the big
    // one at -0.39 + 0.44 = 0.05.
    bows[i] = AddPart(std::make_unique<TMobileBow>(this, 0.44f, 0.015f, 0.0002f, materials, "Bow"));
    bigBalls[i] =
        AddPart(std::make_unique<TMobileBall>(this, 0.015f, 0.003f, 0.001f, materials, "BigBall"));
    smallBalls[i] = AddPart(std::make_unique<TMobileBall>(this, 0.0035f, 1.0f / 5400.0f, 0.0001f,
                                                          materials, "SmallBall"));
  }
  for (int i = 0; i < kLevels; ++i) {
    // Level 0 lies at -0.67 and level 5 at -0.92; their table entries in kHeldAt are -0.665 and
    // -0.915.
    const float y = -0.67f - 0.05f * static_cast<float>(i);
    bows[i]->SetPosition(TVector3f{-0.39f, y, 0});
    smallBalls[i]->SetPosition(TVector3f{-0.39f, y, 0});
    bigBalls[i]->SetPosition(TVector3f{0.05f, y, 0});
  }
  for (int i = 0; i < kLevels; ++i) {
    ConnectPartsFixed(bows[i], smallBalls[i]);
    ConnectPartsFixed(bows[i], bigBalls[i]);
  }
  // Every anchor lies on the line x = 0, z = 0, 0.005 above the level it touches; each
  // thread starts where the level above is held.
  constexpr std::array<float, kLevels> kHeldAt = {-0.665f, -0.715f, -0.765f,
                                                  -0.815f, -0.865f, -0.915f};
  TVector3f from{0, 0, 0};
  for (int i = 0; i < kLevels; ++i) {
    const TVector3f to{0, kHeldAt[i], 0};
    // The first thread hangs from the fixed origin and is 0.665 long; the other five join
    // neighbouring bows and are 0.05 long.
    BindThread(i == 0 ? nullptr : bows[i - 1], from, bows[i], to);
    from = to;
  }
}

void TMobilePellar::SetThreadMaterial(scenegraph::TGLCustomSceneObject* aSceneObject) {
  aSceneObject->Material.MaterialLibrary = &MobileData()->glMaterialsPellar();
  aSceneObject->Material.LibMaterialName = "Thread";
}

}  // namespace qm::models
