#pragma once

#include "scenegraph/material_library.h"

namespace qm::data {

// The five material libraries of the data module, filled with their materials when made:
// one per model and one for the skybox faces.
struct TMaterialLibraries {
  TMaterialLibraries();

  scenegraph::TGLMaterialLibrary glMaterialsCalvane{"glMaterialsCalvane"};
  scenegraph::TGLMaterialLibrary glMaterialsSkyBox{"glMaterialsSkyBox"};
  scenegraph::TGLMaterialLibrary glMaterialsPellar{"glMaterialsPellar"};
  scenegraph::TGLMaterialLibrary glMaterialsStellor{"glMaterialsStellor"};
  scenegraph::TGLMaterialLibrary glMaterialsOndrel{"glMaterialsOndrel"};
};

}  // namespace qm::data
