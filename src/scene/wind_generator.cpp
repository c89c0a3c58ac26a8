/*
 * Blows on a mobile's parts in waves, with GenerateWind called once per progress event. Two timers
 * steer it: the pause countdown kept here holds back the next wave, and the wind time kept in each
 * part protects a running gust from being overwritten. A changed setting goes through ResetWind,
 * so it shows at the next call.
 */
#include "scene/wind_generator.h"

#include "mobiles/mobile.h"
#include "mobiles/mobile_part.h"

namespace qm::scene {

void TWindGenerator::SetWindStrength(float aValue, mobiles::TMobile* aMobile) {
  fWindStrength = aValue;
  ResetWind(aMobile);
}

void TWindGenerator::SetWindDuration(float aValue, mobiles::TMobile* aMobile) {
  fWindDuration = aValue;
  ResetWind(aMobile);
}

void TWindGenerator::SetWindPause(float aValue, mobiles::TMobile* aMobile) {
  fWindPause = aValue;
  ResetWind(aMobile);
}

void TWindGenerator::SetWindHomogeneity(float aValue, mobiles::TMobile* aMobile) {
  fWindHomogeneity = aValue;
  ResetWind(aMobile);
}

void TWindGenerator::GenerateWind(mobiles::TMobile& aMobile) {
  if (fWindPauseCntDown > 0.0f) {
    // The call that takes the countdown to zero or below still returns; the wave starts with the
    // next one.
    fWindPauseCntDown -= static_cast<float>(aMobile.ActDeltaTime());
    return;
  }
  const float h = fWindHomogeneity / 100.0f;
  const float r1 = static_cast<float>(fRandom->Next());
  const float r2 = static_cast<float>(fRandom->Next());
  const TVector3f common{0.5f - r1, 0.0f, 0.5f - r2};
  for (int i = 0; i < aMobile.ObjectCount(); ++i) {
    auto* part = dynamic_cast<mobiles::TMobilePart*>(aMobile.Objects(i));
    if (part == nullptr || part->WindTime() > 0.0f) {
      continue;  // a thread, or a part still in its gust
    }
    const float r3 = static_cast<float>(fRandom->Next());
    const float r4 = static_cast<float>(fRandom->Next());
    const float r5 = static_cast<float>(fRandom->Next());
    const float r6 = static_cast<float>(fRandom->Next());
    // h scales the random deviation: at 0 percent a part gets exactly the common direction, at 85
    // percent a draw r3 of 0.1 adds 0.4 * 0.85 = 0.34 to x.
    part->SetWindDirection(common + TVector3f{(0.5f - r3) * h, 0.0f, (0.5f - r4) * h});
    part->SetWindTime(r5 * fWindDuration);
    part->SetWindStrength(r6 * fWindStrength);
  }
  fWindPauseCntDown = static_cast<float>(fRandom->Next()) * fWindPause;
}

void TWindGenerator::ResetWind(mobiles::TMobile* aMobile) {
  // Both resets are needed: a remaining pause would delay the wave, and a part with wind time left
  // would be skipped by it.
  fWindPauseCntDown = 0.0f;
  for (int i = 0; aMobile != nullptr && i < aMobile->ObjectCount(); ++i) {
    if (auto* part = dynamic_cast<mobiles::TMobilePart*>(aMobile->Objects(i))) {
      part->SetWindTime(0.0f);
    }
  }
}

}  // namespace qm::scene
