#include "data/material_libraries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::data {
namespace {

using scenegraph::Byte;
using scenegraph::TColorVector;
using scenegraph::TGLFaceCulling;
using scenegraph::TGLMaterialLibrary;

std::vector<std::string> Names(const TGLMaterialLibrary& aLibrary) {
  std::vector<std::string> names;
  for (int i = 0; i < aLibrary.Count(); ++i) {
    names.push_back(aLibrary.Items(i).Name);
  }
  return names;
}

TEST(MaterialLibraries, HoldTheirMaterialsInOrder) {
  const TMaterialLibraries libraries;
  using Names_t = std::vector<std::string>;
  EXPECT_EQ(Names(libraries.glMaterialsCalvane),
            (Names_t{"WingBlack", "WingGrey", "WingRed", "WingYellow", "Ball", "Bow", "Thread"}));
  EXPECT_EQ(Names(libraries.glMaterialsSkyBox),
            (Names_t{"right", "left", "back", "bottom", "top", "front"}));
  EXPECT_EQ(Names(libraries.glMaterialsPellar), (Names_t{"SmallBall", "BigBall", "Bow", "Thread"}));
  EXPECT_EQ(Names(libraries.glMaterialsStellor), (Names_t{"Ball", "Circle", "Thread"}));
  EXPECT_EQ(Names(libraries.glMaterialsOndrel), (Names_t{"Wing", "Ring", "Thread"}));
}

TEST(MaterialLibraries, ValuesDefaultsAndSpecialSides) {
  const TMaterialLibraries libraries;
  const scenegraph::TGLFaceProperties defaults;
  struct Case {
    const TGLMaterialLibrary& library;
    const char* name;
    TColorVector ambient, diffuse, specular;
    int shininess;
    TGLFaceCulling culling;
  };
  const TColorVector grey20{Byte(20), Byte(20), Byte(20), 1};
  const Case cases[] = {
      {libraries.glMaterialsCalvane,
       "WingBlack",
       {Byte(32), Byte(32), Byte(32), 1},
       {Byte(32), Byte(32), Byte(32), 1},
       {Byte(191), Byte(191), Byte(191), 1},
       90,
       TGLFaceCulling::fcBufferDefault},
      {libraries.glMaterialsCalvane,
       "Bow",
       defaults.Ambient,
       defaults.Diffuse,
       {1, 1, 1, 1},
       128,
       TGLFaceCulling::fcBufferDefault},
      {libraries.glMaterialsPellar,
       "SmallBall",
       {0.471f, 0, 0, 1},
       {Byte(200), 0, 0, 1},
       {1, Byte(174), Byte(174), 1},
       90,
       TGLFaceCulling::fcBufferDefault},
      {libraries.glMaterialsStellor,
       "Circle",
       grey20,
       {Byte(30), Byte(30), Byte(30), 1},
       {Byte(60), Byte(60), Byte(60), 1},
       40,
       TGLFaceCulling::fcNoCull},
      {libraries.glMaterialsOndrel,
       "Wing",
       grey20,
       {0.118f, 0.118f, 0.118f, 1},
       {0.235f, 0.235f, 0.235f, 1},
       40,
       TGLFaceCulling::fcNoCull},
      {libraries.glMaterialsOndrel, "Thread", defaults.Ambient, grey20, defaults.Specular, 0,
       TGLFaceCulling::fcBufferDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const scenegraph::TGLLibMaterial* material = c.library.LibMaterialByName(c.name);
    ASSERT_NE(material, nullptr);
    const scenegraph::TGLFaceProperties& front = material->Material.FrontProperties;
    EXPECT_EQ(front.Ambient, c.ambient);
    EXPECT_EQ(front.Diffuse, c.diffuse);
    EXPECT_EQ(front.Specular, c.specular);
    EXPECT_EQ(front.Emission, (TColorVector{0, 0, 0, 1}));
    EXPECT_EQ(front.Shininess, c.shininess);
    EXPECT_EQ(material->Material.FaceCulling, c.culling);
    EXPECT_TRUE(material->Material.Texture.Disabled);
  }

  // The Stellor ring's back: its own ambient, diffuse and shininess, the default specular;
  // the Ondrel wing's back keeps every default.
  const auto& circleBack =
      libraries.glMaterialsStellor.LibMaterialByName("Circle")->Material.BackProperties;
  EXPECT_EQ(circleBack.Ambient, grey20);
  EXPECT_EQ(circleBack.Diffuse, (TColorVector{Byte(30), Byte(30), Byte(30), 1}));
  EXPECT_EQ(circleBack.Shininess, 40);
  EXPECT_EQ(circleBack.Specular, defaults.Specular);
  EXPECT_EQ(libraries.glMaterialsOndrel.LibMaterialByName("Wing")->Material.BackProperties,
            defaults);

  // Only the skybox's "front" placeholder has options; look-ups ignore case.
  EXPECT_EQ(libraries.glMaterialsSkyBox.LibMaterialByName("FRONT")->Material.MaterialOptions,
            scenegraph::moIgnoreFog | scenegraph::moNoLighting);
  EXPECT_EQ(libraries.glMaterialsSkyBox.LibMaterialByName("top")->Material.MaterialOptions, 0u);
  EXPECT_EQ(libraries.glMaterialsSkyBox.LibMaterialByName("sideways"), nullptr);
}

}  // namespace
}  // namespace qm::data
