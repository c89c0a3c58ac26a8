/*
 * Draws small scenes with TGLRenderer and judges it by the pixels it leaves and by its counts of
 * meshes and textures. A test adds objects to the fixture's scene, which links them by pointer
 * while fOwned keeps them alive, then calls Draw and looks up scene points in the image with At.
 * Tests that run through a table of cases call fOwned.clear() first in each round, so every case
 * starts from an empty scene although scene, camera and renderer stay the same. Unlit materials
 * give exact colours to compare; lit ones are compared with bounds or a tolerance.
 */
#include "render/renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "platform/file_system.h"
#include "render/render_fixture.h"
#include "scenegraph/cone.h"
#include "scenegraph/disk.h"
#include "scenegraph/dummy_cube.h"
#include "scenegraph/free_form.h"
#include "scenegraph/light_source.h"
#include "scenegraph/material_library.h"
#include "scenegraph/pipe.h"
#include "scenegraph/sky_box.h"
#include "scenegraph/sphere.h"
#include "scenegraph/texture_image.h"
#include "scenegraph/torus.h"

namespace qm::render::testing {
namespace {

using namespace scenegraph;

constexpr TColorVector kRed{1, 0, 0, 1};
constexpr TColorVector kGreen{0, 1, 0, 1};
constexpr TColorVector kBlue{0, 0, 1, 1};
constexpr TPixel kRedPixel{255, 0, 0, 255};
constexpr TPixel kGreenPixel{0, 255, 0, 255};
constexpr TPixel kBluePixel{0, 0, 255, 255};

// Draws in aColour exactly, whatever the lights.
void MakeUnlit(TGLMaterial& aMaterial, TColorVector aColour) {
  // The flag is added to the options already set. Only the front properties get the colour, and
  // the culling test expects a disk seen from behind to show it too.
  aMaterial.MaterialOptions |= moNoLighting;
  aMaterial.FrontProperties.Diffuse = aColour;
}

bool Near(const TPixel& a, const TPixel& b, int aTolerance) {
  // Alpha is left out, so a test that cares about it has to check it separately.
  return std::abs(a.r - b.r) <= aTolerance && std::abs(a.g - b.g) <= aTolerance &&
         std::abs(a.b - b.b) <= aTolerance;
}

// A unit square in x-y facing +z, as two triangles.
void MakeSquare(TGLFreeForm& aFreeForm) {
  // The corners lie at -1 and 1, so a scale gives half a side: 0.4 makes the square 0.8 wide. Both
  // triangles run counter-clockwise seen from +z, which makes that side the front for culling.
  aFreeForm.Vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  aFreeForm.Normals.assign(4, TVector3f{0, 0, 1});
  aFreeForm.Indices = {0, 1, 2, 0, 2, 3};
}

// Add and AddLight are public because the functions in the case tables are not members and call
// them on the test they are handed.
class RendererTest : public RenderTest {
 public:
  // Adds an object of the test's own under aParent.
  template <class T>
  T& Add(TGLBaseSceneObject& aParent) {
    // The parent gets a plain pointer and fOwned the ownership, so the object lives until fOwned
    // drops it. The reference stays valid when fOwned grows, since it refers to the object and not
    // to the vector's slot.
    auto object = std::make_unique<T>();
    T& result = *object;
    aParent.AddChild(object.get());
    fOwned.push_back(std::move(object));
    return result;
  }
  template <class T>
  T& Add() {
    return Add<T>(fScene.Objects());
  }

  TGLLightSource& AddLight(const TVector3f& aPosition) {
    TGLLightSource& light = Add<TGLLightSource>();
    light.SetPosition(aPosition);
    return light;
  }

