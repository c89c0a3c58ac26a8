/*
 * Builds the body and the look of one shape of a design. Discs and rings are their own geometry,
 * made before the base class is constructed; wings and leaves get an empty dummy cube there and a
 * mesh hung under it afterwards. The body's mass is set last, from the design's mass and size.
 */
#include "designs/design_shape_part.h"

#include "mobiles/mobile.h"
#include "mobiles/mobile_data.h"
#include "physics/ode.h"
#include "scenegraph/disk.h"
#include "scenegraph/dummy_cube.h"
#include "scenegraph/torus.h"

namespace qm::designs {

namespace {

std::unique_ptr<scenegraph::TGLBaseSceneObject> MakeGeometry(const TDesignShape& aShape) {
  if (aShape.kind == shDisc) {
    auto disk = std::make_unique<scenegraph::TGLDisk>();
    disk->OuterRadius = aShape.size;
    disk->Slices = 48;
    SetDesignLook(disk->Material, aShape.color, aShape.finish);
    return disk;
  }
  if (aShape.kind == shRing) {
    auto torus = std::make_unique<scenegraph::TGLTorus>();
    torus->MajorRadius = aShape.size;
    // The ring's outer edge is thus at 1.2 times its size, the same factor as in ShapeReach;
    // change both together.
    torus->MinorRadius = aShape.size / 5.0f;
    torus->Rings = 48;
    torus->Sides = 16;
    SetDesignLook(torus->Material, aShape.color, aShape.finish);
    return torus;
  }
  return std::make_unique<scenegraph::TGLDummyCube>();
}

}  // namespace

void SetDesignLook(scenegraph::TGLMaterial& aMaterial, TColor aColor, TFinish aFinish) {
  const float r = static_cast<float>(RedOf(aColor)) / 255.0f;
  const float g = static_cast<float>(GreenOf(aColor)) / 255.0f;
  const float b = static_cast<float>(BlueOf(aColor)) / 255.0f;
  scenegraph::TGLFaceProperties& face = aMaterial.FrontProperties;
  face.Ambient = {r * 0.3f, g * 0.3f, b * 0.3f, 1.0f};
  face.Diffuse = {r, g, b, 1.0f};
  switch (aFinish) {
    case fiMatte:
      face.Specular = {0.05f, 0.05f, 0.05f, 1.0f};
      face.Shininess = 5;
      break;
    case fiGlossy:
      face.Specular = {0.8f, 0.8f, 0.8f, 1.0f};
      face.Shininess = 90;
      break;
    case fiMetal:
      // Metal moves its colour from the diffuse light to the highlight: pure red gets a diffuse
      // red of 0.6 and a highlight of 1.0, 0.5, 0.5.
      face.Diffuse = {r * 0.6f, g * 0.6f, b * 0.6f, 1.0f};
      face.Specular = {0.5f + r * 0.5f, 0.5f + g * 0.5f, 0.5f + b * 0.5f, 1.0f};
      face.Shininess = 110;
      break;
  }
  // Copied after the switch so that the back gets the finish too; with culling off, thin shapes
  // show from both sides.
  aMaterial.BackProperties = face;
  aMaterial.FaceCulling = scenegraph::TGLFaceCulling::fcNoCull;
}

TDesignShapePart::TDesignShapePart(mobiles::TMobile* aOwner, const TDesignShape& aShape)
    : TMobilePartSingleODEBodyAndGeom(aOwner, MakeGeometry(aShape)),
      fAirResistance(aShape.airResistance) {
  if (aShape.kind == shWing || aShape.kind == shLeaf) {
    fMesh = std::make_unique<scenegraph::TGLFreeForm>();
    // The cube gets a plain pointer; fMesh keeps the ownership.
    Geometry()->AddChild(fMesh.get());
    const mobiles::TMobileData* data = aOwner->MobileData();
    fMesh->LoadFromFile(aShape.kind == shWing ? data->GetMobileMeshFileName("Calvane", "Wing.obj")
                                              : data->GetMobileMeshFileName("Ondrel", "Wing3.obj"));
    fMesh->ScaleToSize({2.0f * aShape.size, aShape.size, 0.01f});
    // The mesh's middle on the body, whatever the file's origin.
    TVector3f low;
    TVector3f high;
    fMesh->GetExtents(low, high);
    const TVector3f middle = (low + high) * 0.5f;
    const TVector3f scale = fMesh->Scale();
    // The middle is multiplied by the scale set above, so scaling must come first: a middle at 2
    // with a scale of 0.05 moves the mesh by -0.1.
    fMesh->SetPosition({-middle.x * scale.x, -middle.y * scale.y, -middle.z * scale.z});
    SetDesignLook(fMesh->Material, aShape.color, aShape.finish);
  }
  physics::dMass mass;
  // Whatever its kind, the shape turns as a thin square plate of its full width, with aShape.mass
  // as the total.
  physics::dMassSetBoxTotal(&mass, aShape.mass, 2.0f * aShape.size, 2.0f * aShape.size, 0.003f);
  physics::dBodySetMass(ODEBody(), &mass);
}

// The mesh goes before the dummy cube it hangs under.
TDesignShapePart::~TDesignShapePart() {
  fMesh.reset();
}

}  // namespace qm::designs
