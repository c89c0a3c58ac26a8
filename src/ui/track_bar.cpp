/*
 * Changes of position meet in PositionChanged, already clamped to the range: SetRange and SetValue
 * call it directly, while TrackTo and Step first round to a step with NearestStep. Code can
 * therefore leave the thumb between two steps, but the user's moves cannot.
 */
#include "ui/track_bar.h"

#include <algorithm>
#include <cstdint>

#include "ui/peers.h"

namespace qm::ui {

TTrackBar::TTrackBar(TComponent* aOwner) : TWinControl(aOwner) {
  SetPeer(MakePeer(&TBackend::TrackBar, *this));
  SetTabStop(true);
  SetBounds(0, 0, 150, 40);
}

TTrackBar::~TTrackBar() = default;

const std::vector<TPropertyInfo>& TTrackBar::PublishedProperties() const {
  static const std::vector<TPropertyInfo> properties = InheritProperties(
      TWinControl::PublishedProperties(),
      {OtherProperty("Increment"), OtherProperty("MaxValue"), OtherProperty("MinValue"),
       OtherProperty("Value"), OtherProperty("OnChange")});
  return properties;
}

// With 0..100, a new lower end of 150 gives 150..150 and moves the thumb to 150.
void TTrackBar::SetMinValue(int aValue) {
  SetRange(aValue, std::max(aValue, fMaxValue));
}

void TTrackBar::SetMaxValue(int aValue) {
  SetRange(std::min(fMinValue, aValue), aValue);
}

void TTrackBar::SetRange(int aMinValue, int aMaxValue) {
  fMinValue = aMinValue;
  fMaxValue = aMaxValue;
  PositionChanged(std::clamp(fValue, fMinValue, fMaxValue));
}

void TTrackBar::SetValue(int aValue) {
  PositionChanged(std::clamp(aValue, fMinValue, fMaxValue));
}

void TTrackBar::SetIncrement(int aIncrement) {
  // In 64 bits, as the distance between two ints may not fit in an int.
  const std::int64_t range = static_cast<std::int64_t>(fMaxValue) - fMinValue;
  if (aIncrement < 1 || aIncrement > range) {
    throw ETrackBarError("The step " + std::to_string(aIncrement) + " of " + ClassName() + " " +
                         Name + " does not lie in 1.." + std::to_string(range));
  }
  fIncrement = aIncrement;
  UpdateTrack();
}

void TTrackBar::UpdateTrack() {
  if (auto* peer = static_cast<TTrackBarPeer*>(Peer())) {
    peer->UpdateTrack();
  }
}

void TTrackBar::PositionChanged(int aValue) {
  const bool changed = aValue != fValue;
  // Stored before OnChange runs, so a handler reads the new position.
  fValue = aValue;
  // Also unchanged: the window may show a place between two steps.
  UpdateTrack();
  if (changed && OnChange) {
    OnChange(*this);
  }
}

// The last step may be shorter, as MaxValue counts as one, and a tie goes up: in 0..100 by 30,
// position 95 lies between 90 and 100 and gives 100.
int TTrackBar::NearestStep(int aPosition) const {
  const std::int64_t position = std::clamp(aPosition, fMinValue, fMaxValue);
  const std::int64_t lower = fMinValue + (position - fMinValue) / fIncrement * fIncrement;
  const std::int64_t upper = std::min<std::int64_t>(lower + fIncrement, fMaxValue);
  return static_cast<int>(upper - position <= position - lower ? upper : lower);
}

void TTrackBar::TrackTo(int aPosition) {
  SetValue(NearestStep(aPosition));
}

void TTrackBar::Step(int aSteps) {
  // Counted from the current value, then rounded: from 33 by 10, one step aims at 43 and lands on
  // 40.
  const std::int64_t target = fValue + static_cast<std::int64_t>(aSteps) * fIncrement;
  TrackTo(static_cast<int>(std::clamp<std::int64_t>(target, fMinValue, fMaxValue)));
}

}  // namespace qm::ui
