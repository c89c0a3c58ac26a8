#pragma once

#include <string>

#include "base/strings.h"
#include "data/material_libraries.h"
#include "platform/file_system.h"
#include "scene/scene_data.h"
#include "support/test_paths.h"

namespace qm::testing {

// The data module as far as the mobiles and the frame need it: the real material libraries,
// and the mesh files and backgrounds of the repository's data directory, or of a folder of the
// test's choosing laid out the same way.
class TTestMobileData : public scene::TSceneData {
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
    const char d = platform::PathDelimiter();
    return AppendFolder(AppendFolder(mobilesDir, aMobileName, d), "Models", d) + aMeshName;
  }

  std::string BgImagesDir() const override { return environmentDir + "BgImages" + Delimiter(); }
  std::string SkyBoxesDir() const override { return environmentDir + "SkyBoxes" + Delimiter(); }
  scenegraph::TGLMaterialLibrary& glMaterialsSkyBox() override {
    return fLibraries.glMaterialsSkyBox;
  }

  static std::string Delimiter() { return std::string(1, platform::PathDelimiter()); }

  // The folder that holds one folder per model, with its trailing delimiter.
  std::string mobilesDir =
      AppendFolder(IncludeTrailingDelimiter(qm::testing::ContentDir(), platform::PathDelimiter()),
                   "Mobiles", platform::PathDelimiter());
  // The folder that holds "BgImages" and "SkyBoxes", with its trailing delimiter.
  std::string environmentDir =
      AppendFolder(IncludeTrailingDelimiter(qm::testing::ContentDir(), platform::PathDelimiter()),
                   "Environment", platform::PathDelimiter());

 private:
  data::TMaterialLibraries fLibraries;
};

}  // namespace qm::testing
