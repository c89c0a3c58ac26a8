#pragma once

#include "base/vector3f.h"
#include "mobiles/mobile_base_object.h"
#include "physics/ode_types.h"

namespace qm::mobiles {

// A rigid part of a mobile: it has wind fields, which the scene's wind generator writes, and a
// calm flag that latches.
class TMobilePart : public TMobileBaseObject {
 public:
  using TMobileBaseObject::TMobileBaseObject;

  physics::PdxBody ODEBody() const { return GetODEBody(); }
  float AirResistanceFactor() const { return GetAirResistanceFactor(); }

  const TVector3f& WindDirection() const { return fWindDirection; }
  void SetWindDirection(const TVector3f& aDirection) { fWindDirection = aDirection; }
  float WindStrength() const { return fWindStrength; }
  void SetWindStrength(float aStrength) { fWindStrength = aStrength; }
  float WindTime() const { return fWindTime; }
  void SetWindTime(float aTime) { fWindTime = aTime; }

  void ApplySettlingDamping() override;
  void ApplyAirResistance() override;
  void ApplyWind() override;
  bool GetIsCalmed() override;

  // The part's body; nullptr for a part without one.
  virtual physics::PdxBody GetODEBody() const = 0;
  // The multiplier of drag and wind; 0 here, so a part that keeps it feels neither.
  virtual float GetAirResistanceFactor() const { return 0.0f; }
  virtual void SetPosition(float x, float y, float z) = 0;
  virtual TVector3f GetPosition() const = 0;

  void SetPosition(const TVector3f& aPosition) {
    SetPosition(aPosition.x, aPosition.y, aPosition.z);
  }

 protected:
  // The gust's force: the direction made unit length (a zero one stays zero), times the
  // strength and the air resistance factor.
  TVector3f GetWindForce() const;
  // The gust as ApplyWind gives it, acting at the body's point aRelPoint instead of its
  // centre, so that it also turns the part.
  void ApplyWindAt(const TVector3f& aRelPoint);

 private:
  bool fIsCalmed = false;
  float fWindTime = 0.0f;
  float fWindStrength = 0.0f;
  TVector3f fWindDirection;
};

}  // namespace qm::mobiles
