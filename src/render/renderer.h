#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "render/mesh_cache.h"
#include "scenegraph/color_vector.h"
#include "scenegraph/matrix.h"

namespace qm::scenegraph {
class TGLBaseSceneObject;
class TGLCamera;
class TGLCustomSceneObject;
class TGLFreeForm;
class TGLHUDSprite;
class TGLSkyBox;
struct TGLTexture;
struct TTextureImage;
class TGLShadowPlane;
class TGLLensFlare;
class TGLPipe;
class TGLLightSource;
class TGLScene;
struct TGLMaterial;
}  // namespace qm::scenegraph

namespace qm::render {

// Draws a scene graph into the current OpenGL context with the fixed-function pipeline of
// OpenGL 1.1 (client-side vertex arrays, fixed-function lighting), so it needs no extension.
//
// A frame: the viewport and the background, the camera's projection and view, depth test,
// back faces culled unless a material says otherwise, and every shining light source of the
// tree (visible or not) as a fixed-function light: its absolute position, colours and
// attenuation; a parallel light shines along its direction, the others from their position,
// as a spot along their direction when SpotCutOff is below 180 (at most 90 is honoured).
// Then the objects depth-first in the order of the children lists, each with its absolute
// matrix; an invisible object is skipped with everything under it.
//
// Surfaces take the Effective() material: front and back colours and shininess, culling
// (fcNoCull shows back faces, fcCull hides them, fcBufferDefault culls), moNoLighting (drawn
// in the front diffuse colour, unlit), and blending (bmTransparency mixes by the diffuse alpha
// without writing depth, bmAdditive adds the colour weighted by its alpha, also without
// writing depth). Textures are not drawn. The frame's alpha channel keeps the background's
// alpha.
//
// Shape meshes are cached per object and rebuilt only when their parameters change; pipes are
// remade every frame into the same buffers; free-form meshes are drawn from the object's own
// arrays. After the first frame of a scene, a frame allocates nothing.
class TGLRenderer {
 public:
  TGLRenderer();
  TGLRenderer(const TGLRenderer&) = delete;
  TGLRenderer& operator=(const TGLRenderer&) = delete;
  ~TGLRenderer();

  // The light every lit surface gets without any light source.
  scenegraph::TColorVector AmbientLight{0.2f, 0.2f, 0.2f, 1.0f};
  // Lights back faces (which only surfaces without culling show) as back faces, with the
  // material's back properties; without it they take the front's lighting.
  bool TwoSidedLighting = true;

  // Draws the scene as aCamera sees it into a viewport of aWidth x aHeight pixels of the
  // current context, over aBackground, with its lower left corner at (aLeft, aBottom) of the
  // drawing buffer; nothing outside it changes. Does nothing for an empty viewport.
  void Render(const scenegraph::TGLScene& aScene, const scenegraph::TGLCamera& aCamera, int aWidth,
              int aHeight, scenegraph::TColorVector aBackground, int aLeft = 0, int aBottom = 0);

  // Starts decoding, on a thread of its own, the pictures kept as their files' bytes of the sky
  // box faces that aCamera shows in a view of aWidth x aHeight pixels, so that the next frame
  // finds them decoded. Needs no OpenGL context: it is meant for the time while the window and
  // its context are made. The next Render uses what it needs of them and drops the rest; where
  // it shows a face that was not prepared, it decodes that face itself, as without this.
  void PrepareSkyBoxes(const scenegraph::TGLScene& aScene, const scenegraph::TGLCamera& aCamera,
                       int aWidth, int aHeight);

  const TMeshCache& Meshes() const { return fMeshes; }
  // The textures made for the pictures that the scene's materials show.
  int TextureCount() const { return static_cast<int>(fTextures.size()); }

 private:
  struct TLight {
    const scenegraph::TGLLightSource* source = nullptr;
    scenegraph::TMatrix4f absolute;
  };

