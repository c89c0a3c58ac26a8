/*
 * Keeps materials in the order they were added and searches them from the front, so among equal
 * names the first one added is found.
 */
#include "scenegraph/material_library.h"

#include "base/strings.h"

namespace qm::scenegraph {

TGLLibMaterial& TGLMaterialLibrary::Add(const std::string& aName) {
  // Each material has its own allocation, so references handed out stay valid while the vector
  // grows, until Clear.
  fMaterials.push_back(std::make_unique<TGLLibMaterial>());
  fMaterials.back()->Name = aName;
  return *fMaterials.back();
}

TGLLibMaterial* TGLMaterialLibrary::LibMaterialByName(const std::string& aName) const {
  for (const auto& material : fMaterials) {
    if (SameText(material->Name, aName)) {
      return material.get();
    }
  }
  return nullptr;
}

}  // namespace qm::scenegraph
