/*
 * Supplies a part's calm test and its forces: a fixed drag while the mobile settles, then drag and
 * wind scaled by the part's own factor.
 */
#include "mobiles/mobile_part.h"

#include "mobiles/body_helpers.h"
#include "mobiles/mobile.h"
#include "physics/ode.h"

namespace qm::mobiles {

bool TMobilePart::GetIsCalmed() {
  // Once latched, the body is not tested again, so a gust that moves the part cannot send the
  // mobile back to settling.
  if (!fIsCalmed) {
    fIsCalmed = IsBodyCalm(ODEBody());
  }
  return fIsCalmed;
}

void TMobilePart::ApplySettlingDamping() {
  ApplyLinearDrag(ODEBody(), 0.05f);
}

void TMobilePart::ApplyAirResistance() {
  ApplyLinearDrag(ODEBody(), AirResistanceFactor());
}

void TMobilePart::ApplyWind() {
  if (fWindTime <= 0.0f) {
    fWindTime = 0.0f;
    return;
  }
  // The force acts in this step even when the time left runs below zero here.
  fWindTime -= static_cast<float>(Owner()->ActDeltaTime());
  const TVector3f force = GetWindForce();
  physics::dBodyAddForce(ODEBody(), force.x, force.y, force.z);
}

void TMobilePart::ApplyWindAt(const TVector3f& aRelPoint) {
  if (fWindTime <= 0.0f) {
    fWindTime = 0.0f;
    return;
  }
  // This spends the same time as ApplyWind, so calling both in one step would end the gust early.
  fWindTime -= static_cast<float>(Owner()->ActDeltaTime());
  const TVector3f force = GetWindForce();
  physics::dBodyAddForceAtRelPos(ODEBody(), force.x, force.y, force.z, aRelPoint.x, aRelPoint.y,
                                 aRelPoint.z);
}

TVector3f TMobilePart::GetWindForce() const {
  return Normalized(fWindDirection) * fWindStrength * AirResistanceFactor();
}

}  // namespace qm::mobiles