 protected:
  // Kept in the order of adding, which tests use to reach the first object. As a member of the
  // derived class it is destroyed before the fixture's scene, so the objects go while the scene
  // still exists.
  std::vector<std::unique_ptr<TGLBaseSceneObject>> fOwned;
};

TEST_F(RendererTest, ALitSphereIsBrightWhereTheLightFacesItAndTheBackgroundElsewhere) {
  TGLSphere& sphere = Add<TGLSphere>();
  sphere.Radius = 0.7f;
  sphere.Slices = 32;
  sphere.Stacks = 32;
  AddLight({6, 6, 6});
  const TImage image = Draw();
  Keep(image, "render_lit_sphere");

  // The light lies along (1, 1, 1), so this point's normal faces it squarely: 0.8 x 255 plus about
  // 10 of ambient light gives 214 per channel, above the 190 asked for.
  const TPixel lit = At(image, Normalized({1, 1, 1}) * 0.7f);
  // This normal points away from the light but still slightly toward the camera, so the point is
  // visible and gets ambient light alone.
  const TPixel shaded = At(image, Normalized({-1, -1, 0.4f}) * 0.7f);
  // Diffuse 0.8 of a white light straight on, and the ambient light only on the far side.
  EXPECT_GT(Brightness(lit), 3 * 190) << ::testing::PrintToString(lit);
  EXPECT_LT(Brightness(shaded), 3 * 30) << ::testing::PrintToString(shaded);
  EXPECT_FALSE(shaded == kBackgroundPixel);
  // Both points lie about 1.22 from the centre, well outside the radius of 0.7.
  EXPECT_EQ(At(image, {1.0f, -0.7f, 0}), kBackgroundPixel);
  EXPECT_EQ(At(image, {-1.0f, 0.7f, 0}), kBackgroundPixel);
  EXPECT_TRUE(CornersAreBackground(image));
}

// One object of each kind, placed off the centre; points in its own frame that it covers and
// that it leaves free.
struct KindCase {
  std::string name;
  // The table is built before any test runs, so a case holds a function that makes its object in
  // the test it is given, not the object itself.
  std::function<TGLBaseSceneObject&(RendererTest&)> make;
  std::vector<TVector3f> covered;
  std::vector<TVector3f> free;
};

// Without this, GoogleTest would print the parameter as raw bytes.
void PrintTo(const KindCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

class RendererKindTest : public RendererTest, public ::testing::WithParamInterface<KindCase> {};

// Covered and free points lie close to either side of an edge, so a wrong size or proportion shows
// and not just a missing object. The torus, for example, spans radii 0.3 - 0.08 = 0.22 to 0.38:
// 0.3 is covered, while its hole at 0 and the point at 0.45 are free.
const KindCase kKinds[] = {
    {"Sphere",
     [](RendererTest& t) -> TGLBaseSceneObject& {
       auto& sphere = t.Add<TGLSphere>();
       sphere.Radius = 0.4f;
       return sphere;
     },
     {{0, 0, 0}, {0.3f, 0, 0}, {0, -0.3f, 0}},
     {{0.5f, 0, 0}, {0, 0.5f, 0}}},
    {"Pipe",
     [](RendererTest& t) -> TGLBaseSceneObject& {
       auto& pipe = t.Add<TGLPipe>();
       pipe.Radius = 0.06f;
       pipe.Slices = 8;
       // The two legs meet in a peak. The point (-0.2, 0, 0) is the middle of the left leg, and
       // (0, -0.2, 0) lies between the legs, so it would be covered if the nodes were joined into
       // a filled shape.
       pipe.AddNode({-0.4f, -0.3f, 0});
       pipe.AddNode({0, 0.3f, 0});
       pipe.AddNode({0.4f, -0.3f, 0});
       return pipe;
     },
     {{-0.2f, 0, 0}, {0.2f, 0, 0}, {0, 0.28f, 0}},
     {{0, -0.2f, 0}, {0, 0.45f, 0}}},
    {"Disk",
     [](RendererTest& t) -> TGLBaseSceneObject& {
       auto& disk = t.Add<TGLDisk>();
       disk.InnerRadius = 0.15f;
       disk.OuterRadius = 0.45f;
       disk.Slices = 32;
       return disk;
     },
     {{0.3f, 0, 0}, {0, -0.3f, 0}, {-0.21f, 0.21f, 0}},
     {{0, 0, 0}, {0.55f, 0, 0}}},
    {"Torus",
     [](RendererTest& t) -> TGLBaseSceneObject& {
       auto& torus = t.Add<TGLTorus>();
       torus.MajorRadius = 0.3f;
       torus.MinorRadius = 0.08f;
       torus.Rings = 32;
       torus.Sides = 12;
       return torus;
     },
     {{0.3f, 0, 0}, {0, -0.3f, 0}, {-0.21f, 0.21f, 0}},
     {{0, 0, 0}, {0.45f, 0, 0}}},
    {"Cone",
     [](RendererTest& t) -> TGLBaseSceneObject& {
       auto& cone = t.Add<TGLCone>();
       // Centred on its origin, the cone reaches from y = -0.4 to 0.4. At -0.36 its radius is 0.35
       // x 0.76 / 0.8 = 0.33, which covers 0.28; at 0.3 it is 0.04, so a point 0.3 to the side is
       // free there.
       cone.BottomRadius = 0.35f;
       cone.Height = 0.8f;
       return cone;
     },
     // Wide at the bottom, pointed at the top.
     {{0, 0, 0}, {0.28f, -0.36f, 0}, {0, 0.3f, 0}},
     {{0.3f, 0.3f, 0}, {0, 0.5f, 0}}},
    {"FreeForm",
     [](RendererTest& t) -> TGLBaseSceneObject& {
       auto& freeForm = t.Add<TGLFreeForm>();
       MakeSquare(freeForm);
       // The case's points are given before scaling: 0.9 falls inside the square on both axes and
       // 1.6 outside, whatever the scale, because LocalToAbsolute applies it to them as well.
       freeForm.SetScale({0.4f, 0.25f, 1});
       return freeForm;
     },
     {{0, 0, 0}, {0.9f, 0.9f, 0}, {-0.9f, -0.9f, 0}},
     {{0, 1.6f, 0}, {1.6f, 0, 0}}},
};

TEST_P(RendererKindTest, DrawsTheObjectWhereTheCameraShowsIt) {
  TGLBaseSceneObject& object = GetParam().make(*this);
  // Off the centre in both directions, so a picture flipped or turned by half about the middle
  // would put the object at the opposite place, which is checked to be empty.
  const TVector3f place{0.5f, 0.3f, 0};
  object.SetPosition(place);
  AddLight({0, 0, 6});
  const TImage image = Draw();
  Keep(image, "render_kind_" + GetParam().name);

  for (const TVector3f& point : GetParam().covered) {
    // The points lie in the object's middle plane, so for solid shapes the pixel shows the surface
    // in front of the point. The brightness asked for, 180, is above the background's 120 as well
    // as the ambient light's share.
    const TPixel pixel = At(image, object.LocalToAbsolute(point));
    EXPECT_FALSE(pixel == kBackgroundPixel) << "at " << point.x << ", " << point.y;
    // Lit: well above the ambient light's 3 x 10.
    EXPECT_GT(Brightness(pixel), 3 * 60) << "lit at " << point.x << ", " << point.y;
  }
  for (const TVector3f& point : GetParam().free) {
    EXPECT_EQ(At(image, object.LocalToAbsolute(point)), kBackgroundPixel)
        << "at " << point.x << ", " << point.y;
  }
  // Nothing on the other side of the centre, nothing in the corners.
  EXPECT_EQ(At(image, -place), kBackgroundPixel);
  EXPECT_TRUE(CornersAreBackground(image));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RendererKindTest, ::testing::ValuesIn(kKinds),
                         [](const auto& aInfo) { return aInfo.param.name; });

TEST_F(RendererTest, VisibilityHidesAnObjectWithEverythingUnderIt) {
  struct Case {
    std::string name;
    bool sphereParent;
    bool parentVisible;
    bool childVisible;
    bool parentShown;
    bool childShown;
  };
  const Case cases[] = {
      {"a dummy cube shows its children", false, true, true, false, true},
      {"an invisible dummy cube hides its children", false, false, true, false, false},
      {"an invisible child alone", false, true, false, false, false},
      {"a visible sphere and its child", true, true, true, true, true},
      {"an invisible sphere hides its child", true, false, true, false, false},
      {"a sphere stays when its child goes", true, true, false, true, false},
  };
  for (const Case& c : cases) {
    fOwned.clear();
    TGLBaseSceneObject* parent = nullptr;
    if (c.sphereParent) {
      auto& sphere = Add<TGLSphere>();
      sphere.Radius = 0.2f;
      MakeUnlit(sphere.Material, kRed);
      parent = &sphere;
    } else {
      parent = &Add<TGLDummyCube>();
    }
    parent->SetPosition({-0.5f, 0, 0});
    parent->SetVisible(c.parentVisible);
    auto& child = Add<TGLSphere>(*parent);
    child.Radius = 0.2f;
    // The position is relative to the parent at x = -0.5, so the child appears at x = 0.5, clear
    // of a parent of radius 0.2.
    child.SetPosition({1, 0, 0});
    child.SetVisible(c.childVisible);
    MakeUnlit(child.Material, kGreen);

    const TImage image = Draw();
    EXPECT_EQ(At(image, {-0.5f, 0, 0}), c.parentShown ? kRedPixel : kBackgroundPixel) << c.name;
    EXPECT_EQ(At(image, {0.5f, 0, 0}), c.childShown ? kGreenPixel : kBackgroundPixel) << c.name;
    // Where neither is shown the whole frame is searched, so an object drawn in some other place
    // is noticed too.
    if (!c.parentShown && !c.childShown) {
      EXPECT_TRUE(AllBackground(image)) << c.name;
    }
  }
}

TEST_F(RendererTest, ChildrenAreDrawnInTheirParentsFrames) {
  auto& grandparent = Add<TGLDummyCube>();
  grandparent.SetPosition({0.2f, -0.1f, 0});
  grandparent.SetTurnAngle(30);
  auto& parent = Add<TGLDummyCube>(grandparent);
  parent.SetPosition({0.1f, 0.2f, 0});
  parent.SetRollAngle(90);
  parent.SetScale({0.5f, 0.5f, 0.5f});
  auto& child = Add<TGLSphere>(parent);
  child.Radius = 0.3f;
  child.SetPosition({1, 0, 0});
  MakeUnlit(child.Material, kGreen);

  const TImage image = Draw();
  const TVector3f centre = child.AbsolutePosition();
  // Rolled a quarter turn about z: the child hangs above its parent, not beside it.
  EXPECT_GT(centre.y, 0.5f);
  // The heights add up to -0.1 + 0.2 + 1 x 0.5 = 0.6, the child's offset being halved by its
  // parent's scale; a roll the other way would give -0.4. The pixel then has to agree with the
  // position the scene graph reports.
  EXPECT_EQ(At(image, centre), kGreenPixel);
  // Scaled by a half: radius 0.15 on the screen.
  EXPECT_EQ(At(image, centre + TVector3f{0.1f, 0, 0}), kGreenPixel);
  EXPECT_EQ(At(image, centre + TVector3f{0.2f, 0, 0}), kBackgroundPixel);
  // Here the child would appear if its parent's roll were left out.
  EXPECT_EQ(At(image, parent.AbsolutePosition() + TVector3f{0.5f, 0, 0}), kBackgroundPixel);
}

TEST_F(RendererTest, BackFacesAreCulledUnlessTheMaterialSaysNot) {
  struct Case {
    std::string name;
    TGLFaceCulling culling;
    bool fromBehind;
    bool mirrored;
    bool shown;
  };
  const Case cases[] = {
      {"default, from the front", TGLFaceCulling::fcBufferDefault, false, false, true},
      {"default, from behind", TGLFaceCulling::fcBufferDefault, true, false, false},
      {"cull, from behind", TGLFaceCulling::fcCull, true, false, false},
      {"no cull, from behind", TGLFaceCulling::fcNoCull, true, false, true},
      {"no cull, from the front", TGLFaceCulling::fcNoCull, false, false, true},
      {"default, mirrored, from the front", TGLFaceCulling::fcBufferDefault, false, true, true},
      {"default, mirrored, from behind", TGLFaceCulling::fcBufferDefault, true, true, false},
  };
  for (const Case& c : cases) {
    fOwned.clear();
    auto& disk = Add<TGLDisk>();
    disk.OuterRadius = 0.5f;
    disk.Material.FaceCulling = c.culling;
    MakeUnlit(disk.Material, kRed);
    // A negative scale on one axis reverses the winding of the triangles on the screen. The
    // mirrored cases expect the same results as the plain ones, so the renderer has to allow for
    // that when it culls.
    if (c.mirrored) {
      disk.SetScale({-1, 1, 1});
    }
    // The camera belongs to the fixture and outlasts a case, so both branches place it.
    if (c.fromBehind) {
      PlaceCamera({0, 0, -6}, {0, 0, 1});
    } else {
      PlaceCamera({0, 0, 6}, {0, 0, -1});
    }
    const TImage image = Draw();
    EXPECT_EQ(At(image, {0.1f, 0.2f, 0}), c.shown ? kRedPixel : kBackgroundPixel) << c.name;
    if (!c.shown) {
      EXPECT_TRUE(AllBackground(image)) << c.name;
    }
  }
}

TEST_F(RendererTest, ALibraryMaterialIsUsedOverTheObjectsOwn) {
  TGLMaterialLibrary library("Library");
  // The library's blue and the object's own red tell the two sources apart: red in the frame means
  // the object fell back on its own material.
  MakeUnlit(library.Add("Blue").Material, kBlue);
  struct Case {
    std::string name;
    const TGLMaterialLibrary* library;
    std::string materialName;
    TPixel expected;
  };
  const Case cases[] = {
      {"a material of the library", &library, "Blue", kBluePixel},
      {"names ignore case", &library, "bLUE", kBluePixel},
      {"a name the library does not have", &library, "Green", kRedPixel},
      {"a name without a library", nullptr, "Blue", kRedPixel},
  };
  for (const Case& c : cases) {
    fOwned.clear();
    auto& sphere = Add<TGLSphere>();
    MakeUnlit(sphere.Material, kRed);
    // The material refers to the library by pointer, so the library has to be alive while the
    // frame is drawn.
    sphere.Material.MaterialLibrary = c.library;
    sphere.Material.LibMaterialName = c.materialName;
    EXPECT_EQ(At(Draw(), {0, 0, 0}), c.expected) << c.name;
  }
}

TEST_F(RendererTest, LightSourcesLightAsTheirSettingsSay) {
  struct Case {
    std::string name;
    std::function<void(RendererTest&, TGLLightSource&)> setUp;
    bool lit;
  };
  // Lit squarely, the checked point gets about 214 per channel, and ambient light alone leaves
  // about 10. It lies 5 - 0.6 = 4.4 from the light, so with a constant term of 1 the quadratic
  // case divides the diffuse part by 1 + 4.4 x 4.4 = 20.4 and the linear one by 1 + 4 x 4.4 =
  // 18.6. Both end near 20, below the limit of 40.
  const Case cases[] = {
      {"an omni light in front", [](RendererTest&, TGLLightSource&) {}, true},
      {"a light that does not shine", [](RendererTest&, TGLLightSource& l) { l.Shining = false; },
       false},
      {"a spot toward the sphere",
       [](RendererTest&, TGLLightSource& l) {
         l.LightStyle = TLightStyle::lsSpot;
         l.SpotCutOff = 20;
         l.SetDirection({0, 0, -1});
       },
       true},
      {"a spot away from the sphere",
       [](RendererTest&, TGLLightSource& l) {
         l.LightStyle = TLightStyle::lsSpot;
         l.SpotCutOff = 20;
         l.SetDirection({0, 0, 1});
       },
       false},
      {"a parallel light onto the sphere",
       [](RendererTest&, TGLLightSource& l) {
         l.LightStyle = TLightStyle::lsParallel;
         l.SetDirection({0, 0, -1});
       },
       true},
      {"a parallel light from behind",
       [](RendererTest&, TGLLightSource& l) {
         // The light still stands in front of the sphere at z = 5, so this case comes out dark
         // only if a parallel light goes by its direction and not by its position.
         l.LightStyle = TLightStyle::lsParallel;
         l.SetDirection({0, 0, 1});
       },
       false},
      {"quadratic attenuation",
       [](RendererTest&, TGLLightSource& l) { l.QuadraticAttenuation = 1; }, false},
      {"linear attenuation", [](RendererTest&, TGLLightSource& l) { l.LinearAttenuation = 4; },
       false},
      {"placed by an invisible parent",
       [](RendererTest& t, TGLLightSource& l) {
         auto& parent = t.Add<TGLDummyCube>();
         parent.SetPosition({0, 0, 5});
         parent.SetVisible(false);
         // The light's place is now its parent's. If the parent were skipped for being invisible,
         // the light would sit at the sphere's centre and leave the front dark.
         l.SetPosition({0, 0, 0});
         // The light hung directly under the scene until now; this moves it to the new parent,
         // while fOwned goes on owning it.
         parent.AddChild(&l);
       },
       true},
      {"placed by a parent behind the sphere",
       [](RendererTest& t, TGLLightSource& l) {
         auto& parent = t.Add<TGLDummyCube>();
         parent.SetPosition({0, 0, -5});
         l.SetPosition({0, 0, 0});
         parent.AddChild(&l);
       },
       false},
  };
  for (const Case& c : cases) {
    fOwned.clear();
    auto& sphere = Add<TGLSphere>();
    sphere.Radius = 0.6f;
    TGLLightSource& light = AddLight({0, 0, 5});
    // Runs after the light has its usual place in front, so a case states just what it changes.
    c.setUp(*this, light);
    const TPixel centre = At(Draw(), {0, 0, 0.6f});
    if (c.lit) {
      EXPECT_GT(centre.r, 150) << c.name << " " << ::testing::PrintToString(centre);
    } else {
      EXPECT_LT(centre.r, 40) << c.name << " " << ::testing::PrintToString(centre);
    }
  }
}

TEST_F(RendererTest, ALightsColoursTintWhatItLights) {
  auto& sphere = Add<TGLSphere>();
  sphere.Radius = 0.6f;
  sphere.Material.FrontProperties.Diffuse = {1, 1, 1, 1};
  TGLLightSource& light = AddLight({0, 0, 5});
  // The point faces the light squarely, so green is 0.5 x 255 + 0.04 x 255 = 138 and blue is 0.5 x
  // 0.2 x 255 + 0.04 x 255 = 36. Red goes past full and is clipped to 255.
  light.Diffuse = {1, 0.5f, 0, 1};
  light.Ambient = {0, 0, 0.5f, 1};
  const TPixel centre = At(Draw(), {0, 0, 0.6f});
  // Diffuse: light colour times the material's; ambient: 0.5 blue times the ambient 0.2, plus
  // the scene's ambient 0.2 times 0.2 in every channel.
  EXPECT_TRUE(Near(centre, {255, 138, 36, 255}, 4)) << ::testing::PrintToString(centre);
}

TEST_F(RendererTest, UnlitMaterialsShowTheirDiffuseColourAndLitOnesNeedALight) {
  auto& unlit = Add<TGLSphere>();
  unlit.Radius = 0.3f;
  unlit.SetPosition({-0.5f, 0, 0});
  MakeUnlit(unlit.Material, {Byte(10), Byte(200), Byte(90), 1});
  auto& lit = Add<TGLSphere>();
  lit.Radius = 0.3f;
  lit.SetPosition({0.5f, 0, 0});
  // A white ambient colour turns the scene's 0.2 into 0.2 x 255 = 51, far enough from the usual 10
  // to show that the material's own value is used.
  lit.Material.FrontProperties.Ambient = {1, 1, 1, 1};

  const TImage image = Draw();
  EXPECT_EQ(At(image, {-0.5f, 0, 0.3f}), (TPixel{10, 200, 90, 255}));
  // No light source: only the scene's ambient light (0.2) times the material's ambient.
  EXPECT_TRUE(Near(At(image, {0.5f, 0, 0.3f}), {51, 51, 51, 255}, 1));
}

TEST_F(RendererTest, SpecularMaterialsShowAHighlightThatShininessNarrows) {
  auto& sphere = Add<TGLSphere>();
  sphere.Radius = 0.8f;
  sphere.Slices = 48;
  sphere.Stacks = 48;
  // The diffuse colour has no green, so green beyond the small ambient share can come from the
  // highlight alone, and the test measures the highlight by it.
  sphere.Material.FrontProperties.Diffuse = {0.5f, 0, 0, 1};
  AddLight({0, 0, 6});

  // Without specular reflection: only red.
  TImage image = Draw();
  const TPixel matte = At(image, {0, 0, 0.8f});
  // The point lies on the sphere, since 0.6 and 0.53 combine to 0.80, with its normal about 49
  // degrees off the axis. It is looked at again after the loop, when shininess is 80 and the
  // highlight is at its narrowest.
  const TPixel matteSide = At(image, {0.6f, 0, 0.53f});
  EXPECT_LT(matte.g, 20);

  sphere.Material.FrontProperties.Specular = {1, 1, 1, 1};
  // Larger than the image's 160 x 120 = 19200 pixels, so the first area passes the comparison.
  int previousArea = 1 << 30;
  for (const int shininess : {5, 20, 80}) {
    sphere.Material.FrontProperties.Shininess = shininess;
    image = Draw();
    Keep(image, "render_specular_" + std::to_string(shininess));
    // The highlight faces the light and the eye: the middle of the sphere.
    const TPixel shiny = At(image, {0, 0, 0.8f});
    EXPECT_GT(shiny.g, 200) << shininess;
    // The matte middle is about 138 + 10 + 10 = 158, so 300 more takes a strong rise in green and
    // blue as well as red, which clips at 255.
    EXPECT_GT(Brightness(shiny), Brightness(matte) + 300) << shininess;
    int area = 0;
    for (int y = 0; y < image.Height; ++y) {
      for (int x = 0; x < image.Width; ++x) {
        // Counts the pixels at least half lit by the highlight; the background's green of 40 stays
        // out.
        area += image.Pixel(x, y).g > 128 ? 1 : 0;
      }
    }
    EXPECT_LT(area, previousArea) << shininess;
    EXPECT_GT(area, 0) << shininess;
    previousArea = area;
  }
  // Far from the highlight a shiny sphere looks matte.
  EXPECT_TRUE(Near(At(image, {0.6f, 0, 0.53f}), matteSide, 3));
}

TEST_F(RendererTest, TheHighlightLiesWhereTheLightReflectsIntoTheEye) {
  // A wide view and a sphere well off its axis, the light at the eye: the highlight faces the
  // eye itself, not the view's axis.
  fCamera.FocalLength = 15;
  // Repeats where the fixture puts the camera; the two must agree for the light to stand at the
  // eye.
  const TVector3f eye{0, 0, 6};
  const TVector3f centre{1.5f, 0, 3.4f};
  constexpr float kRadius = 0.4f;
  auto& sphere = Add<TGLSphere>();
  sphere.Radius = kRadius;
  // The fine mesh keeps the brightest pixel from being drawn toward a coarse facet's corner.
  sphere.Slices = 96;
  sphere.Stacks = 96;
  sphere.SetPosition(centre);
  sphere.Material.FrontProperties.Diffuse = {0.5f, 0, 0, 1};
  sphere.Material.FrontProperties.Specular = {1, 1, 1, 1};
  sphere.Material.FrontProperties.Shininess = 128;
  AddLight(eye);
  const TImage image = Draw();
  Keep(image, "render_highlight");

  int brightestX = 0;
  int brightestY = 0;
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      // The comparison is strict, so among equally bright pixels the first in reading order is
      // kept.
      if (image.Pixel(x, y).g > image.Pixel(brightestX, brightestY).g) {
        brightestX = x;
        brightestY = y;
      }
    }
  }
  const auto distanceTo = [&](const TVector3f& aNormal) {
    const TVector3f p =
        fCamera.WorldToScreen(centre + Normalized(aNormal) * kRadius, kWidth, kHeight).position;
    // Compares pixel centres in screen coordinates, which count from the bottom: row 0 of 120 has
    // its centre at y = 119.5.
    return std::hypot(static_cast<float>(brightestX) + 0.5f - p.x,
                      static_cast<float>(kHeight - brightestY) - 0.5f - p.y);
  };
  const TVector3f towardEye = Normalized(eye - centre);
  // Where an eye at infinity along the view axis would see it.
  const TVector3f towardAxis = towardEye + TVector3f{0, 0, 1};
  // The first bound ties the highlight to the right spot, and the second makes sure the wrong one
  // is clearly further off, so a highlight between the two does not pass.
  EXPECT_LT(distanceTo(towardEye), 2.5f);
  EXPECT_GT(distanceTo(towardAxis), distanceTo(towardEye) + 2.0f);
}

TEST_F(RendererTest, BlendingMixesWithWhatLiesBehind) {
  struct Case {
    std::string name;
    TGLBlendingMode mode;
    float alpha;
    bool frontFirst;
    TPixel expected;
  };
  // Transparency weighs both colours: at alpha 0.25, blue gets 0.25 x 255 = 64 and the red behind
  // keeps 0.75 x 255 = 191. Additive mixing scales the front by alpha but keeps all of what is
  // behind, so at 0.5 red stays 255 and blue adds 128.
  const Case cases[] = {
      {"opaque", TGLBlendingMode::bmOpaque, 1.0f, false, kBluePixel},
      {"half transparent", TGLBlendingMode::bmTransparency, 0.5f, false, {128, 0, 128, 255}},
      {"quarter transparent", TGLBlendingMode::bmTransparency, 0.25f, false, {191, 0, 64, 255}},
      {"additive", TGLBlendingMode::bmAdditive, 1.0f, false, {255, 0, 255, 255}},
      {"half additive", TGLBlendingMode::bmAdditive, 0.5f, false, {255, 0, 128, 255}},
      // Drawn first, a transparent surface writes no depth: what comes later covers it.
      {"transparent, drawn first", TGLBlendingMode::bmTransparency, 0.5f, true, kRedPixel},
      {"opaque, drawn first", TGLBlendingMode::bmOpaque, 1.0f, true, kBluePixel},
  };
  for (const Case& c : cases) {
    fOwned.clear();
    TGLDisk* front = nullptr;
    TGLDisk* back = nullptr;
    // Objects are drawn in the order they were added, so the order of these calls decides which
    // disk meets an empty depth buffer. An opaque front disk drawn first writes its depth and
    // hides the red one that follows.
    if (c.frontFirst) {
      front = &Add<TGLDisk>();
      back = &Add<TGLDisk>();
    } else {
      back = &Add<TGLDisk>();
      front = &Add<TGLDisk>();
    }
    back->SetPosition({0, 0, -0.5f});
    MakeUnlit(back->Material, kRed);
    // An unlit material takes its opacity from the alpha of its diffuse colour.
    MakeUnlit(front->Material, {0, 0, 1, c.alpha});
    front->Material.BlendingMode = c.mode;
    const TImage image = Draw();
    const TPixel pixel = At(image, {0.1f, 0.1f, 0});
    // Near ignores alpha, hence the separate check below. If alpha were mixed with the same
    // weights as the colours, 0.5 over an opaque background would give 0.25 + 0.5 = 0.75, or 191.
    EXPECT_TRUE(Near(pixel, c.expected, 1)) << c.name << " " << ::testing::PrintToString(pixel);
    // The frame keeps the background's alpha.
    EXPECT_EQ(pixel.a, 255) << c.name;
  }
}

TEST_F(RendererTest, ScaledMeshesKeepTheirLighting) {
  // A flattened square, its normals scaled by the matrix, is lit like an unscaled one.
  auto& flat = Add<TGLFreeForm>();
  MakeSquare(flat);
  flat.SetPosition({-0.5f, 0, 0});
  // The uneven scale changes the length of the z normal by a factor of 20 one way or the other,
  // depending on how it is transformed. Unless it is brought back to length 1, the square turns
  // out far too bright or nearly dark.
  flat.SetScale({0.3f, 0.3f, 0.05f});
  auto& plain = Add<TGLFreeForm>();
  MakeSquare(plain);
  plain.SetPosition({0.5f, 0, 0});
  plain.SetScale({0.3f, 0.3f, 1});
  for (TGLFreeForm* square : {&flat, &plain}) {
    // The dim colour keeps the sum below full, at 0.3 x 255 + 10 = 87, so that clipping cannot
    // hide a difference between the squares.
    square->Material.FrontProperties.Diffuse = {0.3f, 0.3f, 0.3f, 1};
  }
  TGLLightSource& light = AddLight({0, 0, 5});
  // Parallel rays strike both squares at the same angle, so their different places do not affect
  // the comparison.
  light.LightStyle = TLightStyle::lsParallel;
  light.SetDirection({0, 0, -1});

  const TImage image = Draw();
  const TPixel plainPixel = At(image, {0.5f, 0, 0});
  EXPECT_TRUE(Near(plainPixel, {87, 87, 87, 255}, 2)) << ::testing::PrintToString(plainPixel);
  EXPECT_TRUE(Near(At(image, {-0.5f, 0, 0}), plainPixel, 1));
}

// Several tests need the same varied scene. Build has to run once at the start of a test, before
// fPipe is used.
class RendererFullSceneTest : public RendererTest {
 protected:
  // A scene with one object of every kind and two lights.
  void Build() {
    // The sphere is added first so that fOwned.front() is the sphere, which later tests resize,
    // free and move.
    auto& sphere = Add<TGLSphere>();
    sphere.Radius = 0.25f;
    sphere.SetPosition({-0.7f, 0.4f, 0});
    sphere.Material.FrontProperties.Specular = {1, 1, 1, 1};
    sphere.Material.FrontProperties.Shininess = 40;
    fPipe = &Add<TGLPipe>();
    fPipe->Radius = 0.02f;
    fPipe->Slices = 6;
    // With a spline through the nodes, moving one of them bends the curve around it, so the whole
    // line of the pipe has to be worked out again.
    fPipe->SplineMode = TLineSplineMode::lsmCubicSpline;
    fPipe->Division = 6;
    for (int i = 0; i < 5; ++i) {
      fPipe->AddNode({-0.9f + 0.45f * static_cast<float>(i), i % 2 == 0 ? -0.6f : -0.3f, 0});
    }
    auto& disk = Add<TGLDisk>();
    disk.InnerRadius = 0.1f;
    disk.OuterRadius = 0.25f;
    disk.SetPosition({0, 0.4f, 0});
    auto& torus = Add<TGLTorus>();
    torus.SetPosition({0.7f, 0.4f, 0});
    torus.SetPitchAngle(30);
    auto& cone = Add<TGLCone>();
    cone.BottomRadius = 0.2f;
    cone.Height = 0.4f;
    cone.SetPosition({-0.3f, 0, 0});
    auto& freeForm = Add<TGLFreeForm>();
    MakeSquare(freeForm);
    freeForm.SetScale({0.15f, 0.15f, 1});
    freeForm.SetPosition({0.3f, 0, 0});
    freeForm.SetTurnAngle(20);
    AddLight({3, 4, 6});
    TGLLightSource& second = AddLight({-4, -1, 3});
    second.Diffuse = {0.3f, 0.3f, 0.6f, 1};
  }

