#pragma once

// The types of the physics library's C interface, single-precision build.

namespace qm::physics {

using dReal = float;

struct dxWorld;
struct dxBody;
struct dxJoint;
struct dxJointGroup;

using dWorldID = dxWorld*;
using dBodyID = dxBody*;
using dJointID = dxJoint*;
using dJointGroupID = dxJointGroup*;

using PdxWorld = dWorldID;
using PdxBody = dBodyID;
// Joint handles are kept at the width of a pointer: on a 64-bit system a 32-bit handle would
// cut the library's address in half.
using TdJointID = dJointID;

// Vectors are four reals (the fourth is padding); a 3x3 matrix is three rows of four.
using dVector3 = dReal[4];
using dVector4 = dReal[4];
using dMatrix3 = dReal[4 * 3];

struct dMass {
  dReal mass;
  dVector3 c;
  dMatrix3 I;
};

// dJointGetType's answers for the joint kinds the program makes.
enum dJointType : int {
  dJointTypeNone = 0,
  dJointTypeBall = 1,
  dJointTypeHinge = 2,
  dJointTypeSlider = 3,
  dJointTypeContact = 4,
  dJointTypeUniversal = 5,
  dJointTypeHinge2 = 6,
  dJointTypeFixed = 7,
};

}  // namespace qm::physics
