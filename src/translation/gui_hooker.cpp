/*
 * Ties a translator to the window creation of its owner through a hidden child control. ConnectGUI
 * adds or removes that control, and whenever its window is made, CreateWnd runs TranslateGUI.
 */
#include "translation/gui_hooker.h"

#include "ui/form.h"

namespace qm::translation {

namespace {

TGUIHooker* FindHooker(TGUITranslator& aTranslator) {
  for (int i = 0; i < aTranslator.ComponentCount(); ++i) {
    if (auto* hooker = dynamic_cast<TGUIHooker*>(aTranslator.Components(i))) {
      return hooker;
    }
  }
  return nullptr;
}

}  // namespace

void TGUIHooker::CreateParams(ui::TCreateParams& aParams) {
  ui::TWinControl::CreateParams(aParams);
  // A plain system window that is never shown (the control is not visible) and draws nothing.
  aParams.WinClassName = "STATIC";
  aParams.Width = 0;
  aParams.Height = 0;
}

void TGUIHooker::CreateWnd() {
  ui::TWinControl::CreateWnd();
  if (HandleAllocated() && fGUITranslator != nullptr) {
    fGUITranslator->TranslateGUI();
  }
}

void ConnectGUI(TGUITranslator& aTranslator) {
  TGUIHooker* hooker = FindHooker(aTranslator);
  auto* owner = dynamic_cast<ui::TControl*>(aTranslator.Owner());
  const bool windowed = dynamic_cast<ui::TForm*>(owner) != nullptr ||
                        dynamic_cast<ui::TWinControl*>(owner) != nullptr;
  if (!aTranslator.IsGUIConnected) {
    // Deleting nullptr does nothing, so a translator without a hooker needs no test.
    delete hooker;
    return;
  }
  if (hooker != nullptr || !windowed) {
    return;
  }
  // The translator owns the hooker, which is how FindHooker finds it and a second call makes no
  // other.
  hooker = new TGUIHooker(&aTranslator);
  // Set before SetParent, because CreateWnd translates nothing while this is null.
  hooker->fGUITranslator = &aTranslator;
  hooker->SetBounds(0, 0, 0, 0);
  hooker->SetParent(owner);
}

}  // namespace qm::translation