  TGLPipe* fPipe = nullptr;
};

TEST_F(RendererFullSceneTest, DrawingTheSameSceneAgainGivesTheSamePixels) {
  Build();
  const TImage first = Draw();
  Keep(first, "render_all_kinds");
  // Taken after the first frame, when the shapes exist, so any rise in the second frame means that
  // an unchanged shape was built again.
  const std::uint64_t builds = fRenderer.Meshes().BuildCount();
  EXPECT_EQ(fRenderer.Meshes().Count(), 5);  // free forms draw from their own arrays
  EXPECT_EQ(Draw().Bytes, first.Bytes);
  EXPECT_EQ(fRenderer.Meshes().BuildCount(), builds);

  // Another renderer, with meshes of its own, draws the same.
  TGLRenderer other;
  // Draw uses the fixture's own renderer, so its steps are spelled out here for the other one.
  Context().MakeCurrent();
  other.Render(fScene, fCamera, kWidth, kHeight, kBackground);
  EXPECT_EQ(Context().ReadPixels().Bytes, first.Bytes);
}

TEST_F(RendererFullSceneTest, ChangedShapesAreRebuiltAndFreedObjectsForgotten) {
  Build();
  const TImage first = Draw();
  const std::uint64_t builds = fRenderer.Meshes().BuildCount();

  // A moved pipe node changes the frame without building a shape.
  fPipe->SetNode(2, {0.0f, -0.1f, 0});
  // Node 2 was at y = -0.6 and now lies at -0.1. The frame must follow while the count stands
  // still: remaking a pipe's tube for new nodes is not counted as a build.
  const TImage moved = Draw();
  EXPECT_NE(moved.Bytes, first.Bytes);
  EXPECT_EQ(fRenderer.Meshes().BuildCount(), builds);

  // A new radius builds that sphere again.
  auto* sphere = dynamic_cast<TGLSphere*>(fOwned.front().get());
  ASSERT_NE(sphere, nullptr);
  // The field is set directly, without telling the renderer, which has to notice the change when
  // it next draws. One more build, and not five, shows that the other shapes were left alone.
  sphere->Radius = 0.3f;
  EXPECT_NE(Draw().Bytes, moved.Bytes);
  EXPECT_EQ(fRenderer.Meshes().BuildCount(), builds + 1);

  // A freed object's mesh goes with the next frame but one.
  fOwned.erase(fOwned.begin());
  Draw();
  Draw();
  // Five shapes were kept, and without the sphere there are four.
  EXPECT_EQ(fRenderer.Meshes().Count(), 4);
}

TEST_F(RendererFullSceneTest, FramesAfterTheFirstAllocateNothing) {
  Build();
  // These two frames let the meshes and buffers reach their full size, so that the counted frames
  // can reuse them.
  Draw();
  Draw();
  TOffscreenContext& context = Context();
  context.MakeCurrent();
  for (int frame = 0; frame < 3; ++frame) {
    // The scene moves as a mobile does: pipes and frames change every frame.
    fPipe->SetNode(1, {-0.45f, -0.3f + 0.01f * static_cast<float>(frame), 0.01f});
    fOwned.front()->SetPosition({-0.7f, 0.4f + 0.01f * static_cast<float>(frame), 0});
    // Read after the scene has been changed, so what the changes themselves allocate is not
    // counted. Render is called directly because Draw would also make an image for the pixels.
    const std::size_t before = bench::AllocationCount();
    fRenderer.Render(fScene, fCamera, kWidth, kHeight, kBackground);
    EXPECT_EQ(bench::AllocationCount() - before, 0u) << "frame " << frame;
  }
}

TEST_F(RendererTest, AnEmptyViewportDrawsNothing) {
  Add<TGLSphere>();
  const TImage before = Draw();
  for (const auto& [width, height] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-1, -1}}) {
    // White differs from the frame before, so even a bare clear would be seen. That matters
    // because glClear is not limited by the viewport: the renderer has to leave before clearing.
    fRenderer.Render(fScene, fCamera, width, height, {1, 1, 1, 1});
    EXPECT_EQ(Context().ReadPixels().Bytes, before.Bytes) << width << " x " << height;
  }
}

