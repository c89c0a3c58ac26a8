/*
 * Shows a float value on an integer track bar by multiplying it with a power of ten taken from the
 * number of decimals. A user's move of the track comes back through tbSliderChange, is divided by
 * the same scale and goes through SetValue, which stores it, lays out the track again and then
 * calls OnChanged. While the track is being laid out, fIsSliderAdj makes the frame ignore the
 * track's own change events. The labelled variant hooks into the same path by overriding
 * UpdateSlider. CreateSlider makes either kind ready for use, since the constructors alone leave
 * the range unset on the track.
 */
#include "options/slider_frame.h"

#include <cmath>
#include <limits>
#include <memory>

#include "base/format_float.h"
#include "options/undo_glyph.h"
#include "platform/number_format.h"

namespace qm::options {

namespace {

constexpr int kSliderHeight = 48;

// aValue without its fraction, as an integer position (kept within the integers).
int TruncatePosition(float aValue) {
  const float truncated = std::trunc(aValue);
  // Written as a negated comparison so that NaN, which fails every comparison, lands here too and
  // becomes 0 instead of reaching the cast.
  if (!(truncated > static_cast<float>(std::numeric_limits<int>::min()))) {
    return std::isnan(truncated) ? 0 : std::numeric_limits<int>::min();
  }
  // The largest int has no exact float and rounds up to 2147483648, so equality must already be
  // caught here; casting that value would be undefined.
  if (truncated >= static_cast<float>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(truncated);
}

}  // namespace

TfraSlider::TfraSlider() : ui::TFrame(nullptr) {
  SetBounds(0, 0, 280, kSliderHeight);

  Panel2 = new ui::TPanel(this);
  Panel2->Name = "Panel2";
  Panel2->SetBevelOuter(ui::TBevelCut::bvNone);
  Panel2->SetBorderWidth(2);
  Panel2->SetCaption(" ");
  Panel2->SetAlign(ui::TAlign::alClient);
  Panel2->SetParent(this);

  lblCaption = new ui::TLabel(this);
  lblCaption->Name = "lblCaption";
  lblCaption->SetBounds(0, 0, 100, 15);
  lblCaption->SetAlign(ui::TAlign::alTop);
  lblCaption->SetParent(Panel2);

  cmdDefault = new ui::TSpeedButton(this);
  cmdDefault->Name = "cmdDefault";
  cmdDefault->SetBounds(0, 0, 25, 25);
  cmdDefault->SetAlign(ui::TAlign::alLeft);
  cmdDefault->SetFlat(true);
  cmdDefault->SetTabStop(true);
  cmdDefault->SetCaption(">|<");
  cmdDefault->OnClick = [this](ui::TControl& aSender) { cmdDefaultClick(aSender); };
  cmdDefault->SetParent(Panel2);

  slSlider = new ui::TTrackBar(this);
  slSlider->Name = "slSlider";
  slSlider->SetIncrement(5);
  slSlider->SetValue(50);
  slSlider->SetAlign(ui::TAlign::alClient);
  slSlider->SetParent(Panel2);
  // Attached after the starting position is set, so the 50 above is not taken for a user's choice.
  slSlider->OnChange = [this](ui::TControl& aSender) { tbSliderChange(aSender); };
  // The caption names the track: its access key and a click on it go there.
  lblCaption->SetFocusControl(slSlider);

  SetCaption("Caption");
}

TfraSlider::~TfraSlider() = default;

TfraSlider* TfraSlider::CreateSlider(float aMin, float aMax, float aInterval, int aDecimals,
                                     ui::TWinControl* aParent) {
  // Held by the unique_ptr so that an exception during InitSlider frees the frame.
  std::unique_ptr<TfraSlider> slider(new TfraSlider);
  slider->InitSlider(aMin, aMax, aInterval, aDecimals, aParent);
  return slider.release();
}

void TfraSlider::InitSlider(float aMin, float aMax, float aInterval, int aDecimals,
                            ui::TWinControl* aParent) {
  SetAlign(ui::TAlign::alTop);
  SetParent(aParent);
  // With a parent the frame goes when the parent does; without one the caller of CreateSlider must
  // free it.
  SetOwnedByParent(aParent != nullptr);
  SetBounds(Left(), Top(), Width(), kSliderHeight);
  fMin = aMin;
  fMax = aMax;
  fInterval = aInterval;
  fDecimals = aDecimals;
  UpdateSlider();
}

void TfraSlider::SetMin(float aMin) {
  fMin = aMin;
  UpdateSlider();
}

void TfraSlider::SetMax(float aMax) {
  fMax = aMax;
  UpdateSlider();
}

void TfraSlider::SetInterval(float aInterval) {
  fInterval = aInterval;
  UpdateSlider();
}

void TfraSlider::SetDecimals(int aDecimals) {
  fDecimals = aDecimals;
  UpdateSlider();
}

// Stores the value as given, without limiting it to fMin and fMax, and calls OnChanged even if
// nothing differs. The setters for range, interval and decimals only update the track.
void TfraSlider::SetValue(float aValue) {
  fValue = aValue;
  UpdateSlider();
  DoChanged();
}

void TfraSlider::DoChanged() {
  if (OnChanged) {
    OnChanged(*this);
  }
}

void TfraSlider::ResetToDefault() {
  SetValue(fDefaultValue);
}

void TfraSlider::cmdDefaultClick(ui::TControl&) {
  ResetToDefault();
}

void TfraSlider::tbSliderChange(ui::TControl&) {
  // Without this guard the truncated position would overwrite the value: with one decimal, 3.75
  // sits at 37 and would come back as 3.7.
  if (fIsSliderAdj) {
    return;
  }
  SetValue(static_cast<float>(slSlider->Value()) / fScale);
}

void TfraSlider::TextChanged() {
  ui::TFrame::TextChanged();
  if (lblCaption != nullptr) {
    lblCaption->SetCaption(Caption());
  }
}

void TfraSlider::UpdateSlider() {
  fScale = static_cast<float>(std::pow(10.0, fDecimals));
  // The track's own moves while it follows are not the user's; and a refused step still
  // leaves the frame listening to the track.
  struct TAdjusting {
    bool& fFlag;
    explicit TAdjusting(bool& aFlag) : fFlag(aFlag) { fFlag = true; }
    ~TAdjusting() { fFlag = false; }
  } adjusting(fIsSliderAdj);
  // The limits go first so that the position is set against the new range, not the previous one.
  slSlider->SetMinValue(TruncatePosition(fMin * fScale));
  slSlider->SetMaxValue(TruncatePosition(fMax * fScale));
  slSlider->SetValue(TruncatePosition(fValue * fScale));
  slSlider->SetIncrement(TruncatePosition(fInterval * fScale));
}

TfraSliderWithLabel::TfraSliderWithLabel() {
  SetBounds(0, 0, 284, 54);

  Panel1 = new ui::TPanel(this);
  Panel1->Name = "Panel1";
  Panel1->SetBounds(0, 0, 35, 54);
  Panel1->SetBevelOuter(ui::TBevelCut::bvNone);
  Panel1->SetCaption(" ");
  Panel1->SetAlign(ui::TAlign::alRight);
  Panel1->SetParent(this);

  lblValue = new ui::TLabel(this);
  lblValue->Name = "lblValue";
  lblValue->SetBounds(4, 24, 45, 21);
  // Stands only until the first UpdateSlider, which InitSlider triggers.
  lblValue->SetCaption("359");
  lblValue->SetParent(Panel1);

  cmdDefault->SetCaption("");
  cmdDefault->SetGlyph(UndoGlyph());
}

TfraSliderWithLabel* TfraSliderWithLabel::CreateSlider(float aMin, float aMax, float aInterval,
                                                       int aDecimals, ui::TWinControl* aParent) {
  std::unique_ptr<TfraSliderWithLabel> slider(new TfraSliderWithLabel);
  slider->InitSlider(aMin, aMax, aInterval, aDecimals, aParent);
  return slider.release();
}

void TfraSliderWithLabel::UpdateSlider() {
  TfraSlider::UpdateSlider();
  // Formatted from the float itself, not from the truncated track position.
  lblValue->SetCaption(
      FormatFloat(SliderValueFormat(Decimals()), Value(), platform::FormatSettings()));
}

std::string SliderValueFormat(int aDecimals) {
  std::string format = "#,###,##0";
  // Two decimals give "#,###,##0.##". The test also keeps a negative count from turning into a
  // huge string length.
  if (aDecimals > 0) {
    format += "." + std::string(static_cast<size_t>(aDecimals), '#');
  }
  return format;
}

}  // namespace qm::options
