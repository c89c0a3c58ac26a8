#pragma once

#include "scene/mobile_frame.h"
#include "translation/gui_translator.h"
#include "ui/button.h"
#include "ui/form.h"

namespace qm::shell {

// The options window: the live preview of the stored settings, and Close, which stores them.
class TfrmOptions : public ui::TForm {
 public:
  explicit TfrmOptions(ui::TComponent* aOwner);

  scene::TfraMobile* fraMobile = nullptr;
  ui::TButton* cmdClose = nullptr;
  translation::TGUITranslator* guiTranslator = nullptr;

 private:
  void CreateTranslator();
  void FormCreate();
  void FormClose(ui::TCloseAction& aAction);
  void FormResize();
};

}  // namespace qm::shell