// Writes a 4x4 PNG of one colour under the temporary folder and gives its path. A broken one
// keeps only the file's header: it reads as a picture whose pixels do not decode.
std::string WritePicture(const std::string& aName, TPixel aColour, bool aBroken = false) {
  // The name alone decides the file, so pictures needed at the same time must have different
  // names.
  const std::string file = ::testing::TempDir() + aName + ".png";
  TImage picture(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      picture.SetPixel(x, y, aColour);
    }
  }
  WritePng(picture, file);
  if (aBroken) {
    std::string error;
    // The bytes have to be read before the file is opened again, since opening it with trunc
    // empties it. A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes keep the
    // picture's size but no pixel data. If reading failed, an empty file would be left.
    const std::string bytes = platform::ReadFileBytes(file, 1 << 16, error).value_or("");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.substr(0, 40);
  }
  return file;
}

// Sky box faces are kept as their files' bytes: decoded for the upload, the scene's picture
// left as it was. A file whose header reads but whose pixels do not decode leaves its faces
// out, the background showing there, and is not decoded again in the next frame.
TEST_F(RendererTest, ASkyBoxPictureKeptAsItsFileIsDecodedWhenDrawnOrLeftOut) {
  const std::string good = WritePicture("sky_green", kGreenPixel);
  const std::string broken = WritePicture("sky_broken", kGreenPixel, true);

  fCamera.NearPlaneBias = 0.01f;  // the box lies about the eye at a distance of 1 to 1.7
  TGLMaterialLibrary library;
  TGLSkyBox& sky = Add<TGLSkyBox>();
  sky.MaterialLibrary = &library;
  // All six faces share one material and so one picture, which is why a single texture is expected
  // further down.
  sky.MatNameLeft = sky.MatNameRight = sky.MatNameTop = sky.MatNameBottom = sky.MatNameFront =
      sky.MatNameBack = "face";
  TGLMaterial& face = library.Add("face").Material;
  face.MaterialOptions = moNoLighting;
  // The texture has to be switched on, or the faces would show the material's plain colour instead
  // of the picture.
  face.Texture.Disabled = false;

  face.Texture.Image = ReadTextureImage(good);
  TImage frame = Draw();
  // A corner and the middle together show that the box fills the view and not just a part of it.
  EXPECT_EQ(frame.Pixel(0, 0), kGreenPixel);
  EXPECT_EQ(frame.Pixel(frame.Width / 2, frame.Height / 2), kGreenPixel);
  EXPECT_TRUE(face.Texture.Image->Rgba.empty()) << "the scene keeps the file's bytes only";

  // The same material gets the new picture while the renderer stays, so the next frame also has to
  // stop using the green texture it already has.
  face.Texture.Image = ReadTextureImage(broken);
  for (int i = 0; i < 2; ++i) {
    frame = Draw();
    EXPECT_TRUE(AllBackground(frame));
    // The failed picture takes up an entry of its own, which the second frame finds instead of
    // trying the file again.
    EXPECT_EQ(fRenderer.TextureCount(), 1) << "the broken picture, remembered once";
  }
}

