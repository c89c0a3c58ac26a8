#include "ui/win_control.h"

#include "ui/form.h"

namespace qm::ui {

namespace {

// The nearest windowed control that aControl lies in, or nullptr.
const TWinControl* WindowedParent(const TControl& aControl) {
  for (const TControl* parent = aControl.Parent(); parent != nullptr; parent = parent->Parent()) {
    if (const auto* windowed = dynamic_cast<const TWinControl*>(parent)) {
      return windowed;
    }
  }
  return nullptr;
}

}  // namespace

TWinControl::TWinControl(TComponent* aOwner) : TControl(aOwner) {}

TWinControl::~TWinControl() {
  DestroyWnd();
}

const std::vector<TPropertyInfo>& TWinControl::PublishedProperties() const {
  static const std::vector<TPropertyInfo> properties = InheritProperties(
      TControl::PublishedProperties(),
      {TextProperty<TWinControl>("Caption", &TWinControl::Caption, &TWinControl::SetCaption),
       TextProperty<TWinControl>("Hint", &TWinControl::Hint, &TWinControl::SetHint),
       OtherProperty("Color"), OtherProperty("Enabled"), OtherProperty("Visible")});
  return properties;
}

void TWinControl::SetCaption(const std::string& aCaption) {
  if (aCaption != fCaption) {
    fCaption = aCaption;
    TextChanged();
  }
}

void TWinControl::TextChanged() {
  UpdateWindowText();
}

void TWinControl::SetHint(const std::string& aHint) {
  fHint = aHint;
}

TColor TWinControl::Color() const {
  if (!fParentColor) {
    return fColor;
  }
  if (const TWinControl* parent = WindowedParent(*this)) {
    return parent->Color();
  }
  if (const TForm* form = ParentForm()) {
    return form->Color();
  }
  return fColor;
}

void TWinControl::SetColor(TColor aColor) {
  fColor = aColor;
  fParentColor = false;
  UpdateWindowState();
}

void TWinControl::SetParentColor(bool aParentColor) {
  fParentColor = aParentColor;
  UpdateWindowState();
}

void TWinControl::SetEnabled(bool aEnabled) {
  if (aEnabled != fEnabled) {
    fEnabled = aEnabled;
    UpdateWindowState();
  }
}

void TWinControl::SetVisible(bool aVisible) {
  if (aVisible != fVisible) {
    fVisible = aVisible;
    UpdateWindowState();
  }
}

bool TWinControl::EnabledInParents() const {
  const TWinControl* parent = WindowedParent(*this);
  return fEnabled && (parent == nullptr || parent->EnabledInParents());
}

bool TWinControl::Showing() const {
  const TWinControl* parent = WindowedParent(*this);
  return fVisible && (parent == nullptr || parent->Showing());
}

void TWinControl::RecreateWnd() {
  if (HandleAllocated()) {
    DestroyWnd();
    HandleNeeded();
  }
}

void TWinControl::Moved() {
  PlaceWindow();
  TControl::Moved();
}

}  // namespace qm::ui
