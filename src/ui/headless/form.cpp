// Forms without a windowing system: the form keeps its caption, bounds and controls and runs
// its handlers (creation, showing, closing, destruction), but no window is ever made.

#include "ui/form.h"

#include "ui/screen.h"

namespace qm::ui {

struct TForm::TState {};

TForm::TForm(TComponent* aOwner, std::string aClassName)
    : TControl(aOwner), fClassName(std::move(aClassName)), fState(std::make_unique<TState>()) {}

TForm::~TForm() {
  DestroyComponents();
  DestroyOwnedControls();
}

void TForm::SetCaption(const std::string& aCaption) {
  fCaption = aCaption;
}

void TForm::SetColor(TColor aColor) {
  fColor = aColor;
}

THandle TForm::Handle() {
  return nullptr;
}

bool TForm::HandleAllocated() const {
  return false;
}

void TForm::CreateParams(TCreateParams& aParams) {
  aParams.Caption = fCaption;
  aParams.WinClassName = fClassName;
  aParams.X = Left();
  aParams.Y = Top();
  aParams.Width = Width();
  aParams.Height = Height();
}

void TForm::CreateHandle() {}

void TForm::Show() {
  if (OnShow) {
    OnShow(*this);
  }
  fVisible = true;
}

void TForm::Hide() {
  fVisible = false;
}

void TForm::Close() {
  CloseForm();
}

void TForm::CloseForm() {
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) {
    OnClose(*this, action);
  }
  if (action != TCloseAction::caNone) {
    Hide();
  }
}

void TForm::Moved() {
  TControl::Moved();
}

void TForm::DefaultHandler(TMessage& aMessage) {
  aMessage.Result = 0;
}

void TForm::WndProc(TMessage& aMessage) {
  DefaultHandler(aMessage);
}

int ScreenPixelsPerInch() {
  return 96;
}

}  // namespace qm::ui
