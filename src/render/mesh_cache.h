#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/mesh.h"

namespace qm::scenegraph {
class TGLBaseSceneObject;
class TGLCone;
class TGLDisk;
class TGLPipe;
class TGLSphere;
class TGLTorus;
}  // namespace qm::scenegraph

namespace qm::render {

// The meshes of the objects drawn, one per object. A shape's mesh is built when the object is
// first met and again only when its shape parameters change; a pipe's mesh is remade on every
// call from its centre line, into the same buffers. Entries are found by the object's address
// and checked against the kind and parameters they were built from, so an object that takes
// the address of a freed one gets a mesh of its own. The entries that a frame did not use are
// dropped when the next frame begins. After the first frame of a scene nothing is allocated as
// long as the tree keeps its objects.
class TMeshCache {
 public:
  const TMesh& Sphere(const scenegraph::TGLSphere& aSphere);
  const TMesh& Disk(const scenegraph::TGLDisk& aDisk);
  const TMesh& Torus(const scenegraph::TGLTorus& aTorus);
  const TMesh& Cone(const scenegraph::TGLCone& aCone);
  const TMesh& Pipe(const scenegraph::TGLPipe& aPipe);

  // Starts a frame: drops the entries that the last frame did not use.
  void BeginFrame();
  int Count() const { return static_cast<int>(fEntries.size()); }
  // How many meshes were built (pipes excepted) since the cache was made.
  std::uint64_t BuildCount() const { return fBuildCount; }

 private:
  enum class TKind { kSphere, kDisk, kTorus, kCone, kPipe };
  using TKey = std::array<float, 4>;
  struct TEntry {
    TKind kind = TKind::kSphere;
    TKey key{};
    bool built = false;
    std::uint64_t frame = 0;
    TMesh mesh;
    std::vector<TVector3f> centreLine;  // pipes only
  };

  // The object's entry, stamped with this frame; aFresh tells whether its mesh must be built.
  TEntry& Entry(const scenegraph::TGLBaseSceneObject& aObject, TKind aKind, const TKey& aKey,
                bool& aFresh);

  std::unordered_map<const scenegraph::TGLBaseSceneObject*, TEntry> fEntries;
  std::uint64_t fFrame = 0;
  std::uint64_t fBuildCount = 0;
};

}  // namespace qm::render
