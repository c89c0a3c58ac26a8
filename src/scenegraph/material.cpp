/*
 * Picks the material to draw with, falling back to the material itself when the library look-up
 * finds nothing.
 */
#include "scenegraph/material.h"

#include "scenegraph/material_library.h"

namespace qm::scenegraph {

const TGLMaterial& TGLMaterial::Effective() const {
  if (MaterialLibrary != nullptr && !LibMaterialName.empty()) {
    if (const TGLLibMaterial* lib = MaterialLibrary->LibMaterialByName(LibMaterialName)) {
      // Only one step is taken: a library reference inside the found material is not followed.
      return lib->Material;
    }
  }
  return *this;
}

}  // namespace qm::scenegraph
