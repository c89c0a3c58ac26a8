#pragma once

#include <memory>
#include <string>

#include "scenegraph/color_vector.h"
#include "scenegraph/texture_image.h"

namespace qm::scenegraph {

class TGLMaterialLibrary;

enum class TGLFaceCulling { fcBufferDefault, fcCull, fcNoCull };
enum class TGLBlendingMode { bmOpaque, bmTransparency, bmAdditive };

// Material options, as bits.
enum TGLMaterialOption : unsigned {
  moIgnoreFog = 1u << 0,
  moNoLighting = 1u << 1,
};

// How one side of a surface reflects light. The defaults are those of fixed-function lighting.
struct TGLFaceProperties {
  TColorVector Ambient{0.2f, 0.2f, 0.2f, 1.0f};
  TColorVector Diffuse{0.8f, 0.8f, 0.8f, 1.0f};
  TColorVector Specular{0.0f, 0.0f, 0.0f, 1.0f};
  TColorVector Emission{0.0f, 0.0f, 0.0f, 1.0f};
  int Shininess = 0;

  bool operator==(const TGLFaceProperties&) const = default;
};

// A texture image. It is drawn only while enabled and holding a picture, which stays in
// memory once loaded.
struct TGLTexture {
  std::string ImageFileName;
  bool Disabled = true;
  std::shared_ptr<const TTextureImage> Image;

  bool operator==(const TGLTexture&) const = default;
};

// The look of a surface: its own properties, or a named material of a library when
// MaterialLibrary and LibMaterialName name one.
struct TGLMaterial {
  TGLFaceProperties FrontProperties;
  TGLFaceProperties BackProperties;
  TGLFaceCulling FaceCulling = TGLFaceCulling::fcBufferDefault;
  unsigned MaterialOptions = 0;
  TGLBlendingMode BlendingMode = TGLBlendingMode::bmOpaque;
  TGLTexture Texture;

  const TGLMaterialLibrary* MaterialLibrary = nullptr;
  std::string LibMaterialName;

  // The material to draw with: the library's material of that name where there is one,
  // otherwise this one.
  const TGLMaterial& Effective() const;
};

}  // namespace qm::scenegraph
