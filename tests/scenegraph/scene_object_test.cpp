/*
 * Checks the scene tree's coordinate maths and its links between parents and children. Positions,
 * angles, scales or a whole matrix are set on an object, and its axes and absolute coordinates are
 * then compared with values worked out by hand. Results that pass through rotations are compared
 * within a tolerance, because sines and cosines leave rounding errors. The tree refers to objects
 * owned by the tests, so destroying one must unlink it from its relatives.
 */
#include "scenegraph/scene_object.h"

#include <gtest/gtest.h>

#include <memory>

#include "scenegraph/cone.h"
#include "scenegraph/dummy_cube.h"
#include "scenegraph/sphere.h"

namespace qm::scenegraph {
namespace {

void ExpectNear(const TVector3f& a, const TVector3f& b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(SceneObject, LocalAndAbsoluteCoordinatesGoThroughEveryParent) {
  TGLDummyCube root;
  root.SetPosition({0, 2.4f, 0});
  root.SetScale({2, 2, 2});
  TGLDummyCube middle;
  root.AddChild(&middle);
  middle.SetTurnAngle(90);  // local z now points along +x
  middle.SetPosition({1, 0, 0});
  TGLSphere sphere;
  middle.AddChild(&sphere);
  sphere.SetPosition({0, 0, 0.5f});

  ExpectNear(middle.Direction(), {1, 0, 0});
  // From the inside out: the sphere's z of 0.5 becomes x under the quarter turn, middle adds 1,
  // and the root doubles 1.5 to 3. The root's own height of 2.4 is not scaled.
  ExpectNear(sphere.AbsolutePosition(), {(1 + 0.5f) * 2, 2.4f, 0});
  const TVector3f p{0.1f, -0.2f, 0.3f};
  ExpectNear(sphere.AbsoluteToLocal(sphere.LocalToAbsolute(p)), p);
}

TEST(SceneObject, AnglesTurnTheAxesRightHanded) {
  struct Case {
    void (TGLBaseSceneObject::*set)(float);
    TVector3f direction;
    TVector3f up;
  };
  const Case cases[] = {
      {&TGLBaseSceneObject::SetTurnAngle, {1, 0, 0}, {0, 1, 0}},
      {&TGLBaseSceneObject::SetPitchAngle, {0, -1, 0}, {0, 0, 1}},
      {&TGLBaseSceneObject::SetRollAngle, {0, 0, 1}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    TGLDummyCube object;
    (object.*c.set)(45);
    (object.*c.set)(90);  // the angle is absolute: this turns by a further 45 degrees
    ExpectNear(object.Direction(), c.direction);
    ExpectNear(object.Up(), c.up);
    // Right is up cross direction, in that order. For the turn, (0, 1, 0) x (1, 0, 0) = (0, 0,
    // -1).
    ExpectNear(object.Right(), Cross(c.up, c.direction));
  }
}

TEST(SceneObject, UpsideDownTurnsAConeOver) {
  TGLCone cone;
  cone.Height = 0.2f;
  cone.SetUp({0, -1, 0});
  ExpectNear(cone.LocalToAbsolute({0, cone.Height / 2, 0}), {0, -0.1f, 0});
  // The direction stays on +z, so right has to flip to -x: the cone makes a half turn about z and
  // is not mirrored.
  ExpectNear(cone.Direction(), {0, 0, 1});
  ExpectNear(cone.Right(), {-1, 0, 0});
}

TEST(SceneObject, ASetMatrixIsKeptAsGivenAndReadBack) {
  TGLDummyCube object;
  TMatrix4f m = RotationMatrix({1, 2, 3}, 0.7f);
  // Row 1 holds the up axis, so doubling it gives a y scale of 2 and leaves the other axes at unit
  // length. That is why Up is compared with the normalized row and Direction with the row itself.
  for (int j = 0; j < 3; ++j) {
    m.m[1][j] *= 2.0f;
  }
  m.SetRow(3, {4, 5, 6}, 1);
  object.SetMatrix(m);
  EXPECT_EQ(object.Matrix(), m);
  ExpectNear(object.Position(), {4, 5, 6});
  ExpectNear(object.Scale(), {1, 2, 1});
  ExpectNear(object.Up(), Normalized(m.Row(1)));
  ExpectNear(object.Direction(), m.Row(2));
}

TEST(SceneObject, FreeingAnObjectTakesItOutOfTheTree) {
  auto parent = std::make_unique<TGLDummyCube>();
  auto first = std::make_unique<TGLSphere>();
  auto second = std::make_unique<TGLSphere>();
  parent->AddChild(first.get());
  parent->AddChild(second.get());
  EXPECT_EQ(parent->Count(), 2);

  first.reset();
  ASSERT_EQ(parent->Count(), 1);
  EXPECT_EQ(parent->Children(0), second.get());
  // The surviving child must lose its parent pointer here, as its own destructor runs later.
  parent.reset();
  EXPECT_EQ(second->Parent(), nullptr);
}

}  // namespace
}  // namespace qm::scenegraph
