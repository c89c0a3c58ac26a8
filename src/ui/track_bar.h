#pragma once

#include <functional>
#include <string>

#include "base/exception.h"
#include "ui/win_control.h"

namespace qm::ui {

// A step that a track refuses.
class ETrackBarError : public Exception {
 public:
  explicit ETrackBarError(const std::string& aMessage) : Exception("ETrackBarError", aMessage) {}
};

// A horizontal track with a thumb at an integer position, Value, within MinValue..MaxValue,
// with a point at every step of Increment from MinValue. Value always stays in the range: a
// value outside it is taken as the nearer end, and a range that leaves the thumb outside moves
// it to the nearer end. OnChange runs whenever the position changes, whatever moved it. The
// user moves the thumb from step to step (MinValue plus a multiple of Increment, or MaxValue).
class TTrackBar : public TWinControl {
 public:
  explicit TTrackBar(TComponent* aOwner = nullptr);
  ~TTrackBar() override;

  std::string ClassName() const override { return "TTrackBar"; }
  // The windowed control's, then "Increment", "MaxValue", "MinValue", "Value" and "OnChange".
  const std::vector<TPropertyInfo>& PublishedProperties() const override;

  // A lower end above MaxValue takes MaxValue along, and an upper end below MinValue takes
  // MinValue along.
  int MinValue() const { return fMinValue; }
  void SetMinValue(int aValue);
  int MaxValue() const { return fMaxValue; }
  void SetMaxValue(int aValue);
  int Value() const { return fValue; }
  void SetValue(int aValue);
  // At least 1 and at most MaxValue - MinValue; any other step raises ETrackBarError and
  // leaves the track as it was.
  int Increment() const { return fIncrement; }
  void SetIncrement(int aIncrement);

  std::function<void(TControl& aSender)> OnChange;

  // The user moved the thumb to aPosition: it lands on the nearest step.
  void TrackTo(int aPosition);
  // The user moved the thumb aSteps steps (to the right when positive), as far as the range
  // goes.
  void Step(int aSteps);
  // The step nearest to aPosition.
  int NearestStep(int aPosition) const;

 private:
  void SetRange(int aMinValue, int aMaxValue);
  void PositionChanged(int aValue);
  // Gives the track's window the range, the position and the steps.
  void UpdateTrack();

  int fMinValue = 0;
  int fMaxValue = 100;
  int fValue = 0;
  int fIncrement = 10;
};

}  // namespace qm::ui
