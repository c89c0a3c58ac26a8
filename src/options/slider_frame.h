#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/frame.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/speed_button.h"
#include "ui/track_bar.h"

namespace qm::options {

// A slider that edits one real setting with a fixed number of decimals: a caption line, a
// default button and a horizontal track. The track knows only integers; its positions are
// values times 10 raised to Decimals (Scale), so the user moves the value in units of
// 1 / Scale while code may set any value.
class TfraSlider : public ui::TFrame {
 public:
  // Makes a slider without an owner component on aParent, which frees it when it goes (one
  // made without a parent is the caller's to free): aligned to the top of the parent, under
  // the sliders made on it before, 48 pixels high, with the range, step and decimals given,
  // then brought into line with them (UpdateSlider). Value and DefaultValue start at 0, the
  // caption reads "Caption". A step the track refuses raises ETrackBarError; the slider is
  // then gone again.
  static TfraSlider* CreateSlider(float aMin, float aMax, float aInterval, int aDecimals,
                                  ui::TWinControl* aParent);
  ~TfraSlider() override;

  std::string ClassName() const override { return "TfraSlider"; }

  // Writing the range, the step or the decimals brings the track into line (UpdateSlider);
  // OnChanged does not run. So does the caption (the frame's, shown by lblCaption).
  float Min() const { return fMin; }
  void SetMin(float aMin);
  float Max() const { return fMax; }
  void SetMax(float aMax);
  float Interval() const { return fInterval; }
  void SetInterval(float aInterval);
  int Decimals() const { return fDecimals; }
  void SetDecimals(int aDecimals);
  // 10 raised to Decimals, as the last UpdateSlider made it.
  float Scale() const { return fScale; }
  // Writing stores the value as it is (neither compared with the old one nor kept in the
  // range), brings the track into line and then runs OnChanged.
  float Value() const { return fValue; }
  void SetValue(float aValue);
  // What the default button restores; writing has no other effect.
  float DefaultValue() const { return fDefaultValue; }
  void SetDefaultValue(float aDefaultValue) { fDefaultValue = aDefaultValue; }

  // Runs with the slider whenever Value is written: by code, by the track or by the default
  // button.
  std::function<void(TfraSlider& aSender)> OnChanged;

  // Value := DefaultValue.
  void ResetToDefault();
  // The default button's click.
  void cmdDefaultClick(ui::TControl& aSender);
  // The track's change: a position the frame did not give the track itself becomes Value.
  void tbSliderChange(ui::TControl& aSender);

  // The parts, by their names; the slider owns them.
  ui::TPanel* Panel2 = nullptr;
  ui::TLabel* lblCaption = nullptr;
  ui::TSpeedButton* cmdDefault = nullptr;
  ui::TTrackBar* slSlider = nullptr;

 protected:
  // The parts as designed (280 × 48); CreateSlider does the rest.
  TfraSlider();
  // What CreateSlider does to a new slider.
  void InitSlider(float aMin, float aMax, float aInterval, int aDecimals, ui::TWinControl* aParent);
  // Brings the track into line with the range, step, decimals and value: range first, then
  // position, then step, each the truncation of the real number times Scale. A step below 1
  // or beyond the range raises ETrackBarError.
  virtual void UpdateSlider();
  void DoChanged();
  // The caption goes to lblCaption.
  void TextChanged() override;

 private:
  float fMin = 0;
  float fMax = 0;
  float fValue = 0;
  float fInterval = 0;
  std::int32_t fDecimals = 0;
  float fScale = 1;
  // The frame is moving its track itself.
  bool fIsSliderAdj = false;
  float fDefaultValue = 0;
};

// A slider that also shows its value at its right, written with the pattern "#,###,##0" and,
// with decimals, "." and one "#" per decimal, under the process's number format.
class TfraSliderWithLabel : public TfraSlider {
 public:
  static TfraSliderWithLabel* CreateSlider(float aMin, float aMax, float aInterval, int aDecimals,
                                           ui::TWinControl* aParent);

  std::string ClassName() const override { return "TfraSliderWithLabel"; }

  ui::TPanel* Panel1 = nullptr;
  ui::TLabel* lblValue = nullptr;

 protected:
  // The parts as designed (284 × 54): the base's, the value's panel at the right, and the
  // default button with the undo sign instead of a caption.
  TfraSliderWithLabel();
  // The base's, then the label.
  void UpdateSlider() override;
};

// The pattern the labelled slider writes its value with.
std::string SliderValueFormat(int aDecimals);

}  // namespace qm::options
