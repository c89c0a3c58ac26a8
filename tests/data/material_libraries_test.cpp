/*
 * Compares a default-constructed TMaterialLibraries with expectations written out by hand. The
 * first test reads each library's names by index, so it fixes both content and order. The second
 * drives one table of rows through a single loop: each row names a library and a material, the
 * material is looked up by name, and its colours, shininess, culling and fixed settings are
 * compared. What does not fit the table, namely the one material with its own back faces and the
 * skybox's options and look-ups, is checked after the loop.
 */
#include "data/material_libraries.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace qm::data {
namespace {

using scenegraph::Byte;
using scenegraph::TColorVector;
using scenegraph::TGLFaceCulling;
using scenegraph::TGLMaterialLibrary;

// Walks the library by index and copies the names, so the result keeps the library's order; a
// swapped, missing or extra material shows up in one vector comparison. An empty library gives an
// empty vector.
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
  // Rows that expect an untouched property take it from this default-constructed object, so they
  // follow the class's defaults instead of repeating their numbers. The back faces are compared
  // with it too.
  const scenegraph::TGLFaceProperties defaults;
  // One expected material: where to find it, its front face and its culling. The library is held
  // by reference, so the rows are valid only while libraries exists.
  struct Case {
    const TGLMaterialLibrary& library;
    const char* name;
    TColorVector ambient, diffuse, specular;
    int shininess;
    TGLFaceCulling culling;
  };
  // These colours are shared between rows, so changing one changes several expectations: grey20,
  // for instance, is the diffuse colour of all four Thread materials and also the ambient colour
  // of BigBall.
  const TColorVector grey20{Byte(20), Byte(20), Byte(20), 1};
  const TColorVector grey30{Byte(30), Byte(30), Byte(30), 1};
  const TColorVector grey60{Byte(60), Byte(60), Byte(60), 1};
  const TColorVector darkRed{0.471f, 0, 0, 1};
  const TColorVector red200{Byte(200), 0, 0, 1};
  const TColorVector pink{1, Byte(174), Byte(174), 1};
  const auto& calvane = libraries.glMaterialsCalvane;
  const auto& pellar = libraries.glMaterialsPellar;
  const auto& stellor = libraries.glMaterialsStellor;
  const auto& ondrel = libraries.glMaterialsOndrel;
  constexpr TGLFaceCulling kDefault = TGLFaceCulling::fcBufferDefault;
  constexpr TGLFaceCulling kNoCull = TGLFaceCulling::fcNoCull;
  // Every material of the four models, in their libraries' order.
  const Case cases[] = {
      {calvane,
       "WingBlack",
       {Byte(32), Byte(32), Byte(32), 1},
       {Byte(32), Byte(32), Byte(32), 1},
       {Byte(191), Byte(191), Byte(191), 1},
       90,
       kDefault},
      {calvane,
       "WingGrey",
       {0.4f, 0.4f, 0.4f, 1},
       {Byte(150), Byte(150), Byte(150), 1},
       {0.7f, 0.7f, 0.7f, 1},
       90,
       kDefault},
      {calvane, "WingRed", darkRed, {0.7f, 0, 0, 1}, {1, 0.8f, 0.8f, 1}, 90, kDefault},
      {calvane,
       "WingYellow",
       {0.549f, 0.314f, 0, 1},
       {1, 0.8f, 0, 1},
       {1, 0.95f, 0.7f, 1},
       90,
       kDefault},
      {calvane,
       "Ball",
       {0, 0, 0.549f, 1},
       {0.196078f, 0.196078f, 0.8f, 1},
       {0.74902f, 0.847059f, 0.847059f, 1},
       80,
       kDefault},
      {calvane, "Bow", defaults.Ambient, defaults.Diffuse, {1, 1, 1, 1}, 128, kDefault},
      {calvane, "Thread", defaults.Ambient, grey20, defaults.Specular, 0, kDefault},
      {pellar, "SmallBall", darkRed, red200, pink, 90, kDefault},
      {pellar,
       "BigBall",
       grey20,
       {Byte(40), Byte(40), Byte(40), 1},
       {Byte(150), Byte(150), Byte(150), 1},
       90,
       kDefault},
      {pellar, "Bow", grey20, grey30, grey60, 90, kDefault},
      {pellar, "Thread", defaults.Ambient, grey20, defaults.Specular, 0, kDefault},
      {stellor, "Ball", darkRed, red200, pink, 90, kDefault},
      {stellor, "Circle", grey20, grey30, grey60, 40, kNoCull},
      {stellor, "Thread", defaults.Ambient, grey20, defaults.Specular, 0, kDefault},
      {ondrel,
       "Wing",
       grey20,
       {0.118f, 0.118f, 0.118f, 1},
       {0.235f, 0.235f, 0.235f, 1},
       40,
       kNoCull},
      {ondrel, "Ring", grey20, {0.75f, 0.75f, 0.75f, 1}, {1, 1, 1, 1}, 90, kDefault},
      {ondrel, "Thread", defaults.Ambient, grey20, defaults.Specular, 0, kDefault},
  };
  // Guards the table itself. The loop below visits rows, not library entries, so it could not
  // notice a material that has no row; the sum of the counts can: 7 + 4 + 3 + 3 gives the 17 rows.
  int modelMaterials = 0;
  for (const TGLMaterialLibrary* library : {&calvane, &pellar, &stellor, &ondrel}) {
    modelMaterials += library->Count();
  }
  EXPECT_EQ(modelMaterials, static_cast<int>(std::size(cases))) << "a material without a row";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The look-up goes through the row's own library because names repeat: Ball is in two of them
    // and Thread in all four.
    const scenegraph::TGLLibMaterial* material = c.library.LibMaterialByName(c.name);
    // This has to be an ASSERT, since the next statement dereferences the pointer and a null would
    // crash the whole run.
    ASSERT_NE(material, nullptr);
    const scenegraph::TGLFaceProperties& front = material->Material.FrontProperties;
    EXPECT_EQ(front.Ambient, c.ambient);
    EXPECT_EQ(front.Diffuse, c.diffuse);
    EXPECT_EQ(front.Specular, c.specular);
    // Emission is opaque black for each model material, so it is checked here with a fixed value
    // rather than given a column. The same goes for the texture, blending and option checks below.
    EXPECT_EQ(front.Emission, (TColorVector{0, 0, 0, 1}));
    EXPECT_EQ(front.Shininess, c.shininess);
    EXPECT_EQ(material->Material.FaceCulling, c.culling);
    EXPECT_TRUE(material->Material.Texture.Disabled);
    EXPECT_EQ(material->Material.BlendingMode, scenegraph::TGLBlendingMode::bmOpaque);
    EXPECT_EQ(material->Material.MaterialOptions, 0u);
    // Wrapping the name in std::string compares characters; comparing the two char pointers would
    // compare addresses.
    if (std::string(c.name) != "Circle") {  // the one material with back faces of its own
      EXPECT_EQ(material->Material.BackProperties, defaults);
    }
  }

  // The Stellor ring's back: its own ambient, diffuse and shininess, the default specular;
  // the Ondrel wing's back keeps every default.
  const auto& circleBack =
      libraries.glMaterialsStellor.LibMaterialByName("Circle")->Material.BackProperties;
  // Ambient, diffuse and shininess repeat Circle's front values (20, 30 and 40), but the specular
  // colour differs: grey60 on the front, the default on the back.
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
  // An unknown name gives a null pointer, not an exception, which is what the null check in the
  // loop above relies on.
  EXPECT_EQ(libraries.glMaterialsSkyBox.LibMaterialByName("sideways"), nullptr);
}

}  // namespace
}  // namespace qm::data
