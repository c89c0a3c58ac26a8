#pragma once

#include <cstdio>

// Every entry point of the physics library that the program calls, as
// X(result type, exported name, parameter list, argument list).
// The binding resolves each of them by name when the library is loaded.
#define QM_ODE_ENTRY_POINTS(X)                                                                     \
  X(int, dInitODE2, (unsigned int aFlags), (aFlags))                                               \
  X(void, dCloseODE, (), ())                                                                       \
  X(int, dCheckConfiguration, (const char* aToken), (aToken))                                      \
  X(dWorldID, dWorldCreate, (), ())                                                                \
  X(void, dWorldDestroy, (dWorldID aWorld), (aWorld))                                              \
  X(void, dWorldSetGravity, (dWorldID aWorld, dReal aX, dReal aY, dReal aZ), (aWorld, aX, aY, aZ)) \
  X(void, dWorldSetCFM, (dWorldID aWorld, dReal aCFM), (aWorld, aCFM))                             \
  X(void, dWorldSetContactSurfaceLayer, (dWorldID aWorld, dReal aDepth), (aWorld, aDepth))         \
  X(int, dWorldStep, (dWorldID aWorld, dReal aStepSize), (aWorld, aStepSize))                      \
  X(dBodyID, dBodyCreate, (dWorldID aWorld), (aWorld))                                             \
  X(void, dBodyDestroy, (dBodyID aBody), (aBody))                                                  \
  X(void, dBodySetPosition, (dBodyID aBody, dReal aX, dReal aY, dReal aZ), (aBody, aX, aY, aZ))    \
  X(const dReal*, dBodyGetPosition, (dBodyID aBody), (aBody))                                      \
  X(const dReal*, dBodyGetRotation, (dBodyID aBody), (aBody))                                      \
  X(void, dBodySetRotation, (dBodyID aBody, const dReal* aR), (aBody, aR))                         \
  X(void, dBodySetMass, (dBodyID aBody, const dMass* aMass), (aBody, aMass))                       \
  X(void, dBodyGetMass, (dBodyID aBody, dMass * aMass), (aBody, aMass))                            \
  X(const dReal*, dBodyGetLinearVel, (dBodyID aBody), (aBody))                                     \
  X(void, dBodySetAngularVel, (dBodyID aBody, dReal aX, dReal aY, dReal aZ), (aBody, aX, aY, aZ))  \
  X(const dReal*, dBodyGetAngularVel, (dBodyID aBody), (aBody))                                    \
  X(void, dBodySetLinearVel, (dBodyID aBody, dReal aX, dReal aY, dReal aZ), (aBody, aX, aY, aZ))   \
  X(void, dBodyGetRelPointVel, (dBodyID aBody, dReal aPX, dReal aPY, dReal aPZ, dReal * aResult),  \
    (aBody, aPX, aPY, aPZ, aResult))                                                               \
  X(void, dBodyAddForce, (dBodyID aBody, dReal aFX, dReal aFY, dReal aFZ), (aBody, aFX, aFY, aFZ)) \
  X(void, dBodyAddTorque, (dBodyID aBody, dReal aTX, dReal aTY, dReal aTZ),                        \
    (aBody, aTX, aTY, aTZ))                                                                        \
  X(void, dBodyAddForceAtRelPos,                                                                   \
    (dBodyID aBody, dReal aFX, dReal aFY, dReal aFZ, dReal aPX, dReal aPY, dReal aPZ),             \
    (aBody, aFX, aFY, aFZ, aPX, aPY, aPZ))                                                         \
  X(const dReal*, dBodyGetForce, (dBodyID aBody), (aBody))                                         \
  X(const dReal*, dBodyGetTorque, (dBodyID aBody), (aBody))                                        \
  X(dJointID, dJointCreateBall, (dWorldID aWorld, dJointGroupID aGroup), (aWorld, aGroup))         \
  X(dJointID, dJointCreateHinge, (dWorldID aWorld, dJointGroupID aGroup), (aWorld, aGroup))        \
  X(dJointID, dJointCreateFixed, (dWorldID aWorld, dJointGroupID aGroup), (aWorld, aGroup))        \
  X(void, dJointDestroy, (dJointID aJoint), (aJoint))                                              \
  X(void, dJointAttach, (dJointID aJoint, dBodyID aBody1, dBodyID aBody2),                         \
    (aJoint, aBody1, aBody2))                                                                      \
  X(int, dJointGetType, (dJointID aJoint), (aJoint))                                               \
  X(dBodyID, dJointGetBody, (dJointID aJoint, int aIndex), (aJoint, aIndex))                       \
  X(void, dJointSetBallAnchor, (dJointID aJoint, dReal aX, dReal aY, dReal aZ),                    \
    (aJoint, aX, aY, aZ))                                                                          \
  X(void, dJointGetBallAnchor, (dJointID aJoint, dReal * aResult), (aJoint, aResult))              \
  X(void, dJointGetBallAnchor2, (dJointID aJoint, dReal * aResult), (aJoint, aResult))             \
  X(void, dJointSetHingeAnchor, (dJointID aJoint, dReal aX, dReal aY, dReal aZ),                   \
    (aJoint, aX, aY, aZ))                                                                          \
  X(void, dJointSetHingeAxis, (dJointID aJoint, dReal aX, dReal aY, dReal aZ),                     \
    (aJoint, aX, aY, aZ))                                                                          \
  X(void, dJointSetFixed, (dJointID aJoint), (aJoint))                                             \
  X(void, dMassSetZero, (dMass * aMass), (aMass))                                                  \
  X(void, dMassSetSphereTotal, (dMass * aMass, dReal aTotal, dReal aRadius),                       \
    (aMass, aTotal, aRadius))                                                                      \
  X(void, dMassSetBoxTotal, (dMass * aMass, dReal aTotal, dReal aLX, dReal aLY, dReal aLZ),        \
    (aMass, aTotal, aLX, aLY, aLZ))                                                                \
  X(void, dMassSetCylinder,                                                                        \
    (dMass * aMass, dReal aDensity, int aDirection, dReal aRadius, dReal aLength),                 \
    (aMass, aDensity, aDirection, aRadius, aLength))                                               \
  X(void, dMassTranslate, (dMass * aMass, dReal aX, dReal aY, dReal aZ), (aMass, aX, aY, aZ))      \
  X(void, dMassRotate, (dMass * aMass, const dReal* aR), (aMass, aR))                              \
  X(void, dWorldExportDIF, (dWorldID aWorld, std::FILE * aFile, const char* aName),                \
    (aWorld, aFile, aName))                                                                        \
  X(void, dRFromEulerAngles, (dReal * aR, dReal aPhi, dReal aTheta, dReal aPsi),                   \
    (aR, aPhi, aTheta, aPsi))
