#pragma once

#include "render/mesh.h"

namespace qm::render {

// The meshes of the scene graph's shapes, in their own frames as the scene graph places them.
// Each replaces the content of aMesh, reusing its vectors' capacity. Counts below the least
// that makes a closed shape are raised to it (3 around a circle, 2 stacks of a sphere, 1 ring
// of a disk or stack of a cone), and a count above kMaxShapeDivisions is lowered to it.

constexpr int kMaxShapeDivisions = 1024;

// A sphere of aRadius on the origin, its poles on the y axis: aSlices around y, aStacks from
// pole to pole.
void BuildSphereMesh(float aRadius, int aSlices, int aStacks, TMesh& aMesh);

// A flat ring in the x-y plane facing +z, from aInnerRadius (0 for a full disk) to
// aOuterRadius: aSlices around z, aLoops rings between the two radii.
void BuildDiskMesh(float aInnerRadius, float aOuterRadius, int aSlices, int aLoops, TMesh& aMesh);

// A torus in the x-y plane around z: aRings around the big circle of aMajorRadius, aSides
// around the tube of aMinorRadius.
void BuildTorusMesh(float aMajorRadius, float aMinorRadius, int aRings, int aSides, TMesh& aMesh);

// A cone on the y axis: its base of aBottomRadius at y = -aHeight/2 with a cap facing -y, its
// apex at +aHeight/2; aSlices around y, aStacks from base to apex.
void BuildConeMesh(float aBottomRadius, float aHeight, int aSlices, int aStacks, TMesh& aMesh);

}  // namespace qm::render
