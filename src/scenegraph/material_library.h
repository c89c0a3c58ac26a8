#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scenegraph/material.h"

namespace qm::scenegraph {

// A named material of a library.
struct TGLLibMaterial {
  std::string Name;
  TGLMaterial Material;
  int Tag = 0;
};

// An ordered collection of named materials. Look-ups by name ignore case and never fail:
// an unknown name gives nullptr.
class TGLMaterialLibrary {
 public:
  explicit TGLMaterialLibrary(std::string aName = {}) : fName(std::move(aName)) {}

  const std::string& Name() const { return fName; }
  int Count() const { return static_cast<int>(fMaterials.size()); }
  TGLLibMaterial& Items(int aIndex) const { return *fMaterials.at(static_cast<size_t>(aIndex)); }

  // Appends a material with default properties.
  TGLLibMaterial& Add(const std::string& aName);
  TGLLibMaterial* LibMaterialByName(const std::string& aName) const;
  void Clear() { fMaterials.clear(); }

 private:
  std::string fName;
  std::vector<std::unique_ptr<TGLLibMaterial>> fMaterials;
};

}  // namespace qm::scenegraph
