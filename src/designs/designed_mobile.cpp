/*
 * Builds the physics bodies and scene objects of a design from its computed layout. The
 * constructor first creates and places every arm and shape, then walks the tree from the top arm
 * to add the threads and joints. Arms and shapes are found again through two lists that share the
 * design's indices.
 */
#include "designs/designed_mobile.h"

#include <algorithm>

#include "designs/design_ceiling.h"
#include "designs/design_shape_part.h"
#include "designs/design_thread.h"
#include "mobiles/mobile_ball.h"
#include "scenegraph/custom_scene_object.h"

namespace qm::designs {

namespace {

constexpr float kArmRollDepth = 0.02f;

}  // namespace

TDesignedMobile::TDesignedMobile(const TMobileDesign& aDesign,
                                 const mobiles::TMobileData* aMobileData,
                                 scenegraph::TGLScene* aGLScene,
                                 scenegraph::TGLDummyCube* aMobileRoot)
    : TMobile(aMobileData, aGLScene, aMobileRoot),
      fDesign(aDesign),
      fLayout(LayOutDesign(aDesign)),
      fArms(aDesign.arms.size(), nullptr),
      fShapes(aDesign.shapes.size(), nullptr) {
  for (size_t i = 0; i < fDesign.arms.size(); ++i) {
    const TDesignArm& arm = fDesign.arms[i];
    mobiles::TMobileBow* bow = AddPart(std::make_unique<mobiles::TMobileBow>(
        this, arm.width, arm.rise, arm.mass, nullptr, std::string()));
    // What hangs from the ends acts on the line through them, so an arm's roll about its
    // length meets only its own inertia and the little lift of its hanging point. The bow's
    // thin box (and a rod's box of no height) would make that roll swing faster than the
    // 0.01 s step can follow, and it grows; a box 2 cm deep slows it well below.
    bow->SetBoxMass(arm.mass, arm.width, std::max(arm.rise, kArmRollDepth), kArmRollDepth);
    if (arm.kind == akRod) {
      bow->Pipe()->Radius = 0.001f;
    }
    SetDesignLook(bow->Pipe()->Material, arm.color, arm.finish);
    // Bodies must stand at their layout positions before Build joins them: a ball joint takes its
    // anchor relative to the bodies' present poses, and the lever used for sub-steps is measured
    // from them too.
    bow->SetPosition(fLayout.arms[i].origin);
    const TPlacedArm& placed = fLayout.arms[i];
    const float arch = ArmRiseAt(arm, placed.hangAt);
    // Where the thread's anchor lies above the wire, a short line bridges the gap: with the wire
    // at 0.015 and the lift at 0.02 it is 0.005 long. It is only drawn, with no body or joint of
    // its own.
    if (placed.lift > arch) {
      auto hanger = std::make_unique<scenegraph::TGLPipe>();
      hanger->Radius = 0.0006f;
      hanger->Slices = 5;
      hanger->AddNode({placed.hangAt, arch, 0.0f});
      hanger->AddNode({placed.hangAt, placed.lift, 0.0f});
      SetDesignLook(hanger->Material, arm.color, arm.finish);
      bow->Pipe()->AddChild(hanger.get());
      // Moving the pointer leaves the pipe at the same address, so the child added above stays
      // valid.
      fHangers.push_back(std::move(hanger));
    }
    fArms[i] = bow;
  }
  for (size_t i = 0; i < fDesign.shapes.size(); ++i) {
    const TDesignShape& shape = fDesign.shapes[i];
    mobiles::TMobilePart* part = nullptr;
    if (shape.kind == shBall) {
      auto* ball = AddPart(std::make_unique<mobiles::TMobileBall>(
          this, shape.size, shape.mass, shape.airResistance, nullptr, std::string()));
      SetDesignLook(ball->Sphere()->Material, shape.color, shape.finish);
      part = ball;
    } else {
      part = AddPart(std::make_unique<TDesignShapePart>(this, shape));
    }
    part->SetPosition(fLayout.shapes[i].centre);
    fShapes[i] = part;
  }
  // The top thread needs a real part above it, because ConnectPartsByBall dereferences both of its
  // parts.
  mobiles::TMobilePart* ceiling = AddPart(std::make_unique<TDesignCeiling>(this));
  Build(fDesign.top, ceiling);
}

// Hangs one arm and, by recursion, all below it. The arms must form a tree, as a cycle would never
// end. An arm with two shapes gets four ball joints: above to thread, thread to bow, and bow to
// each shape.
void TDesignedMobile::Build(int aArm, mobiles::TMobilePart* aAbove) {
  const TDesignArm& arm = fDesign.arms[static_cast<size_t>(aArm)];
  const TPlacedArm& placed = fLayout.arms[static_cast<size_t>(aArm)];
  mobiles::TMobileBow* bow = fArms[static_cast<size_t>(aArm)];
  // Added before it is joined, since the joint's lever is noted only for bodies already in the
  // mobile's list. The thread places itself midway between its two points.
  auto* thread = AddPart(std::make_unique<TDesignThread>(this, placed.threadTop, placed.anchor));
  ConnectPartsByBall(aAbove, thread, placed.threadTop);
  ConnectPartsByBall(thread, bow, placed.anchor);
  for (const TDesignEnd& end : {arm.left, arm.right}) {
    if (end.isArm) {
      Build(end.index, bow);
    } else {
      const size_t index = static_cast<size_t>(end.index);
      ConnectPartsByBall(bow, fShapes[index], fLayout.shapes[index].joint);
    }
  }
}

// Called from each thread's constructor while this mobile's own constructor body runs; the base is
// complete by then, so this override is the one that answers.
void TDesignedMobile::SetThreadMaterial(scenegraph::TGLCustomSceneObject* aSceneObject) {
  aSceneObject->Material.FrontProperties.Diffuse = {0.08f, 0.08f, 0.08f, 1.0f};
  aSceneObject->Material.FrontProperties.Ambient = {0.05f, 0.05f, 0.05f, 1.0f};
}

}  // namespace qm::designs
