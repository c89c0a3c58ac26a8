#pragma once

#include "translation/gui_translator.h"
#include "ui/win_control.h"

namespace qm::translation {

// A hidden control without size on the translator's form: each time the form's windows are
// made (first shown, or made again), it has the form translated again.
class TGUIHooker : public ui::TWinControl {
 public:
  explicit TGUIHooker(ui::TComponent* aOwner) : ui::TWinControl(aOwner) { SetVisible(false); }
  std::string ClassName() const override { return "TGUIHooker"; }

  TGUITranslator* fGUITranslator = nullptr;

 protected:
  void CreateParams(ui::TCreateParams& aParams) override;
  void CreateWnd() override;
};

// What follows reading the translator's form: when the translator is connected and its owner
// shows windows (a form or a windowed control), the hidden control goes onto the owner; when
// it is not connected, a hidden control it has goes.
void ConnectGUI(TGUITranslator& aTranslator);

}  // namespace qm::translation