// The faces a view shows can be decoded ahead, on a thread of their own, while the window is
// made: the frame after is the same as without, with textures for the faces it shows only. A
// prepared face whose pixels do not decode is left out; a frame that shows other faces than the
// ones prepared decodes those itself.
TEST_F(RendererTest, SkyBoxFacesDecodedAheadGiveTheSameFrame) {
  fCamera.NearPlaneBias = 0.01f;
  TGLMaterialLibrary library;
  TGLSkyBox& sky = Add<TGLSkyBox>();
  sky.MaterialLibrary = &library;
  // A member pointer names the face's field, so one loop can fill in all six. The front, right and
  // back faces, which the test looks at, differ in colour or in being broken.
  const struct {
    std::string TGLSkyBox::*name;
    TPixel colour;
    bool broken;
  } faces[] = {
      {&TGLSkyBox::MatNameFront, kRedPixel, false}, {&TGLSkyBox::MatNameRight, kGreenPixel, false},
      {&TGLSkyBox::MatNameBack, kRedPixel, true},   {&TGLSkyBox::MatNameLeft, kBluePixel, false},
      {&TGLSkyBox::MatNameTop, kBluePixel, false},  {&TGLSkyBox::MatNameBottom, kBluePixel, false},
  };
  int n = 0;
  for (const auto& face : faces) {
    // Every face gets its own material and file, so the number of textures tells how many faces
    // were loaded.
    const std::string name = "face" + std::to_string(n++);
    sky.*face.name = name;
    TGLMaterial& material = library.Add(name).Material;
    material.MaterialOptions = moNoLighting;
    material.Texture.Disabled = false;
    material.Texture.Image =
        ReadTextureImage(WritePicture("sky_ahead_" + name, face.colour, face.broken));
  }
  // Draws with a renderer of its own, prepared first for aPrepared (the camera's direction then)
  // where that is given.
  const auto draw = [&](std::optional<TVector3f> aPrepared, TGLRenderer& aRenderer) {
    // The camera is turned just for the preparation and turned back before drawing, so a caller
    // can prepare one view and draw another.
    const TVector3f direction = fCamera.Direction();
    if (aPrepared) {
      fCamera.SetDirection(*aPrepared);
      aRenderer.PrepareSkyBoxes(fScene, fCamera, kWidth, kHeight);
      fCamera.SetDirection(direction);
    }
    Context().MakeCurrent();
    aRenderer.Render(fScene, fCamera, kWidth, kHeight, kBackground);
    return Context().ReadPixels();
  };

  const TVector3f ahead{0, 0, -1};
  TGLRenderer plain;
  // Drawn without preparation, this frame is the reference for the prepared one.
  const TImage expected = draw(std::nullopt, plain);
  TGLRenderer prepared;
  const TImage frame = draw(ahead, prepared);
  EXPECT_EQ(frame.Pixel(kWidth / 2, kHeight / 2), kRedPixel);
  EXPECT_EQ(frame.Bytes, expected.Bytes);
  // Equal counts show that preparing loaded no face beyond those the frame itself needs.
  EXPECT_EQ(prepared.TextureCount(), plain.TextureCount());
  EXPECT_LT(prepared.TextureCount(), 6) << "only the faces in view";

  fCamera.SetDirection({0, 0, 1});
  TGLRenderer broken;
  // Looking along +z, the broken back face fills the whole view, so leaving it out shows
  // background everywhere. A new renderer is used so that nothing remembered from the earlier
  // frames plays a part.
  EXPECT_TRUE(AllBackground(draw(TVector3f{0, 0, 1}, broken)));

  fCamera.SetDirection({1, 0, 0});
  TGLRenderer turned;
  // Prepared for the front but drawn toward +x, the frame needs the right face, which was not
  // decoded ahead. Green in the middle shows that the renderer loaded it while drawing.
  EXPECT_EQ(draw(ahead, turned).Pixel(kWidth / 2, kHeight / 2), kGreenPixel);
}

}  // namespace
}  // namespace qm::render::testing
