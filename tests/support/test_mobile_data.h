#pragma once

#include <string>

#include "data/material_libraries.h"
#include "mobiles/mobile_data.h"

namespace qm::testing {

// The data module as far as the mobiles need it: the real material libraries, and mesh file
// names under a folder of the test's choosing.
class TTestMobileData : public mobiles::TMobileData {
 public:
  const scenegraph::TGLMaterialLibrary& glMaterialsCalvane() const override {
    return fLibraries.glMaterialsCalvane;
  }
  const scenegraph::TGLMaterialLibrary& glMaterialsPellar() const override {
    return fLibraries.glMaterialsPellar;
  }
  const scenegraph::TGLMaterialLibrary& glMaterialsStellor() const override {
    return fLibraries.glMaterialsStellor;
  }
  const scenegraph::TGLMaterialLibrary& glMaterialsOndrel() const override {
    return fLibraries.glMaterialsOndrel;
  }
  std::string GetMobileMeshFileName(const std::string& aMobileName,
                                    const std::string& aMeshName) const override {
    return aMobileName + "/Models/" + aMeshName;
  }

 private:
  data::TMaterialLibraries fLibraries;
};

}  // namespace qm::testing
