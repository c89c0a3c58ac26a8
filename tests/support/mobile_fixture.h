#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mobiles/mobile.h"
#include "physics/ode.h"
#include "scenegraph/dummy_cube.h"
#include "scenegraph/material_library.h"
#include "scenegraph/scene.h"
#include "support/test_mobile_data.h"
#include "support/test_paths.h"

namespace qm::testing {

// A scene with a mobile root at (0, 2.4, 0) and an empty mobile under it, on the real
// physics library.
class MobileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { physics::LoadODELibrary(qm::testing::OdeLibraryPath()); }

  MobileTest() {
    scene.Objects().AddChild(&root);
    root.SetPosition({0.0f, 2.4f, 0.0f});
    mobile = std::make_unique<mobiles::TMobile>(&data, &scene, &root);
  }

  void WithoutGravity() { physics::dWorldSetGravity(mobile->ODEWorld(), 0, 0, 0); }

  TTestMobileData data;
  scenegraph::TGLScene scene;
  scenegraph::TGLDummyCube root;
  std::unique_ptr<mobiles::TMobile> mobile;
};

// How far the two bodies' views of a ball joint's anchor lie apart.
float JointSeparation(physics::TdJointID aJoint);
// The largest separation of the mobile's own joints and its threads' inner joints.
float MaxJointSeparation(const mobiles::TMobile& aMobile);
// Counts the bodies and joints that the world holds, as its exported description lists them.
int BodiesInWorld(physics::PdxWorld aWorld);
int JointsInWorld(physics::PdxWorld aWorld);

TVector3f ToVector(const physics::dReal* aValues);

}  // namespace qm::testing
