/*
 * Fills five material libraries with the colours and shininess of their named materials, all
 * during construction. Each fill function works on one library alone, so their order does not
 * matter and names such as "Ball" and "Bow" can recur with other values. AddMaterial sets the
 * front side only; back sides, culling and options are changed afterwards through the library
 * entry.
 */
#include "data/material_libraries.h"

namespace qm::data {

using scenegraph::Byte;
using scenegraph::TColorVector;
using scenegraph::TGLFaceCulling;
using scenegraph::TGLFaceProperties;
using scenegraph::TGLMaterialLibrary;

namespace {

// Alpha is fixed at 1: Grey(0.4f) is {0.4, 0.4, 0.4, 1}.
constexpr TColorVector Grey(float aValue) {
  return {aValue, aValue, aValue, 1.0f};
}
constexpr TColorVector GreyByte(int aValue) {
  return Grey(Byte(aValue));
}

// A material with the front properties given; the rest keeps its defaults.
TGLFaceProperties& AddMaterial(TGLMaterialLibrary& aLibrary, const char* aName,
                               TColorVector aAmbient, TColorVector aDiffuse, TColorVector aSpecular,
                               int aShininess) {
  // front refers to the entry inside aLibrary, so the assignments below change the stored material
  // and not a copy.
  TGLFaceProperties& front = aLibrary.Add(aName).Material.FrontProperties;
  front.Ambient = aAmbient;
  front.Diffuse = aDiffuse;
  front.Specular = aSpecular;
  front.Shininess = aShininess;
  return front;
}

// Every model's "Thread": a dark diffuse colour, the rest default.
void AddThread(TGLMaterialLibrary& aLibrary) {
  aLibrary.Add("Thread").Material.FrontProperties.Diffuse = GreyByte(20);
}

const TGLFaceProperties kDefaults;

void FillCalvane(TGLMaterialLibrary& aLibrary) {
  AddMaterial(aLibrary, "WingBlack", GreyByte(32), GreyByte(32), GreyByte(191), 90);
  AddMaterial(aLibrary, "WingGrey", Grey(0.4f), GreyByte(150), Grey(0.7f), 90);
  // Its texture stays disabled, so it never shows: no image is carried for it.
  AddMaterial(aLibrary, "WingRed", {0.471f, 0, 0, 1}, {0.7f, 0, 0, 1}, {1, 0.8f, 0.8f, 1}, 90);
  AddMaterial(aLibrary, "WingYellow", {0.549f, 0.314f, 0, 1}, {1, 0.8f, 0, 1}, {1, 0.95f, 0.7f, 1},
              90);
  AddMaterial(aLibrary, "Ball", {0, 0, 0.549f, 1}, {0.196078f, 0.196078f, 0.8f, 1},
              {0.74902f, 0.847059f, 0.847059f, 1}, 80);
  // kDefaults passes the default ambient and diffuse colours back in, so only the specular colour
  // and the shininess are chosen here.
  AddMaterial(aLibrary, "Bow", kDefaults.Ambient, kDefaults.Diffuse, {1, 1, 1, 1}, 128);
  AddThread(aLibrary);
}

void FillSkyBox(TGLMaterialLibrary& aLibrary) {
  for (const char* face : {"right", "left", "back", "bottom", "top", "front"}) {
    // The faces start as default materials; this is the one library that TdatMobile hands out for
    // changing.
    aLibrary.Add(face);
  }
  // The lookup result is dereferenced at once, so "front" has to remain in the list above.
  aLibrary.LibMaterialByName("front")->Material.MaterialOptions =
      scenegraph::moIgnoreFog | scenegraph::moNoLighting;
}

void FillPellar(TGLMaterialLibrary& aLibrary) {
  AddMaterial(aLibrary, "SmallBall", {0.471f, 0, 0, 1}, {Byte(200), 0, 0, 1},
              {1, Byte(174), Byte(174), 1}, 90);
  AddMaterial(aLibrary, "BigBall", GreyByte(20), GreyByte(40), GreyByte(150), 90);
  AddMaterial(aLibrary, "Bow", GreyByte(20), GreyByte(30), GreyByte(60), 90);
  AddThread(aLibrary);
}

void FillStellor(TGLMaterialLibrary& aLibrary) {
  AddMaterial(aLibrary, "Ball", {0.471f, 0, 0, 1}, {Byte(200), 0, 0, 1},
              {1, Byte(174), Byte(174), 1}, 90);
  AddMaterial(aLibrary, "Circle", GreyByte(20), GreyByte(30), GreyByte(60), 40);
  scenegraph::TGLMaterial& circle = aLibrary.LibMaterialByName("Circle")->Material;
  // Without culling both sides of the circle are drawn, and AddMaterial has set just the front, so
  // the back gets its own ambient, diffuse and shininess. Its specular colour stays at the
  // default.
  circle.FaceCulling = TGLFaceCulling::fcNoCull;
  circle.BackProperties.Ambient = GreyByte(20);
  circle.BackProperties.Diffuse = GreyByte(30);
  circle.BackProperties.Shininess = 40;
  AddThread(aLibrary);
}

void FillOndrel(TGLMaterialLibrary& aLibrary) {
  AddMaterial(aLibrary, "Wing", GreyByte(20), Grey(0.118f), Grey(0.235f), 40);
  // Has to follow the AddMaterial call, which creates the entry; with culling off, the wing is
  // drawn from both sides.
  aLibrary.LibMaterialByName("Wing")->Material.FaceCulling = TGLFaceCulling::fcNoCull;
  AddMaterial(aLibrary, "Ring", GreyByte(20), Grey(0.75f), Grey(1.0f), 90);
  AddThread(aLibrary);
}

}  // namespace

TMaterialLibraries::TMaterialLibraries() {
  FillCalvane(glMaterialsCalvane);
  FillSkyBox(glMaterialsSkyBox);
  FillPellar(glMaterialsPellar);
  FillStellor(glMaterialsStellor);
  FillOndrel(glMaterialsOndrel);
}

}  // namespace qm::data
