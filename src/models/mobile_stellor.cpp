/*
 * Nests five rings and a ball around one centre and links them from the outside in. Two parallel
 * arrays hold each part and its radius, with the ball in the last slot, so that one loop can hang
 * rings and ball alike.
 */
#include "models/mobile_stellor.h"

#include <array>

#include "mobiles/mobile_ball.h"
#include "mobiles/mobile_data.h"
#include "models/stellor_circle.h"
#include "scenegraph/custom_scene_object.h"

namespace qm::models {

TMobileStellor::TMobileStellor(const mobiles::TMobileData* aMobileData,
                               scenegraph::TGLScene* aGLScene,
                               scenegraph::TGLDummyCube* aMobileRoot)
    : TMobile(aMobileData, aGLScene, aMobileRoot) {
  struct TRing {
    float radius;
    float mass;
  };
  constexpr std::array<TRing, 5> kRings = {
      {{0.11875f, 0.005f}, {0.096f, 0.004f}, {0.074f, 0.003f}, {0.054f, 0.002f}, {0.037f, 0.001f}}};
  constexpr float kBallRadius = 0.015f;

  std::array<mobiles::TMobilePart*, kRings.size() + 1> parts{};
  std::array<float, kRings.size() + 1> radii{};
  for (size_t i = 0; i < kRings.size(); ++i) {
    parts[i] = AddPart(std::make_unique<TStellorCircle>(this, kRings[i].radius, kRings[i].mass));
    radii[i] = kRings[i].radius;
  }
  parts.back() = AddPart(std::make_unique<mobiles::TMobileBall>(
      this, kBallRadius, 0.006f, 0.0001f, &aMobileData->glMaterialsStellor(), "Ball"));
  radii.back() = kBallRadius;
  for (mobiles::TMobilePart* part : parts) {
    // The shared centre makes the rings concentric, and it has to be set before the thread loop
    // reads it back.
    part->SetPosition(TVector3f{0, -0.8f, 0});
  }
  // Each thread ends at the top of the part it carries; the next starts 0.006 below, at the
  // inner edge of that ring's band.
  mobiles::TMobilePart* above = nullptr;
  TVector3f from{0, 0, 0};
  for (size_t i = 0; i < parts.size(); ++i) {
    // The first ring's top is at -0.8 + 0.11875 = -0.68125. The next thread starts at -0.68725 and
    // ends on the second ring at -0.704.
    const TVector3f to = parts[i]->GetPosition() + TVector3f{0, radii[i], 0};
    BindThread(above, from, parts[i], to);
    above = parts[i];
    // The 0.006 is the band width that TStellorCircle takes off its outer radius; change both
    // together.
    from = to - TVector3f{0, 0.006f, 0};
  }
}

void TMobileStellor::SetThreadMaterial(scenegraph::TGLCustomSceneObject* aSceneObject) {
  aSceneObject->Material.MaterialLibrary = &MobileData()->glMaterialsStellor();
  aSceneObject->Material.LibMaterialName = "Thread";
}

}  // namespace qm::models
