/*
 * Assembles the mobile in a fixed order: build the parts, hand them to the mobile, place them,
 * then join them and hang them on threads. Part positions, thread ends and the bows' sizes are
 * separate numbers for one and the same rest pose, so moving a part means moving the thread ends
 * near it as well.
 */
#include "models/mobile_calvane.h"

#include <array>

#include "mobiles/mobile_ball.h"
#include "mobiles/mobile_bow.h"
#include "mobiles/mobile_data.h"
#include "scenegraph/custom_scene_object.h"

namespace qm::models {

using mobiles::TMobileBall;
using mobiles::TMobileBow;

TMobileCalvane::TMobileCalvane(const mobiles::TMobileData* aMobileData,
                               scenegraph::TGLScene* aGLScene,
                               scenegraph::TGLDummyCube* aMobileRoot)
    : TMobile(aMobileData, aGLScene, aMobileRoot) {
  const scenegraph::TGLMaterialLibrary* materials = &aMobileData->glMaterialsCalvane();

  // Nothing is added to the mobile until all parts exist. A mesh that fails to load raises here,
  // while these local arrays still own what has been built.
  std::array<std::unique_ptr<TCalvaneWing>, 4> wings;
  const TWingColor colors[] = {wcBlack, wcGrey, wcRed, wcYellow};
  for (size_t i = 0; i < wings.size(); ++i) {
    wings[i] = std::make_unique<TCalvaneWing>(this, colors[i]);
  }
  struct TBowSize {
    float width, height, mass;
  };
  constexpr TBowSize kBows[] = {
      {0.26f, 0.07f, 0.0002f},
      {0.3f, 0.085f, 0.0003f},
      {0.33f, 0.1f, 0.0004f},
      {0.345f, 0.11f, 0.0005f},
  };
  std::array<std::unique_ptr<TMobileBow>, 4> bows;
  for (size_t i = 0; i < bows.size(); ++i) {
    bows[i] = std::make_unique<TMobileBow>(this, kBows[i].width, kBows[i].height, kBows[i].mass,
                                           materials, "Bow");
  }
  auto ownedBall =
      std::make_unique<TMobileBall>(this, 0.015f, 0.006f, 1.0f / 3000.0f, materials, "Ball");

  // The unique pointers are moved from in the loops below, so placing and joining go through these
  // plain pointers instead.
  std::array<TCalvaneWing*, 4> wing{};
  std::array<TMobileBow*, 4> bow{};
  for (size_t i = 0; i < wings.size(); ++i) {
    wing[i] = AddPart(std::move(wings[i]));
  }
  for (size_t i = 0; i < bows.size(); ++i) {
    bow[i] = AddPart(std::move(bows[i]));
  }
  TMobileBall* ball = AddPart(std::move(ownedBall));

  bow[0]->SetPosition(TVector3f{-0.07f, -0.615f, 0});
  wing[0]->SetPosition(TVector3f{0.215f, -0.66f, 0});
  bow[1]->SetPosition(TVector3f{-0.125f, -0.715f, 0});
  wing[1]->SetPosition(TVector3f{0.2f, -0.76f, 0});
  bow[2]->SetPosition(TVector3f{-0.195f, -0.83f, 0});
  wing[2]->SetPosition(TVector3f{0.16f, -0.875f, 0});
  bow[3]->SetPosition(TVector3f{-0.28f, -0.958f, 0});
  ball->SetPosition(TVector3f{-0.29f, -0.968f, 0});
  wing[3]->SetPosition(TVector3f{0.09f, -1.003f, 0});

  // The parts stand in their final places before the first joint is made, so each joint ties them
  // in the pose set above.
  ConnectPartsFixed(bow[0], wing[0]);
  ConnectPartsFixed(bow[1], wing[1]);
  ConnectPartsFixed(bow[2], wing[2]);
  ConnectPartsFixed(bow[3], ball);
  ConnectPartsFixed(bow[3], wing[3]);

  // A null upper part hangs the thread from the fixed origin. The other three threads drop
  // straight down by 0.053, such as from -0.602 to -0.655.
  BindThread(nullptr, {0, 0, 0}, bow[0], {0, -0.56f, 0});
  BindThread(bow[0], {-0.055f, -0.602f, 0}, bow[1], {-0.055f, -0.655f, 0});
  BindThread(bow[1], {-0.11f, -0.701f, 0}, bow[2], {-0.11f, -0.754f, 0});
  BindThread(bow[2], {-0.18f, -0.814f, 0}, bow[3], {-0.18f, -0.867f, 0});
}

void TMobileCalvane::SetThreadMaterial(scenegraph::TGLCustomSceneObject* aSceneObject) {
  aSceneObject->Material.MaterialLibrary = &MobileData()->glMaterialsCalvane();
  aSceneObject->Material.LibMaterialName = "Thread";
}

}  // namespace qm::models
