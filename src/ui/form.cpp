// What forms do the same on every system.

#include "ui/form.h"

#include "ui/button.h"
#include "ui/peers.h"
#include "ui/screen.h"

namespace qm::ui {

namespace {

constexpr std::uint16_t kKeyReturn = 0x0D;

// Searches depth first in child order, testing a child before what lies in it, and returns the
// first default button that is showing and enabled, or nullptr.
TButton* FindDefaultButton(const TControl& aParent) {
  for (int i = 0; i < aParent.ControlCount(); ++i) {
    TControl* child = aParent.Controls(i);
    if (auto* button = dynamic_cast<TButton*>(child);
        button != nullptr && button->Default && button->Showing() && button->EnabledInParents()) {
      return button;
    }
    if (TButton* inside = FindDefaultButton(*child)) {
      return inside;
    }
  }
  return nullptr;
}

}  // namespace

// TForm names only TFormPeer as a friend, and friendship is not inherited, so classes derived from
// the peer reach the form's protected and private methods through these two.
void TFormPeer::FormWndProc(TForm& aForm, TMessage& aMessage) {
  aForm.WndProc(aMessage);
}

void TFormPeer::CloseForm(TForm& aForm) {
  aForm.CloseForm();
}

// fPeer is the last member declared, so the others are initialized before the peer is made with a
// reference to this form. Without a peer the default colour stays.
TForm::TForm(TComponent* aOwner, std::string aClassName)
    : TControl(aOwner), fClassName(std::move(aClassName)), fPeer(MakePeer(&TBackend::Form, *this)) {
  if (fPeer != nullptr) {
    fColor = fPeer->DefaultColor();
  }
}

TForm::~TForm() {
  // The controls go first: they have windows inside this one.
  DestroyComponents();
  // The base destructors would free these too, but only after fPeer is gone.
  DestroyOwnedControls();
  if (fPeer != nullptr) {
    fPeer->DestroyWnd();
  }
}

void TForm::SetCaption(const std::string& aCaption) {
  fCaption = aCaption;
  if (fPeer != nullptr) {
    fPeer->UpdateCaption();
  }
}

void TForm::SetColor(TColor aColor) {
  fColor = aColor;
  if (fPeer != nullptr) {
    fPeer->Invalidate();
  }
}

THandle TForm::Handle() {
  if (fPeer == nullptr) {
    return nullptr;
  }
  // The window is made on demand. If the peer still has no handle afterwards, the result is
  // nullptr and the next call tries again.
  if (fPeer->Handle() == nullptr) {
    CreateHandle();
  }
  return fPeer->Handle();
}

bool TForm::HandleAllocated() const {
  return fPeer != nullptr && fPeer->Handle() != nullptr;
}

void TForm::CreateParams(TCreateParams& aParams) {
  aParams.Caption = fCaption;
  aParams.WinClassName = fClassName;
  aParams.X = Left();
  aParams.Y = Top();
  aParams.Width = Width();
  aParams.Height = Height();
  // The peer comes last, so it sees the form's values and can change them.
  if (fPeer != nullptr) {
    fPeer->CreateParams(aParams);
  }
}

// Needs a peer; Handle checks for one before calling.
void TForm::CreateHandle() {
  TCreateParams params;
  CreateParams(params);
  fVisible = fPeer->CreateWnd(params);
  // The controls' windows, in the new window.
  TControl::Moved();
}

// OnShow runs before Handle, so a caption or bounds set by the handler are already in the
// parameters when the window is first made.
void TForm::Show() {
  if (OnShow) {
    OnShow(*this);
  }
  if (Handle() != nullptr) {
    fPeer->Show();
  }
  fVisible = true;
}

void TForm::Hide() {
  if (fPeer != nullptr) {
    fPeer->Hide();
  }
  fVisible = false;
}

void TForm::Close() {
  // A peer that returns true has taken over the request; otherwise the form closes directly.
  if (fPeer == nullptr || !fPeer->Close()) {
    CloseForm();
  }
}

void TForm::CloseForm() {
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) {
    OnClose(*this, action);
  }
  // A handler keeps the form open by setting caNone. The peer is asked next, and the form is
  // hidden only if CloseMainForm returns false.
  if (action != TCloseAction::caNone && (fPeer == nullptr || !fPeer->CloseMainForm())) {
    Hide();
  }
}

void TForm::Moved() {
  if (fPeer != nullptr) {
    fPeer->PlaceWindow();
  }
  TControl::Moved();
}

void TForm::DefaultHandler(TMessage& aMessage) {
  if (fPeer != nullptr) {
    fPeer->DefaultHandler(aMessage);
  } else {
    aMessage.Result = 0;
  }
}

void TForm::WndProc(TMessage& aMessage) {
  if (fPeer != nullptr) {
    fPeer->WndProc(aMessage);
  } else {
    DefaultHandler(aMessage);
  }
}

void TForm::AfterConstruction() {
  if (OnCreate) {
    OnCreate(*this);
  }
}

void TForm::BeforeDestruction() {
  if (OnDestroy) {
    OnDestroy(*this);
  }
}

const std::vector<TPropertyInfo>& TForm::PublishedProperties() const {
  static const std::vector<TPropertyInfo> properties =
      InheritProperties(TComponent::PublishedProperties(),
                        {TextProperty<TForm>("Caption", &TForm::Caption, &TForm::SetCaption)});
  return properties;
}

void TForm::ScaleToPixelsPerInch(int aPixelsPerInch) {
  if (aPixelsPerInch <= 0 || aPixelsPerInch == fPixelsPerInch) {
    return;
  }
  // Handlers that run while the controls change size already see the new resolution.
  const int from = fPixelsPerInch;
  fPixelsPerInch = aPixelsPerInch;
  MinClientWidth = ScalePixels(MinClientWidth, aPixelsPerInch, from);
  MinClientHeight = ScalePixels(MinClientHeight, aPixelsPerInch, from);
  ScaleBy(aPixelsPerInch, from);
}

int TForm::Scaled(int aDesignPixels) const {
  // Always counts from 96, whatever scaling came before: at 144, a length of 10 gives 15.
  return ScalePixels(aDesignPixels, fPixelsPerInch, 96);
}

// False means the key was not used, either because it is not Enter or because no default button is
// available.
bool TForm::DialogKey(std::uint16_t aKey) {
  if (aKey == kKeyReturn) {
    if (TButton* button = FindDefaultButton(*this)) {
      button->Click();
      return true;
    }
  }
  return false;
}

}  // namespace qm::ui