  void CollectLights(const scenegraph::TGLBaseSceneObject& aObject,
                     const scenegraph::TMatrix4f& aParentAbsolute);
  void SetUpLights();
  void DrawTree(const scenegraph::TGLBaseSceneObject& aObject,
                const scenegraph::TMatrix4f& aParentAbsolute);
  void DrawObject(const scenegraph::TGLBaseSceneObject& aObject,
                  const scenegraph::TMatrix4f& aAbsolute);
  void DrawSprite(const scenegraph::TGLHUDSprite& aSprite);
  void DrawSkyBox(const scenegraph::TGLSkyBox& aSkyBox, const scenegraph::TMatrix4f& aAbsolute);
  // Binds the texture's picture (uploaded once) and turns texturing on; false, with texturing
  // off, for a texture that is disabled or holds no picture.
  bool BindTexture(const scenegraph::TGLTexture& aTexture);
  void ForgetUnusedTextures();
  void DrawShadowPlane(const scenegraph::TGLShadowPlane& aPlane,
                       const scenegraph::TMatrix4f& aAbsolute);
  // The shadowing object's surfaces, flattened by aShadow onto a plane, in the current colour.
  void DrawShadowTree(const scenegraph::TGLBaseSceneObject& aObject,
                      const scenegraph::TMatrix4f& aParentAbsolute,
                      const scenegraph::TMatrix4f& aShadow);
  void DrawLensFlare(const scenegraph::TGLLensFlare& aFlare, const TVector3f& aAt);
  void DrawCentreLine(const scenegraph::TGLPipe& aPipe, const scenegraph::TMatrix4f& aAbsolute);
  // A band of aWidth pixels along the tube's centre, facing the eye and lit as the tube's
  // side that faces it.
  void DrawCentreBand(const scenegraph::TGLPipe& aPipe, const scenegraph::TMatrix4f& aAbsolute,
                      float aWidth);
  // The tube's width on the screen, in pixels, where it is widest; kWidestBandTube when it
  // reaches the camera or lies behind it, or is at least that wide somewhere.
  float ProjectedDiameter(const scenegraph::TGLPipe& aPipe,
                          const scenegraph::TMatrix4f& aAbsolute) const;
  // Multisampled, a tube narrower than this many pixels is drawn as a band.
  static constexpr float kWidestBandTube = 3.0f;
  void DrawFreeForm(const scenegraph::TGLFreeForm& aFreeForm,
                    const scenegraph::TMatrix4f& aAbsolute);
  void DrawMesh(const scenegraph::TGLCustomSceneObject& aObject,
                const scenegraph::TMatrix4f& aAbsolute, const TMesh& aMesh);
  // Draws aIndexCount indices of triangles over the given arrays (aNormals may be null).
  void DrawTriangles(const scenegraph::TGLMaterial& aMaterial,
                     const scenegraph::TMatrix4f& aAbsolute, const TVector3f* aVertices,
                     const TVector3f* aNormals, const std::uint32_t* aIndices, int aIndexCount);

  TMeshCache fMeshes;
  std::vector<TLight> fLights;
  scenegraph::TMatrix4f fView;
  scenegraph::TMatrix4f fProjection;
  std::vector<TVector3f> fLinePoints;  // a pipe's centre line, reused
  int fMaxLights = 0;
  int fWidth = 0;
  int fHeight = 0;
  // Pixels a length of one covers at a distance of one in front of the camera.
  float fPixelsPerUnit = 0;
  // Whether the frame is drawn multisampled.
  bool fMultisampled = false;
  const scenegraph::TGLCamera* fCamera = nullptr;
  struct TFlare {
    const scenegraph::TGLLensFlare* flare;
    TVector3f at;  // in scene coordinates
  };
  std::vector<TFlare> fFlares;  // found while the tree is drawn, drawn after it
  struct TTexture {
    std::shared_ptr<const scenegraph::TTextureImage> image;  // kept while its texture lives
    unsigned id;
  };
  std::vector<TTexture> fTextures;
  // The texture made for aImage, or fTextures.end().
  std::vector<TTexture>::iterator KnownTexture(const scenegraph::TTextureImage* aImage);
  // Pictures PrepareSkyBoxes decodes on fDecoder, in the order the faces are drawn.
  struct TDecoding;
  std::vector<std::unique_ptr<TDecoding>> fDecodings;
  std::thread fDecoder;
  std::atomic<bool> fStopDecoding{false};  // the pictures not yet begun are not needed
  // The decoding of aImage that PrepareSkyBoxes started, or nullptr.
  TDecoding* DecodingOf(const scenegraph::TTextureImage* aImage);
  // Stops the decoder after the picture it is decoding and drops what it decoded.
  void DropDecodings();
};

}  // namespace qm::render
