#pragma once

#include <vector>

#include "render/mesh.h"

namespace qm::render {

// A tube of aRadius with aSlices sides (at least 3) along the centre line aPoints, into aMesh,
// reusing its vectors' capacity: one ring of aSlices vertices per point with smooth normals.
// The rings' frames are carried along the line by parallel transport, so the tube does not
// twist; at a bend the ring lies in the plane halfway between the two pieces and is widened
// toward the bend so that both pieces keep their radius (a mitre joint). Points that repeat
// the one before are passed over; a line with fewer than two distinct points gives an empty
// mesh. The triangles' indices are rewritten only when the number of rings or sides changes.
void BuildPipeMesh(const std::vector<TVector3f>& aPoints, float aRadius, int aSlices, TMesh& aMesh);

}  // namespace qm::render
