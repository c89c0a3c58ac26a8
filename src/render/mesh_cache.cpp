/*
 * Serves the renderer a mesh for a scene object, building it only when the stored one no longer
 * fits. The shape methods pack their parameters into a key, and Entry compares it with the one
 * kept from the last build. Entry also stamps the frame number, by which BeginFrame later decides
 * what to drop. Returned references point into the map: they survive insertions but not the
 * dropping of their entry.
 */
#include "render/mesh_cache.h"

#include <cstring>

#include "render/pipe_mesh.h"
#include "render/shape_meshes.h"
#include "scenegraph/cone.h"
#include "scenegraph/disk.h"
#include "scenegraph/pipe.h"
#include "scenegraph/sphere.h"
#include "scenegraph/torus.h"

namespace qm::render {

namespace {

// Bitwise equality, so that a NaN parameter does not rebuild on every frame.
bool SameKey(const std::array<float, 4>& a, const std::array<float, 4>& b) {
  // 0.0f and -0.0f differ here, which costs a rebuild but never leaves a stale mesh.
  return std::memcmp(a.data(), b.data(), sizeof(float) * a.size()) == 0;
}

float AsFloat(int aValue) {
  return static_cast<float>(aValue);
}

}  // namespace

TMeshCache::TEntry& TMeshCache::Entry(const scenegraph::TGLBaseSceneObject& aObject, TKind aKind,
                                      const TKey& aKey, bool& aFresh) {
  TEntry& entry = fEntries[&aObject];
  // Must come before the assignments below, which overwrite what it compares.
  aFresh = !entry.built || entry.kind != aKind || !SameKey(entry.key, aKey);
  entry.kind = aKind;
  entry.key = aKey;
  entry.built = true;
  entry.frame = fFrame;
  if (aFresh && aKind != TKind::kPipe) {
    ++fBuildCount;
  }
  return entry;
}

const TMesh& TMeshCache::Sphere(const scenegraph::TGLSphere& aSphere) {
  bool fresh = false;
  TEntry& entry =
      Entry(aSphere, TKind::kSphere,
            {aSphere.Radius, AsFloat(aSphere.Slices), AsFloat(aSphere.Stacks), 0.0f}, fresh);
  if (fresh) {
    BuildSphereMesh(aSphere.Radius, aSphere.Slices, aSphere.Stacks, entry.mesh);
  }
  return entry.mesh;
}

const TMesh& TMeshCache::Disk(const scenegraph::TGLDisk& aDisk) {
  bool fresh = false;
  // The key has to hold each parameter given to the builder, or a change to it would go unnoticed.
  TEntry& entry = Entry(
      aDisk, TKind::kDisk,
      {aDisk.InnerRadius, aDisk.OuterRadius, AsFloat(aDisk.Slices), AsFloat(aDisk.Loops)}, fresh);
  if (fresh) {
    BuildDiskMesh(aDisk.InnerRadius, aDisk.OuterRadius, aDisk.Slices, aDisk.Loops, entry.mesh);
  }
  return entry.mesh;
}

const TMesh& TMeshCache::Torus(const scenegraph::TGLTorus& aTorus) {
  bool fresh = false;
  TEntry& entry =
      Entry(aTorus, TKind::kTorus,
            {aTorus.MajorRadius, aTorus.MinorRadius, AsFloat(aTorus.Rings), AsFloat(aTorus.Sides)},
            fresh);
  if (fresh) {
    BuildTorusMesh(aTorus.MajorRadius, aTorus.MinorRadius, aTorus.Rings, aTorus.Sides, entry.mesh);
  }
  return entry.mesh;
}

const TMesh& TMeshCache::Cone(const scenegraph::TGLCone& aCone) {
  bool fresh = false;
  TEntry& entry = Entry(
      aCone, TKind::kCone,
      {aCone.BottomRadius, aCone.Height, AsFloat(aCone.Slices), AsFloat(aCone.Stacks)}, fresh);
  if (fresh) {
    BuildConeMesh(aCone.BottomRadius, aCone.Height, aCone.Slices, aCone.Stacks, entry.mesh);
  }
  return entry.mesh;
}

const TMesh& TMeshCache::Pipe(const scenegraph::TGLPipe& aPipe) {
  bool fresh = false;
  // The key stays empty because the mesh is remade below anyway; fresh then means a new entry or a
  // change of kind.
  TEntry& entry = Entry(aPipe, TKind::kPipe, {}, fresh);
  if (fresh) {
    // BuildPipeMesh keeps indices whose count already fits; an empty list never does, as even two
    // rings of three sides need 18.
    entry.mesh.Indices.clear();  // the indices of another kind of mesh must not be kept
  }
  aPipe.CentreLine(entry.centreLine);
  BuildPipeMesh(entry.centreLine, aPipe.Radius, aPipe.Slices, entry.mesh);
  return entry.mesh;
}

void TMeshCache::BeginFrame() {
  // Compares before the increment: with fFrame at 7, entries stamped 7 stay and those stamped 6
  // go, then frame 8 starts.
  std::erase_if(fEntries, [this](const auto& aItem) { return aItem.second.frame != fFrame; });
  ++fFrame;
}

}  // namespace qm::render
