/*
 * Draws an arch as a smooth tube through five nodes and gives its body the inertia of a thin box
 * spanning the same width and height.
 */
#include "mobiles/mobile_bow.h"

namespace qm::mobiles {

TMobileBow::TMobileBow(TMobile* aOwner, float aWidth, float aHeight, float aBowMass,
                       const scenegraph::TGLMaterialLibrary* aMaterialLib,
                       const std::string& aMaterialName)
    : TMobilePartSingleODEBodyAndGeom(aOwner, std::make_unique<scenegraph::TGLPipe>()) {
  scenegraph::TGLPipe* pipe = Pipe();
  pipe->Radius = 0.0005f;
  pipe->Division = 10;
  pipe->Slices = 5;
  pipe->AddNode({0.0f, 0.0f, 0.0f});
  // For a width of 0.4 and a height of 0.1 the five nodes are (0, 0), (0.1, 0.075), (0.2, 0.1),
  // (0.3, 0.075) and (0.4, 0).
  pipe->AddNode({aWidth / 4, 0.75f * aHeight, 0.0f});
  pipe->AddNode({aWidth / 2, aHeight, 0.0f});
  pipe->AddNode({3 * aWidth / 4, 0.75f * aHeight, 0.0f});
  pipe->AddNode({aWidth, 0.0f, 0.0f});
  pipe->Material.MaterialLibrary = aMaterialLib;
  pipe->Material.LibMaterialName = aMaterialName;
  pipe->SplineMode = scenegraph::TLineSplineMode::lsmCubicSpline;
  SetBoxMass(aBowMass, aWidth, aHeight, 0.0005f);
}

}  // namespace qm::mobiles
