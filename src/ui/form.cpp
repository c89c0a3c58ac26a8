// What forms do the same on every system.

#include "ui/form.h"

#include "ui/button.h"
#include "ui/screen.h"

namespace qm::ui {

namespace {

constexpr std::uint16_t kKeyReturn = 0x0D;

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
  return ScalePixels(aDesignPixels, fPixelsPerInch, 96);
}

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
