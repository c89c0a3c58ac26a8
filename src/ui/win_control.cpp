/*
 * Keeps a control's texts, colour and state in the object and passes changes on to a peer that
 * holds the native window. The setters store the value first and then have the peer refresh, so
 * without a peer the same calls still change the object. Windows are made through HandleNeeded,
 * CreateWnd and CreateParams, and a move goes through PlaceWindow, which makes, places or destroys
 * the window depending on the form. Colour, enabling and showing are worked out through the
 * windowed parents when asked for, so UpdateWindowState also refreshes the windowed controls
 * inside.
 */
#include "ui/win_control.h"

#include "ui/form.h"
#include "ui/peers.h"

namespace qm::ui {

namespace {

// The nearest windowed control that aControl lies in, or nullptr.
const TWinControl* WindowedParent(const TControl& aControl) {
  // The search starts at the parent, so a windowed control does not find itself; parents without a
  // window are passed over.
  for (const TControl* parent = aControl.Parent(); parent != nullptr; parent = parent->Parent()) {
    if (const auto* windowed = dynamic_cast<const TWinControl*>(parent)) {
      return windowed;
    }
  }
  return nullptr;
}

}  // namespace

// The peer gets a reference to a control still under construction. fPeer is declared last in the
// class, so the other fields have their defaults by then.
TWinControl::TWinControl(TComponent* aOwner)
    : TControl(aOwner), fPeer(MakePeer(&TBackend::WinControl, *this)) {}

TWinControl::~TWinControl() {
  DestroyWnd();
}

void TWinControl::SetPeer(std::unique_ptr<TWinControlPeer> aPeer) {
  // The old peer's window has to go before the peer is replaced. No new window is made here; that
  // waits for HandleNeeded.
  DestroyWnd();
  fPeer = std::move(aPeer);
}

THandle TWinControl::Handle() const {
  return fPeer != nullptr ? fPeer->Handle() : nullptr;
}

TForm* TWinControl::ParentForm() const {
  for (TControl* parent = Parent(); parent != nullptr; parent = parent->Parent()) {
    if (auto* form = dynamic_cast<TForm*>(parent)) {
      return form;
    }
  }
  return nullptr;
}

TWinControl* TWinControl::FindControl(THandle aHandle) {
  const TBackend* backend = Backend();
  return backend != nullptr && aHandle != nullptr ? backend->FindControl(aHandle) : nullptr;
}

bool TWinControl::Focused() const {
  return fPeer != nullptr && fPeer->Focused();
}

void TWinControl::SetFocus() {
  if (fPeer != nullptr && HandleAllocated()) {
    fPeer->SetFocus();
  }
}

void TWinControl::SetAccessibleName(const std::string& aName) {
  fAccessibleName = aName;
  // With a caption, WindowText returns the caption and a new accessible name changes nothing in
  // the window.
  if (fCaption.empty()) {
    UpdateWindowText();
  }
}

void TWinControl::CreateParams(TCreateParams& aParams) {
  aParams.Caption = WindowText();
  aParams.X = FormLeft();
  aParams.Y = FormTop();
  aParams.Width = Width();
  aParams.Height = Height();
  // The peer comes last, so it finds the caption and place filled in and can add to them or change
  // them.
  if (fPeer != nullptr) {
    fPeer->CreateParams(aParams);
  }
}

bool TWinControl::HandleNeeded() {
  if (fPeer == nullptr) {
    return false;
  }
  TForm* form = ParentForm();
  THandle formWindow = form != nullptr ? form->Handle() : nullptr;
  // The window belongs to another form window than the present one, as after a move between forms.
  // Without a form formWindow is null, so the window is destroyed here and not made again below.
  if (HandleAllocated() && fPeer->ParentHandle() != formWindow) {
    DestroyWnd();
  }
  if (!HandleAllocated() && formWindow != nullptr) {
    CreateWnd();
  }
  // Asked again because CreateWnd may leave the control without a window.
  return HandleAllocated();
}

void TWinControl::CreateWnd() {
  if (fPeer == nullptr) {
    return;
  }
  TCreateParams params;
  CreateParams(params);
  fPeer->CreateWnd(params);
}

void TWinControl::DestroyWnd() {
  if (fPeer != nullptr) {
    fPeer->DestroyWnd();
  }
}

void TWinControl::PlaceWindow() {
  if (fPeer == nullptr) {
    return;
  }
  // Made on its own only in a form whose window exists; the form makes the rest with its own.
  TForm* form = ParentForm();
  if (form == nullptr || !form->HandleAllocated()) {
    DestroyWnd();
    return;
  }
  if (form->PlacementDeferred()) {
    return;  // placed when the form's layout is done
  }
  // HandleNeeded may have just made the window, or made it again in another form; the peer places
  // it in either case.
  if (HandleNeeded()) {
    fPeer->PlaceWindow();
  }
}

void TWinControl::Invalidate() {
  if (fPeer != nullptr) {
    fPeer->Invalidate();
  }
}

void TWinControl::UpdateWindowText() {
  if (fPeer != nullptr) {
    fPeer->UpdateText();
  }
}

void TWinControl::UpdateWindowState() {
  if (fPeer == nullptr) {
    return;
  }
  fPeer->UpdateState();
  // The windowed controls inside, also through controls without a window.
  std::vector<TControl*> pending;
  for (int i = 0; i < ControlCount(); ++i) {
    pending.push_back(Controls(i));
  }
  // A windowed control refreshes its own inside through the recursive call, so its children are
  // not pushed here; that would visit them twice. Only the children of controls without a window
  // join the stack.
  while (!pending.empty()) {
    TControl* control = pending.back();
    pending.pop_back();
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
      windowed->UpdateWindowState();
      continue;
    }
    for (int i = 0; i < control->ControlCount(); ++i) {
      pending.push_back(control->Controls(i));
    }
  }
}

bool TWinControl::NotificationMessage(TMessage& aMessage) {
  return fPeer != nullptr && fPeer->NotificationMessage(aMessage);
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
  // The window shows it as its tooltip.
  UpdateWindowText();
}

// The first windowed parent with a colour of its own ends the recursion. The form is asked only
// when no windowed parent exists, and without a form the control's stored colour is used.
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
  // Cleared even when the colour is the same as before: from here on the control no longer follows
  // its parent.
  fParentColor = false;
  UpdateWindowState();
}

void TWinControl::SetParentColor(bool aParentColor) {
  // fColor is left alone, so turning this off again brings back the last colour the control was
  // given.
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
  // A control without a window is left so: the window made later takes the current values anyway.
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
