#pragma once

#include <string>

namespace qm::scenegraph {
class TGLMaterialLibrary;
}

namespace qm::mobiles {

// What the mobiles take from the data module: the models' material libraries and the names
// of their mesh files. The data module implements it.
class TMobileData {
 public:
  virtual ~TMobileData() = default;

  virtual const scenegraph::TGLMaterialLibrary& glMaterialsCalvane() const = 0;
  virtual const scenegraph::TGLMaterialLibrary& glMaterialsPellar() const = 0;
  virtual const scenegraph::TGLMaterialLibrary& glMaterialsStellor() const = 0;
  virtual const scenegraph::TGLMaterialLibrary& glMaterialsOndrel() const = 0;

  // The full name of a model's mesh file, such as "Wing.obj" of "Calvane".
  virtual std::string GetMobileMeshFileName(const std::string& aMobileName,
                                            const std::string& aMeshName) const = 0;
};

}  // namespace qm::mobiles
