#include "render/renderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "scenegraph/camera.h"
#include "scenegraph/cone.h"
#include "scenegraph/disk.h"
#include "scenegraph/free_form.h"
#include "scenegraph/hud_sprite.h"
#include "scenegraph/lens_flare.h"
#include "scenegraph/light_source.h"
#include "scenegraph/material.h"
#include "scenegraph/material_library.h"
#include "scenegraph/pipe.h"
#include "scenegraph/scene.h"
#include "scenegraph/shadow_plane.h"
#include "scenegraph/sky_box.h"
#include "scenegraph/sphere.h"
#include "scenegraph/texture_image.h"
#include "scenegraph/torus.h"

namespace qm::render {

using scenegraph::TColorVector;
using scenegraph::TMatrix4f;

namespace {

static_assert(sizeof(TVector3f) == 3 * sizeof(float), "vertex arrays are read as packed floats");

struct TGLColor {
  GLfloat v[4];
};

TGLColor ToGL(const TColorVector& aColor) {
  return {{aColor.r, aColor.g, aColor.b, aColor.a}};
}

void LoadMatrix(const TMatrix4f& aMatrix) {
  // Row vectors in rows are OpenGL's column vectors in columns: the same sixteen numbers.
  glLoadMatrixf(&aMatrix.m[0][0]);
}

float Determinant3(const TMatrix4f& a) {
  const float(&m)[4][4] = a.m;
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

void ApplyFace(GLenum aFace, const scenegraph::TGLFaceProperties& aProperties) {
  glMaterialfv(aFace, GL_AMBIENT, ToGL(aProperties.Ambient).v);
  glMaterialfv(aFace, GL_DIFFUSE, ToGL(aProperties.Diffuse).v);
  glMaterialfv(aFace, GL_SPECULAR, ToGL(aProperties.Specular).v);
  glMaterialfv(aFace, GL_EMISSION, ToGL(aProperties.Emission).v);
  glMaterialf(aFace, GL_SHININESS, static_cast<GLfloat>(std::clamp(aProperties.Shininess, 0, 128)));
}

// Sets every piece of state a material decides, so that no object inherits another's.
void ApplyMaterial(const scenegraph::TGLMaterial& aMaterial) {
  using scenegraph::TGLBlendingMode;
  using scenegraph::TGLFaceCulling;

  if (aMaterial.FaceCulling == TGLFaceCulling::fcNoCull) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }

  if ((aMaterial.MaterialOptions & scenegraph::moNoLighting) != 0) {
    glDisable(GL_LIGHTING);
    glColor4fv(ToGL(aMaterial.FrontProperties.Diffuse).v);
  } else {
    glEnable(GL_LIGHTING);
    ApplyFace(GL_FRONT, aMaterial.FrontProperties);
    ApplyFace(GL_BACK, aMaterial.BackProperties);
  }

  switch (aMaterial.BlendingMode) {
    case TGLBlendingMode::bmOpaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case TGLBlendingMode::bmTransparency:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      break;
    case TGLBlendingMode::bmAdditive:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
}

// Pixels a thread decoded ahead of the frame that shows them, with what holds them.
struct TDecodedPicture {
  scenegraph::TDecodedPixels holder;
  const std::uint8_t* pixels = nullptr;
};

TDecodedPicture Decode(const scenegraph::TTextureImage& aImage) {
  TDecodedPicture result;
  result.pixels = scenegraph::PixelsOf(aImage, result.holder);
  return result;
}

// A texture of aImage's pixels, decoded for the upload only where the picture is kept as its
// file's bytes (or taken from aDecoded, where that decoding was started earlier); 0 for one
// that does not decode, remembered so and drawn without its picture, not decoded again each
// frame.
GLuint Upload(const scenegraph::TTextureImage& aImage, std::future<TDecodedPicture>* aDecoded) {
  TDecodedPicture decoded;
  try {
    decoded = aDecoded != nullptr ? aDecoded->get() : Decode(aImage);
  } catch (const Exception&) {
  }
  const std::uint8_t* pixels = decoded.pixels;
  if (pixels == nullptr) {
    return 0;
  }
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, aImage.Width, aImage.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The edge's own pixels at the edge, so that the faces of a box meet without a seam.
  constexpr GLint kClampToEdge = 0x812F;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, kClampToEdge);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, kClampToEdge);
  return id;
}

// A face of a sky box seen from its centre: its material, its middle, its right and its up
// direction. The picture's top row lies along up, its first column against right.
struct TSkyFace {
  std::string scenegraph::TGLSkyBox::*name;
  TVector3f forward, right, up;
};
const TSkyFace kSkyFaces[] = {
    {&scenegraph::TGLSkyBox::MatNameFront, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    {&scenegraph::TGLSkyBox::MatNameBack, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {&scenegraph::TGLSkyBox::MatNameLeft, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {&scenegraph::TGLSkyBox::MatNameRight, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {&scenegraph::TGLSkyBox::MatNameTop, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {&scenegraph::TGLSkyBox::MatNameBottom, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
};
constexpr float kFaceCorners[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};

TVector3f CornerOf(const TSkyFace& aFace, const float (&aCorner)[2]) {
  return aFace.forward + aFace.right * aCorner[0] + aFace.up * aCorner[1];
}

// A sky box lies around the eye at any distance: only the box's turn and the view's turn count.
TMatrix4f SkyBoxView(const TMatrix4f& aAbsolute, const TMatrix4f& aView) {
  TMatrix4f turn;
  for (int row = 0; row < 3; ++row) {
    turn.SetRow(row, Normalized(aAbsolute.Row(row)), 0);
  }
  TMatrix4f view = aView;
  view.SetRow(3, {0, 0, 0}, 1);
  return turn * view;
}

// Whether all four corners of the face lie beyond the same plane of the view volume (left,
// right, bottom, top, near), in the clip coordinates aToClip gives.
bool OutsideTheView(const TSkyFace& aFace, const TMatrix4f& aToClip) {
  int beyond[5] = {};
  for (const auto& corner : kFaceCorners) {
    const TVector3f p = CornerOf(aFace, corner);
    float clip[4];
    for (int c = 0; c < 4; ++c) {
      clip[c] =
          p.x * aToClip.m[0][c] + p.y * aToClip.m[1][c] + p.z * aToClip.m[2][c] + aToClip.m[3][c];
    }
    beyond[0] += clip[0] < -clip[3] ? 1 : 0;
    beyond[1] += clip[0] > clip[3] ? 1 : 0;
    beyond[2] += clip[1] < -clip[3] ? 1 : 0;
    beyond[3] += clip[1] > clip[3] ? 1 : 0;
    beyond[4] += clip[2] < -clip[3] ? 1 : 0;
  }
  return std::find(std::begin(beyond), std::end(beyond), 4) != std::end(beyond);
}

// Calls aVisit(face, entry) for each face of the sky box that has a picture and is not wholly
// beyond one side of the view aToClip gives, in the order the faces are drawn. A face without a
// picture is not drawn (the background colour shows there), nor is a face out of view, so that
// a picture the camera has not looked at is not even decoded.
template <class TVisit>
void VisitFacesInView(const scenegraph::TGLSkyBox& aSkyBox, const TMatrix4f& aToClip,
                      TVisit&& aVisit) {
  for (const TSkyFace& face : kSkyFaces) {
    const scenegraph::TGLLibMaterial* entry =
        aSkyBox.MaterialLibrary->LibMaterialByName(aSkyBox.*face.name);
    if (entry != nullptr && !OutsideTheView(face, aToClip)) {
      aVisit(face, *entry);
    }
  }
}

// Calls aVisit(skyBox, absolute) for each sky box of the tree that is shown, depth-first.
template <class TVisit>
void VisitSkyBoxes(const scenegraph::TGLBaseSceneObject& aObject, const TMatrix4f& aParentAbsolute,
                   TVisit&& aVisit) {
  if (!aObject.Visible()) {
    return;
  }
  const TMatrix4f absolute = aObject.Matrix() * aParentAbsolute;
  if (const auto* skyBox = dynamic_cast<const scenegraph::TGLSkyBox*>(&aObject)) {
    aVisit(*skyBox, absolute);
    return;
  }
  for (int i = 0; i < aObject.Count(); ++i) {
    VisitSkyBoxes(*aObject.Children(i), absolute, aVisit);
  }
}

}  // namespace

struct TGLRenderer::TDecoding {
  std::shared_ptr<const scenegraph::TTextureImage> image;
  std::promise<TDecodedPicture> promise;
  std::future<TDecodedPicture> result = promise.get_future();
};

void TGLRenderer::Render(const scenegraph::TGLScene& aScene, const scenegraph::TGLCamera& aCamera,
                         int aWidth, int aHeight, TColorVector aBackground, int aLeft,
                         int aBottom) {
  if (aWidth <= 0 || aHeight <= 0) {
    return;
  }
  fMeshes.BeginFrame();
  fWidth = aWidth;
  fHeight = aHeight;
  fCamera = &aCamera;
  fFlares.clear();
  if (fMaxLights == 0) {
    GLint maxLights = 8;
    glGetIntegerv(GL_MAX_LIGHTS, &maxLights);
    fMaxLights = std::max(1, static_cast<int>(maxLights));
    fLights.reserve(static_cast<size_t>(fMaxLights));
    fFlares.reserve(8);
  }

  glViewport(aLeft, aBottom, aWidth, aHeight);
  glEnable(GL_SCISSOR_TEST);
  glScissor(aLeft, aBottom, aWidth, aHeight);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);  // a clear writes depth only through the mask
  glClearColor(aBackground.r, aBackground.g, aBackground.b, aBackground.a);
  glClearDepth(1.0);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  GLint sampleBuffers = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  fMultisampled = sampleBuffers > 0 && glIsEnabled(GL_MULTISAMPLE);
  // The frame keeps the background's alpha: what is drawn sets only the colours.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

  glMatrixMode(GL_PROJECTION);
  fProjection = aCamera.ProjectionMatrix(aWidth, aHeight);
  LoadMatrix(fProjection);
  fPixelsPerUnit = fProjection.m[1][1] * static_cast<float>(aHeight) / 2;
  glMatrixMode(GL_MODELVIEW);
  fView = aCamera.ViewMatrix();
  LoadMatrix(fView);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glShadeModel(GL_SMOOTH);
  // Scaled objects (free forms sized to the model) would otherwise carry scaled normals.
  glEnable(GL_NORMALIZE);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_FOG);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_STENCIL_TEST);
  glEnableClientState(GL_VERTEX_ARRAY);

  fLights.clear();
  CollectLights(aScene.Objects(), TMatrix4f::Identity());
  SetUpLights();

  // Sky boxes come first, at infinity, behind everything else.
  ForgetUnusedTextures();
  VisitSkyBoxes(aScene.Objects(), TMatrix4f::Identity(),
                [this](const scenegraph::TGLSkyBox& aSkyBox, const TMatrix4f& aAbsolute) {
                  DrawSkyBox(aSkyBox, aAbsolute);
                });
  // What was decoded ahead for this frame and not used by it is not kept.
  DropDecodings();

  DrawTree(aScene.Objects(), TMatrix4f::Identity());

  // Lens flares come last, additively over the finished scene.
  for (const TFlare& flare : fFlares) {
    DrawLensFlare(*flare.flare, flare.at);
  }

  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

void TGLRenderer::CollectLights(const scenegraph::TGLBaseSceneObject& aObject,
                                const TMatrix4f& aParentAbsolute) {
  const TMatrix4f absolute = aObject.Matrix() * aParentAbsolute;
  if (const auto* light = dynamic_cast<const scenegraph::TGLLightSource*>(&aObject)) {
    if (light->Shining && static_cast<int>(fLights.size()) < fMaxLights) {
      fLights.push_back({light, absolute});
    }
  }
  for (int i = 0; i < aObject.Count(); ++i) {
    CollectLights(*aObject.Children(i), absolute);
  }
}

void TGLRenderer::SetUpLights() {
  const GLfloat ambient[4] = {AmbientLight.r, AmbientLight.g, AmbientLight.b, AmbientLight.a};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  // Specular highlights from the true direction to the eye, not from the view axis.
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, TwoSidedLighting ? GL_TRUE : GL_FALSE);

  // Positions and directions are given in scene coordinates, through the view.
  LoadMatrix(fView);
  for (int i = 0; i < fMaxLights; ++i) {
    const GLenum id = static_cast<GLenum>(GL_LIGHT0 + i);
    if (i >= static_cast<int>(fLights.size())) {
      glDisable(id);
      continue;
    }
    const scenegraph::TGLLightSource& light = *fLights[static_cast<size_t>(i)].source;
    const TMatrix4f& absolute = fLights[static_cast<size_t>(i)].absolute;
    const TVector3f position = absolute.Row(3);
    const TVector3f direction = Normalized(absolute.Row(2));
    glEnable(id);
    glLightfv(id, GL_AMBIENT, ToGL(light.Ambient).v);
    glLightfv(id, GL_DIFFUSE, ToGL(light.Diffuse).v);
    glLightfv(id, GL_SPECULAR, ToGL(light.Specular).v);
    if (light.LightStyle == scenegraph::TLightStyle::lsParallel) {
      // A direction toward the light, at infinity.
      const GLfloat toward[4] = {-direction.x, -direction.y, -direction.z, 0.0f};
      glLightfv(id, GL_POSITION, toward);
      glLightf(id, GL_SPOT_CUTOFF, 180.0f);
    } else {
      const GLfloat at[4] = {position.x, position.y, position.z, 1.0f};
      glLightfv(id, GL_POSITION, at);
      const bool spot = light.SpotCutOff < 180.0f;
      const GLfloat along[3] = {direction.x, direction.y, direction.z};
      glLightfv(id, GL_SPOT_DIRECTION, along);
      glLightf(id, GL_SPOT_EXPONENT, 0.0f);
      glLightf(id, GL_SPOT_CUTOFF, spot ? std::clamp(light.SpotCutOff, 0.0f, 90.0f) : 180.0f);
    }
    glLightf(id, GL_CONSTANT_ATTENUATION, light.ConstAttenuation);
    glLightf(id, GL_LINEAR_ATTENUATION, light.LinearAttenuation);
    glLightf(id, GL_QUADRATIC_ATTENUATION, light.QuadraticAttenuation);
  }
}

void TGLRenderer::DrawTree(const scenegraph::TGLBaseSceneObject& aObject,
                           const TMatrix4f& aParentAbsolute) {
  if (!aObject.Visible()) {
    return;
  }
  // Objects with passes of their own are left out here with what hangs under them: sky boxes
  // (drawn first) and lens flares (noted here, drawn last). HUD sprites are drawn in screen
  // space and shadow planes with their shadows, both at their place in the tree.
  if (dynamic_cast<const scenegraph::TGLSkyBox*>(&aObject) != nullptr) {
    return;
  }
  if (const auto* plane = dynamic_cast<const scenegraph::TGLShadowPlane*>(&aObject)) {
    DrawShadowPlane(*plane, aObject.Matrix() * aParentAbsolute);
    return;
  }
  if (const auto* sprite = dynamic_cast<const scenegraph::TGLHUDSprite*>(&aObject)) {
    DrawSprite(*sprite);
    return;
  }
  const TMatrix4f absolute = aObject.Matrix() * aParentAbsolute;
  if (const auto* flare = dynamic_cast<const scenegraph::TGLLensFlare*>(&aObject)) {
    if (fFlares.size() < fFlares.capacity()) {  // room for a few, taken once
      fFlares.push_back({flare, absolute.Row(3)});
    }
    return;
  }
  DrawObject(aObject, absolute);
  for (int i = 0; i < aObject.Count(); ++i) {
    DrawTree(*aObject.Children(i), absolute);
  }
}

void TGLRenderer::DrawObject(const scenegraph::TGLBaseSceneObject& aObject,
                             const TMatrix4f& aAbsolute) {
  // Dummy cubes, lights, cameras and the scene's root show nothing themselves.
  if (const auto* sphere = dynamic_cast<const scenegraph::TGLSphere*>(&aObject)) {
    DrawMesh(*sphere, aAbsolute, fMeshes.Sphere(*sphere));
  } else if (const auto* pipe = dynamic_cast<const scenegraph::TGLPipe*>(&aObject)) {
    // Multisampled, a pixel that a sliver of a triangle covers in part takes the colour lit
    // for the pixel's centre, outside the sliver: carried on beyond the triangle, the colours
    // of a thin tube's many slivers turn dark or glaring. A tube of a few pixels across shows
    // no shading anyway: it is drawn as a band along its centre, as wide as the tube and at
    // least a pixel, which multisampling smooths like any other edge.
    const float diameter = fMultisampled ? ProjectedDiameter(*pipe, aAbsolute) : 0.0f;
    if (!fMultisampled || diameter >= kWidestBandTube) {
      DrawMesh(*pipe, aAbsolute, fMeshes.Pipe(*pipe));
      DrawCentreLine(*pipe, aAbsolute);
    } else {
      DrawCentreBand(*pipe, aAbsolute, std::max(diameter, 1.0f));
    }
  } else if (const auto* disk = dynamic_cast<const scenegraph::TGLDisk*>(&aObject)) {
    DrawMesh(*disk, aAbsolute, fMeshes.Disk(*disk));
  } else if (const auto* torus = dynamic_cast<const scenegraph::TGLTorus*>(&aObject)) {
    DrawMesh(*torus, aAbsolute, fMeshes.Torus(*torus));
  } else if (const auto* cone = dynamic_cast<const scenegraph::TGLCone*>(&aObject)) {
    DrawMesh(*cone, aAbsolute, fMeshes.Cone(*cone));
  } else if (const auto* freeForm = dynamic_cast<const scenegraph::TGLFreeForm*>(&aObject)) {
    DrawFreeForm(*freeForm, aAbsolute);
  }
}

void TGLRenderer::DrawMesh(const scenegraph::TGLCustomSceneObject& aObject,
                           const TMatrix4f& aAbsolute, const TMesh& aMesh) {
  DrawTriangles(aObject.Material.Effective(), aAbsolute, aMesh.Vertices.data(),
                aMesh.Normals.data(), aMesh.Indices.data(), static_cast<int>(aMesh.Indices.size()));
}

void TGLRenderer::DrawSprite(const scenegraph::TGLHUDSprite& aSprite) {
  // In pixels of the viewport, y downward, over or under the scene by its place in the tree.
  // Unlit: the scene's lights have no place in pixel space. A picture shows as it is, at the
  // material's alpha; without one the sprite takes the material's diffuse colour.
  const scenegraph::TGLMaterial& material = aSprite.Material.Effective();
  const TColorVector& diffuse = material.FrontProperties.Diffuse;
  // A blended sprite fainter than one step of a colour channel changes no pixel: the glare
  // spends most of its time at alpha 0, and would otherwise cost a blended pass over the
  // whole frame.
  if (material.BlendingMode != scenegraph::TGLBlendingMode::bmOpaque && diffuse.a * 255.0f < 1.0f) {
    return;
  }
  ApplyMaterial(material);
  glDisable(GL_LIGHTING);
  if (!material.Texture.Disabled && material.Texture.Image) {
    glColor4f(1, 1, 1, diffuse.a);
  } else {
    glColor4f(diffuse.r, diffuse.g, diffuse.b, diffuse.a);
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, fWidth, fHeight, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const TVector3f& centre = aSprite.Position();
  const float halfWidth = aSprite.Width / 2;
  const float halfHeight = aSprite.Height / 2;
  BindTexture(aSprite.Material.Effective().Texture);
  glNormal3f(0, 0, 1);
  glBegin(GL_QUADS);  // the picture's top row at the sprite's top
  glTexCoord2f(0, 0);
  glVertex2f(centre.x - halfWidth, centre.y - halfHeight);
  glTexCoord2f(0, 1);
  glVertex2f(centre.x - halfWidth, centre.y + halfHeight);
  glTexCoord2f(1, 1);
  glVertex2f(centre.x + halfWidth, centre.y + halfHeight);
  glTexCoord2f(1, 0);
  glVertex2f(centre.x + halfWidth, centre.y - halfHeight);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);
}

void TGLRenderer::DrawSkyBox(const scenegraph::TGLSkyBox& aSkyBox, const TMatrix4f& aAbsolute) {
  if (aSkyBox.MaterialLibrary == nullptr) {
    return;
  }
  const TMatrix4f view = SkyBoxView(aAbsolute, fView);
  LoadMatrix(view);
  const TMatrix4f toClip = view * fProjection;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  VisitFacesInView(aSkyBox, toClip,
                   [this](const TSkyFace& aFace, const scenegraph::TGLLibMaterial& aEntry) {
                     ApplyMaterial(aEntry.Material);
                     glDisable(GL_CULL_FACE);
                     glDepthMask(GL_FALSE);
                     if (!BindTexture(aEntry.Material.Texture)) {
                       return;
                     }
                     if ((aEntry.Material.MaterialOptions & scenegraph::moNoLighting) != 0) {
                       // The picture as it is: the same as modulating with white, without a
                       // colour to carry to every pixel.
                       glColor4f(1, 1, 1, 1);
                       glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
                     }
                     glBegin(GL_QUADS);
                     for (const auto& corner : kFaceCorners) {
                       const TVector3f p = CornerOf(aFace, corner);
                       glTexCoord2f((corner[0] + 1) / 2, (1 - corner[1]) / 2);
                       glNormal3f(-aFace.forward.x, -aFace.forward.y, -aFace.forward.z);
                       glVertex3f(p.x, p.y, p.z);
                     }
                     glEnd();
                   });
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

bool TGLRenderer::BindTexture(const scenegraph::TGLTexture& aTexture) {
  if (aTexture.Disabled || !aTexture.Image || aTexture.Image->Width <= 0 ||
      aTexture.Image->Height <= 0) {
    glDisable(GL_TEXTURE_2D);
    return false;
  }
  auto known = KnownTexture(aTexture.Image.get());
  if (known == fTextures.end()) {
    TDecoding* decoding = DecodingOf(aTexture.Image.get());
    fTextures.push_back(
        {aTexture.Image,
         Upload(*aTexture.Image, decoding != nullptr ? &decoding->result : nullptr)});
    known = std::prev(fTextures.end());
  }
  const GLuint id = known->id;
  if (id == 0) {
    glDisable(GL_TEXTURE_2D);
    return false;
  }
  glBindTexture(GL_TEXTURE_2D, id);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_TEXTURE_2D);
  return true;
}

TGLRenderer::TGLRenderer() = default;

TGLRenderer::~TGLRenderer() {
  DropDecodings();
}

void TGLRenderer::PrepareSkyBoxes(const scenegraph::TGLScene& aScene,
                                  const scenegraph::TGLCamera& aCamera, int aWidth, int aHeight) {
  DropDecodings();
  if (aWidth <= 0 || aHeight <= 0) {
    return;
  }
  const TMatrix4f projection = aCamera.ProjectionMatrix(aWidth, aHeight);
  const TMatrix4f cameraView = aCamera.ViewMatrix();
  VisitSkyBoxes(
      aScene.Objects(), TMatrix4f::Identity(),
      [&](const scenegraph::TGLSkyBox& aSkyBox, const TMatrix4f& aAbsolute) {
        if (aSkyBox.MaterialLibrary == nullptr) {
          return;
        }
        const TMatrix4f toClip = SkyBoxView(aAbsolute, cameraView) * projection;
        VisitFacesInView(
            aSkyBox, toClip, [&](const TSkyFace&, const scenegraph::TGLLibMaterial& aEntry) {
              const scenegraph::TGLTexture& texture = aEntry.Material.Texture;
              const scenegraph::TTextureImage* image = texture.Image.get();
              if (texture.Disabled || image == nullptr || image->Encoded.empty() ||
                  KnownTexture(image) != fTextures.end() || DecodingOf(image) != nullptr) {
                return;
              }
              auto decoding = std::make_unique<TDecoding>();
              decoding->image = texture.Image;
              fDecodings.push_back(std::move(decoding));
            });
      });
  if (fDecodings.empty()) {
    return;
  }
  // fDecodings stays as it is until the thread has ended (DropDecodings).
  fStopDecoding = false;
  fDecoder = std::thread([this] {
    for (const auto& decoding : fDecodings) {
      if (fStopDecoding) {
        return;
      }
      try {
        decoding->promise.set_value(Decode(*decoding->image));
      } catch (...) {
        decoding->promise.set_exception(std::current_exception());
      }
    }
  });
}

std::vector<TGLRenderer::TTexture>::iterator TGLRenderer::KnownTexture(
    const scenegraph::TTextureImage* aImage) {
  return std::find_if(fTextures.begin(), fTextures.end(),
                      [&](const TTexture& aKnown) { return aKnown.image.get() == aImage; });
}

TGLRenderer::TDecoding* TGLRenderer::DecodingOf(const scenegraph::TTextureImage* aImage) {
  for (const auto& decoding : fDecodings) {
    if (decoding->image.get() == aImage && decoding->result.valid()) {
      return decoding.get();
    }
  }
  return nullptr;
}

void TGLRenderer::DropDecodings() {
  fStopDecoding = true;
  if (fDecoder.joinable()) {
    fDecoder.join();
  }
  fDecodings.clear();
}

void TGLRenderer::ForgetUnusedTextures() {
  // A picture that only this cache still holds belongs to no material any more.
  for (size_t i = 0; i < fTextures.size();) {
    if (fTextures[i].image.use_count() == 1) {
      const GLuint id = fTextures[i].id;
      if (id != 0) {
        glDeleteTextures(1, &id);
      }
      fTextures.erase(fTextures.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void TGLRenderer::DrawShadowPlane(const scenegraph::TGLShadowPlane& aPlane,
                                  const TMatrix4f& aAbsolute) {
  const float halfWidth = aPlane.Width / 2;
  const float halfHeight = aPlane.Height / 2;
  const bool transparent = (aPlane.ShadowOptions & scenegraph::spoTransparent) != 0;

  // The plane where it is seen marks the stencil; a transparent one shows nothing itself.
  glEnable(GL_STENCIL_TEST);
  glClear(GL_STENCIL_BUFFER_BIT);
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  ApplyMaterial(aPlane.Material.Effective());
  glDisable(GL_CULL_FACE);
  if (transparent) {
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
  }
  LoadMatrix(aAbsolute * fView);
  glNormal3f(0, 0, 1);
  glBegin(GL_QUADS);
  glVertex3f(-halfWidth, -halfHeight, 0);
  glVertex3f(halfWidth, -halfHeight, 0);
  glVertex3f(halfWidth, halfHeight, 0);
  glVertex3f(-halfWidth, halfHeight, 0);
  glEnd();
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

  if (aPlane.ShadowingObject != nullptr && aPlane.ShadowedLight != nullptr &&
      aPlane.ShadowingObject->Visible()) {
    // The shadowing object flattened onto the plane from the light: each marked pixel is
    // darkened once.
    const TVector3f point = aAbsolute.Row(3);
    const TVector3f normal = Normalized(aAbsolute.Row(2));
    const TVector3f light = aPlane.ShadowedLight->AbsolutePosition();
    const float plane[4] = {normal.x, normal.y, normal.z, -Dot(normal, point)};
    const float at[4] = {light.x, light.y, light.z, 1.0f};
    const float dot = plane[0] * at[0] + plane[1] * at[1] + plane[2] * at[2] + plane[3];
    TMatrix4f shadow;
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        shadow.m[row][column] = (row == column ? dot : 0.0f) - at[column] * plane[row];
      }
    }
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisableClientState(GL_NORMAL_ARRAY);
    const scenegraph::TColorVector& colour = aPlane.ShadowColor;
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    const scenegraph::TGLBaseSceneObject* parent = aPlane.ShadowingObject->Parent();
    DrawShadowTree(*aPlane.ShadowingObject,
                   parent != nullptr ? parent->AbsoluteMatrix() : TMatrix4f::Identity(), shadow);
    glEnable(GL_DEPTH_TEST);
  }
  glDisable(GL_STENCIL_TEST);
}

void TGLRenderer::DrawShadowTree(const scenegraph::TGLBaseSceneObject& aObject,
                                 const TMatrix4f& aParentAbsolute, const TMatrix4f& aShadow) {
  if (!aObject.Visible()) {
    return;
  }
  const TMatrix4f absolute = aObject.Matrix() * aParentAbsolute;
  const TMesh* mesh = nullptr;
  const TVector3f* vertices = nullptr;
  const std::uint32_t* indices = nullptr;
  int count = 0;
  int lines = 0;  // points of a centre line in fLinePoints
  if (const auto* sphere = dynamic_cast<const scenegraph::TGLSphere*>(&aObject)) {
    mesh = &fMeshes.Sphere(*sphere);
  } else if (const auto* pipe = dynamic_cast<const scenegraph::TGLPipe*>(&aObject)) {
    mesh = &fMeshes.Pipe(*pipe);
    // The shadow of a tube thinner than a pixel falls apart into dashes as the tube does: the
    // same line along its centre keeps it whole.
    pipe->CentreLine(fLinePoints);
    lines = fLinePoints.size() >= 2 ? static_cast<int>(fLinePoints.size()) : 0;
  } else if (const auto* disk = dynamic_cast<const scenegraph::TGLDisk*>(&aObject)) {
    mesh = &fMeshes.Disk(*disk);
  } else if (const auto* torus = dynamic_cast<const scenegraph::TGLTorus*>(&aObject)) {
    mesh = &fMeshes.Torus(*torus);
  } else if (const auto* cone = dynamic_cast<const scenegraph::TGLCone*>(&aObject)) {
    mesh = &fMeshes.Cone(*cone);
  } else if (const auto* freeForm = dynamic_cast<const scenegraph::TGLFreeForm*>(&aObject)) {
    const bool valid = std::all_of(freeForm->Indices.begin(), freeForm->Indices.end(),
                                   [&](std::uint32_t i) { return i < freeForm->Vertices.size(); });
    if (valid) {
      vertices = freeForm->Vertices.data();
      indices = freeForm->Indices.data();
      count = static_cast<int>(freeForm->Indices.size() / 3 * 3);
    }
  }
  if (mesh != nullptr) {
    vertices = mesh->Vertices.data();
    indices = mesh->Indices.data();
    count = static_cast<int>(mesh->Indices.size());
  }
  if (count > 0 || lines > 0) {
    LoadMatrix(absolute * aShadow * fView);
  }
  if (count > 0) {
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, indices);
  }
  if (lines > 0) {
    glLineWidth(1.0f);
    glVertexPointer(3, GL_FLOAT, 0, fLinePoints.data());
    glDrawArrays(GL_LINE_STRIP, 0, lines);
  }
  for (int i = 0; i < aObject.Count(); ++i) {
    DrawShadowTree(*aObject.Children(i), absolute, aShadow);
  }
}

void TGLRenderer::DrawLensFlare(const scenegraph::TGLLensFlare& aFlare, const TVector3f& aAt) {
  const float size = aFlare.CurrentSize();
  const scenegraph::TScreenPoint screen = fCamera->WorldToScreen(aAt, fWidth, fHeight);
  if (size <= 0.5f || !screen.inFront) {
    return;
  }
  // Additive, unlit, over everything, in pixels with y upward (the buffer's own way).
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, fWidth, 0, fHeight, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  const float x = screen.position.x;
  const float y = screen.position.y;
  const int segments = std::clamp(aFlare.Resolution, 6, 256);
  constexpr float kTwoPi = 6.28318531f;
  // The same random choices in every frame.
  std::uint32_t seed = static_cast<std::uint32_t>(aFlare.Seed);
  auto random = [&seed] {
    seed = seed * 134775813u + 1u;
    return static_cast<float>(seed) * (1.0f / 4294967296.0f);
  };
  auto disc = [&](float aX, float aY, float aRadius, float aR, float aG, float aB, float aA) {
    // A disc of no size or wholly off the screen colours no pixel.
    if (aRadius <= 0.0f || aX + aRadius < 0.0f || aX - aRadius > static_cast<float>(fWidth) ||
        aY + aRadius < 0.0f || aY - aRadius > static_cast<float>(fHeight)) {
      return;
    }
    glBegin(GL_TRIANGLE_FAN);
    glColor4f(aR, aG, aB, aA);
    glVertex2f(aX, aY);
    glColor4f(aR, aG, aB, 0.0f);
    for (int i = 0; i <= segments; ++i) {
      const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
      glVertex2f(aX + aRadius * std::cos(angle), aY + aRadius * std::sin(angle));
    }
    glEnd();
  };

  // The glow: a wide faint halo and a small bright core.
  disc(x, y, size * 0.45f, 1.0f, 0.95f, 0.85f, 0.3f);
  disc(x, y, size * 0.18f, 1.0f, 0.97f, 0.9f, 0.5f);
  disc(x, y, size * 0.06f, 1.0f, 1.0f, 1.0f, 0.95f);
  // Thin streaks through the light point.
  const float streak = size * 0.9f;
  glBegin(GL_TRIANGLES);
  for (int k = 0; k < 3; ++k) {
    const float angle = kTwoPi * (0.125f + static_cast<float>(k) / 6.0f);
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    const float width = size * 0.012f + 0.5f;
    for (const float sign : {1.0f, -1.0f}) {
      glColor4f(1.0f, 0.95f, 0.9f, 0.5f);
      glVertex2f(x - dy * width, y + dx * width);
      glVertex2f(x + dy * width, y - dx * width);
      glColor4f(1.0f, 0.95f, 0.9f, 0.0f);
      glVertex2f(x + sign * dx * streak, y + sign * dy * streak);
    }
  }
  glEnd();
  // The ring.
  const float inner = size * 0.34f;
  const float outer = size * 0.38f;
  glBegin(GL_TRIANGLE_STRIP);
  for (int i = 0; i <= segments; ++i) {
    const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
    glColor4f(0.7f, 0.8f, 1.0f, 0.0f);
    glVertex2f(x + inner * std::cos(angle), y + inner * std::sin(angle));
    glColor4f(0.7f, 0.8f, 1.0f, 0.12f);
    glVertex2f(x + outer * std::cos(angle), y + outer * std::sin(angle));
  }
  glEnd();
  // Fine rays of random length.
  glBegin(GL_LINES);
  for (int i = 0; i < segments; ++i) {
    const float angle = kTwoPi * random();
    const float length = size * (0.15f + 0.45f * random());
    glColor4f(1.0f, 1.0f, 0.9f, 0.35f);
    glVertex2f(x, y);
    glColor4f(1.0f, 1.0f, 0.9f, 0.0f);
    glVertex2f(x + length * std::cos(angle), y + length * std::sin(angle));
  }
  glEnd();
  // Secondary flares along the line from the light through the centre of the screen.
  const float cx = static_cast<float>(fWidth) / 2;
  const float cy = static_cast<float>(fHeight) / 2;
  for (int i = 0; i < 6; ++i) {
    const float t = 0.3f + 1.7f * random();
    const float radius = size * (0.03f + 0.12f * random());
    const float tint = random();
    disc(x + (cx - x) * t, y + (cy - y) * t, radius, 0.5f + 0.5f * tint, 0.7f, 1.0f - 0.5f * tint,
         0.25f);
  }

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);
}

void TGLRenderer::DrawCentreLine(const scenegraph::TGLPipe& aPipe, const TMatrix4f& aAbsolute) {
  // A tube thinner than a pixel falls apart into dashes where it misses the pixels' centres.
  // A line of one pixel along its centre keeps it whole; inside a thicker tube the tube's own
  // surface hides it. Its normals face the eye, so it takes the tube's lit colour.
  aPipe.CentreLine(fLinePoints);
  if (fLinePoints.size() < 2) {
    return;
  }
  ApplyMaterial(aPipe.Material.Effective());
  LoadMatrix(aAbsolute * fView);
  const TVector3f eye = scenegraph::InvertAffine(aAbsolute * fView).TransformPoint({0, 0, 0});
  glLineWidth(1.0f);
  glBegin(GL_LINE_STRIP);
  for (const TVector3f& point : fLinePoints) {
    const TVector3f normal = Normalized(eye - point);
    glNormal3f(normal.x, normal.y, normal.z);
    glVertex3f(point.x, point.y, point.z);
  }
  glEnd();
}

void TGLRenderer::DrawCentreBand(const scenegraph::TGLPipe& aPipe, const TMatrix4f& aAbsolute,
                                 float aWidth) {
  aPipe.CentreLine(fLinePoints);
  if (fLinePoints.size() < 2) {
    return;
  }
  // In eye space, where the eye is the origin: each point of the centre line widened across
  // the line and across the way to the eye, by half the width in pixels at its distance. The
  // normals face the eye, as the line's do.
  const TMatrix4f modelView = aAbsolute * fView;
  for (TVector3f& point : fLinePoints) {
    point = modelView.TransformPoint(point);
  }
  ApplyMaterial(aPipe.Material.Effective());
  glDisable(GL_CULL_FACE);
  LoadMatrix(TMatrix4f::Identity());
  const size_t last = fLinePoints.size() - 1;
  glBegin(GL_TRIANGLE_STRIP);
  for (size_t i = 0; i <= last; ++i) {
    const TVector3f& point = fLinePoints[i];
    const TVector3f along = fLinePoints[std::min(i + 1, last)] - fLinePoints[i > 0 ? i - 1 : 0];
    const TVector3f across = Normalized(Cross(along, point));
    const float half = aWidth / 2 * std::max(-point.z, 0.0f) / fPixelsPerUnit;
    const TVector3f normal = Normalized(point * -1.0f);
    glNormal3f(normal.x, normal.y, normal.z);
    const TVector3f left = point + across * half;
    const TVector3f right = point - across * half;
    glVertex3f(left.x, left.y, left.z);
    glVertex3f(right.x, right.y, right.z);
  }
  glEnd();
}

float TGLRenderer::ProjectedDiameter(const scenegraph::TGLPipe& aPipe,
                                     const TMatrix4f& aAbsolute) const {
  const TMatrix4f modelView = aAbsolute * fView;
  const float pixels =
      2 * aPipe.Radius * Length(modelView.TransformVector({1, 0, 0})) * fPixelsPerUnit;
  float widest = 0;
  for (const TVector3f& node : aPipe.Nodes()) {
    const float distance = -modelView.TransformPoint(node).z;
    if (distance <= 0 || pixels >= kWidestBandTube * distance) {
      // At the camera or behind it, or wide where it is: a tube.
      return kWidestBandTube;
    }
    widest = std::max(widest, pixels / distance);
  }
  return widest;
}

void TGLRenderer::DrawFreeForm(const scenegraph::TGLFreeForm& aFreeForm,
                               const TMatrix4f& aAbsolute) {
  // The arrays belong to the object and may be changed by anyone: a mesh that refers to a
  // vertex it does not have is not drawn, and one without a normal per vertex gets the normal
  // +z everywhere.
  const size_t vertexCount = aFreeForm.Vertices.size();
  for (const std::uint32_t index : aFreeForm.Indices) {
    if (index >= vertexCount) {
      return;
    }
  }
  const bool hasNormals = aFreeForm.Normals.size() >= vertexCount;
  const int indexCount = static_cast<int>(aFreeForm.Indices.size() / 3 * 3);
  DrawTriangles(aFreeForm.Material.Effective(), aAbsolute, aFreeForm.Vertices.data(),
                hasNormals ? aFreeForm.Normals.data() : nullptr, aFreeForm.Indices.data(),
                indexCount);
}

void TGLRenderer::DrawTriangles(const scenegraph::TGLMaterial& aMaterial,
                                const TMatrix4f& aAbsolute, const TVector3f* aVertices,
                                const TVector3f* aNormals, const std::uint32_t* aIndices,
                                int aIndexCount) {
  if (aIndexCount <= 0) {
    return;
  }
  ApplyMaterial(aMaterial);
  LoadMatrix(aAbsolute * fView);
  // A mirroring matrix turns the triangles' winding over.
  glFrontFace(Determinant3(aAbsolute) < 0.0f ? GL_CW : GL_CCW);
  glVertexPointer(3, GL_FLOAT, 0, aVertices);
  if (aNormals != nullptr) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, 0, aNormals);
  } else {
    glDisableClientState(GL_NORMAL_ARRAY);
    glNormal3f(0.0f, 0.0f, 1.0f);
  }
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(aIndexCount), GL_UNSIGNED_INT, aIndices);
}

}  // namespace qm::render
