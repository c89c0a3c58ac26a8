#pragma once

#include <string>
#include <vector>

#include "base/color.h"

namespace qm::designs {

// What a shape of a design is.
enum TShapeKind { shBall, shDisc, shRing, shWing, shLeaf };
// How a surface of a design reflects the light.
enum TFinish { fiMatte, fiGlossy, fiMetal };
// The two kinds of arm: the arched wire of the bow part, or a straight rod.
enum TArmKind { akBow, akRod };

// A shape that hangs from an arm's end by a ball joint at its top. Sizes in metres, masses in
// kilograms.
struct TDesignShape {
  std::string name;
  int line = 0;  // where the file defines it; 0 for a generated one
  TShapeKind kind = shBall;
  float size = 0.02f;  // the radius of a ball, disc or ring, the half span of a wing or leaf
  TColor color = clWhite;
  TFinish finish = fiGlossy;
  float airResistance = 0.0005f;
  float mass = 0.0f;
};

// One end of an arm: a shape or another arm, by its index in the design's lists.
struct TDesignEnd {
  bool isArm = false;
  int index = -1;
};

// An arm that hangs on a thread of its own and holds something at each end.
struct TDesignArm {
  std::string name;
  int line = 0;
  TArmKind kind = akBow;
  float thread = 0.1f;  // the length of the thread it hangs on
  float width = 0.3f;
  float rise = 0.015f;  // the height of a bow's middle above its ends; 0 for a rod
  TColor color = clBlack;
  TFinish finish = fiMetal;
  float mass = 0.0f;
  TDesignEnd left;
  TDesignEnd right;
};

// A mobile as a tree of arms: arms[top] hangs from the ceiling.
struct TMobileDesign {
  std::string name;
  std::vector<TDesignArm> arms;
  std::vector<TDesignShape> shapes;
  int top = 0;
  // What the reader warns of in a design it accepts: "FILE:LINE: warning: ..." when two parts
  // can meet as the arms turn; empty otherwise.
  std::string warning;
};

// The limits every design keeps, read or generated.
inline constexpr int kMaxDesignArms = 13;
inline constexpr int kMaxDesignShapes = 14;
inline constexpr int kMaxDesignLevels = 7;
inline constexpr float kMinPartMass = 0.0003f;  // the settling drag overshoots below it
inline constexpr float kMaxPartMass = 0.05f;
inline constexpr float kMinShapeSize = 0.005f;
inline constexpr float kMaxShapeSize = 0.12f;
inline constexpr float kMinArmWidth = 0.04f;
inline constexpr float kMaxArmWidth = 0.8f;
inline constexpr float kMaxArmRise = 0.1f;
inline constexpr float kMinThread = 0.02f;
inline constexpr float kMaxThread = 0.6f;
inline constexpr float kMaxAirResistance = 0.01f;

// The density that gives a shape its mass when the design names none (kg/m^3, over the
// shape's volume as TShapeVolume measures it), and an arm's mass per metre of width.
inline constexpr float kDefaultShapeDensity = 100.0f;
inline constexpr double kDefaultArmMassPerMetre = 0.004;
// A mass worked out from a design's numbers, in double, as the float of its first seven
// significant digits: the mass of a round width or density reads as a round number again
// (0.0008 for an arm 0.2 m wide, not the float product 0.00080000004).
float RoundedMass(double aMass);
// The mass of an arm whose file names none; masses from a density are RoundedMass of
// PreciseShapeVolume times the density.
float DefaultArmMass(float aWidth);

// The volume a shape's density applies to: a solid ball, a disc 3 mm thick, a ring's tube of a
// fifth of its radius, a wing or leaf as a plate 3 mm thick of its span times half its span.
float ShapeVolume(TShapeKind aKind, float aSize);
double PreciseShapeVolume(TShapeKind aKind, float aSize);

// The names the files use for the kinds and finishes, and back (false for an unknown name).
const char* ShapeKindName(TShapeKind aKind);
const char* FinishName(TFinish aFinish);
const char* ArmKindName(TArmKind aKind);
bool ShapeKindFromName(const std::string& aName, TShapeKind& aKind);
bool FinishFromName(const std::string& aName, TFinish& aFinish);
bool ArmKindFromName(const std::string& aName, TArmKind& aKind);

}  // namespace qm::designs
