#pragma once

#include "base/random.h"

namespace qm::mobiles {
class TMobile;
}

namespace qm::scene {

// Hands out gusts to the parts of a mobile in waves. Between two waves lies a pause of up to
// WindPause seconds, counted from the start of a wave. A wave gives every part without a gust
// a direction near the wave's common one (WindHomogeneity, in percent, scales the deviation),
// a duration of up to WindDuration seconds and a strength of up to WindStrength.
class TWindGenerator {
 public:
  explicit TWindGenerator(TRandomGenerator& aRandom = RandomGenerator()) : fRandom(&aRandom) {}

  float WindStrength() const { return fWindStrength; }
  float WindDuration() const { return fWindDuration; }
  float WindPause() const { return fWindPause; }
  float WindHomogeneity() const { return fWindHomogeneity; }
  float WindPauseCntDown() const { return fWindPauseCntDown; }

  // Each setter stores its value and restarts the wind of aMobile (ResetWind); without a
  // mobile only the pause ends.
  void SetWindStrength(float aValue, mobiles::TMobile* aMobile);
  void SetWindDuration(float aValue, mobiles::TMobile* aMobile);
  void SetWindPause(float aValue, mobiles::TMobile* aMobile);
  void SetWindHomogeneity(float aValue, mobiles::TMobile* aMobile);
  void SetWindStrength(float aValue, mobiles::TMobile& aMobile) {
    SetWindStrength(aValue, &aMobile);
  }
  void SetWindDuration(float aValue, mobiles::TMobile& aMobile) {
    SetWindDuration(aValue, &aMobile);
  }
  void SetWindPause(float aValue, mobiles::TMobile& aMobile) { SetWindPause(aValue, &aMobile); }
  void SetWindHomogeneity(float aValue, mobiles::TMobile& aMobile) {
    SetWindHomogeneity(aValue, &aMobile);
  }

  // Once per progress event, before the mobile's step: counts the pause down by the mobile's
  // last step time, or starts a wave when the pause has run out.
  void GenerateWind(mobiles::TMobile& aMobile);
  // Ends the pause and every part's gust: the next event starts a wave for every part.
  void ResetWind(mobiles::TMobile* aMobile);
  void ResetWind(mobiles::TMobile& aMobile) { ResetWind(&aMobile); }

 private:
  TRandomGenerator* fRandom;
  float fWindStrength = 0.5f;
  float fWindDuration = 5.0f;
  float fWindPause = 15.0f;
  float fWindHomogeneity = 85.0f;
  float fWindPauseCntDown = 0.0f;
};

}  // namespace qm::scene
