#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "options/slider_frame.h"
#include "scene/mobile_frame.h"
#include "settings/settings_table.h"
#include "translation/gui_translator.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/color_button.h"
#include "ui/combo_box.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/group_box.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/memo.h"
#include "ui/page_control.h"
#include "ui/panel.h"
#include "ui/radio_button.h"
#include "ui/scroll_box.h"

namespace qm::data {
class TdatMobile;
}

namespace qm::options {

// The configuration window: the language and model selectors and six tabs of settings on the
// left, the live preview of the scene above three information tabs on the right, Close and
// Help in the footer. Every change acts on the preview at once; closing stores all settings.
class TfrmOptions : public ui::TForm {
 public:
  // How the preview frame gets its picture on this system: called once the frame lies in its
  // panel. Without it the frame keeps its scene but shows nothing.
  using TShowFrame = std::function<void(scene::TfraMobile& aFrame, ui::TForm& aForm)>;

  TfrmOptions(ui::TComponent* aOwner, data::TdatMobile& aDataModule, TShowFrame aShowFrame = {});
  ~TfrmOptions() override;

  std::string ClassName() const override { return "TfrmOptions"; }

  // The parts of the form.
  ui::TPanel* Panel2 = nullptr;
  ui::TPanel* Panel4 = nullptr;
  ui::TLabel* Label2 = nullptr;
  ui::TComboBox* cboLanguage = nullptr;
  ui::TLabel* Label1 = nullptr;
  ui::TComboBox* cboMobile = nullptr;
  // With a generated mobile: its seed on the line of the list's caption, and in the footer
  // between Close and Help a new one, keeping it as a design, and back to the day's mobile.
  ui::TLabel* lblSeed = nullptr;
  ui::TButton* cmdAnother = nullptr;
  ui::TButton* cmdKeep = nullptr;
  ui::TButton* cmdDaily = nullptr;
  ui::TPageControl* pgOptions = nullptr;
  ui::TTabSheet* tshCamera = nullptr;
  ui::TScrollBox* scrCamera = nullptr;
  ui::TTabSheet* tshLight = nullptr;
  ui::TScrollBox* scrLight = nullptr;
  ui::TTabSheet* tshWind = nullptr;
  ui::TScrollBox* scrWind = nullptr;
  ui::TTabSheet* tshEffects = nullptr;
  ui::TScrollBox* ScrollBox1 = nullptr;
  ui::TCheckBox* chkLensflare = nullptr;
  ui::TCheckBox* chkBlinding = nullptr;
  ui::TCheckBox* chkShadow = nullptr;
  ui::TCheckBox* chkSmoothEdges = nullptr;
  ui::TTabSheet* tshBackground = nullptr;
  ui::TGroupBox* GroupBox3 = nullptr;
  ui::TRadioButton* optMonochrome = nullptr;
  ui::TColorButton* cmdBackColor = nullptr;
  ui::TGroupBox* GroupBox2 = nullptr;
  ui::TRadioButton* optBgImage = nullptr;
  ui::TComboBox* cboBgImages = nullptr;
  ui::TGroupBox* GroupBox1 = nullptr;
  ui::TRadioButton* optSkybox = nullptr;
  ui::TComboBox* cboSkyboxes = nullptr;
  ui::TTabSheet* tshScreenMode = nullptr;
  ui::TLabel* Label6 = nullptr;
  ui::TComboBox* cboScreenMode = nullptr;
  ui::TCheckBox* chkDoModeChange = nullptr;
  ui::TLabel* lblModeChange = nullptr;
  ui::TGroupBox* grpMonitorMode = nullptr;
  ui::TRadioButton* optPrimaryMonitor = nullptr;
  ui::TRadioButton* optEveryMonitor = nullptr;
  ui::TPanel* Panel1 = nullptr;
  ui::TPanel* pnlPreview = nullptr;
  ui::TPageControl* pgInfos = nullptr;
  ui::TTabSheet* thsInfo = nullptr;
  ui::TPanel* pnlLogo = nullptr;
  ui::TImage* imgLogo = nullptr;
  ui::TPanel* pnlWebLinks = nullptr;
  ui::TTabSheet* tshInfos = nullptr;
  ui::TMemo* txtInfo = nullptr;
  ui::TTabSheet* tshWeb = nullptr;
  ui::TListBox* lstWebLinks = nullptr;
  ui::TPanel* pnlFooter = nullptr;
  ui::TButton* cmdClose = nullptr;
  ui::TButton* cmdHelp = nullptr;
  translation::TGUITranslator* guiTranslator = nullptr;

  // Made at run time without an owner component: the preview, freed by the form, and the
  // sliders, which go with their scroll boxes.
  scene::TfraMobile* fraMobile = nullptr;
  TfraSliderWithLabel* fraViewDistance = nullptr;
  TfraSliderWithLabel* fraViewFocalLength = nullptr;
  TfraSliderWithLabel* fraViewHeight = nullptr;
  TfraSliderWithLabel* fraViewPosAngle = nullptr;
  TfraSliderWithLabel* fraViewRotation = nullptr;
  TfraSliderWithLabel* fraLightPosAngle = nullptr;
  TfraSliderWithLabel* fraLightHeight = nullptr;
  TfraSliderWithLabel* fraLightIntensity = nullptr;
  TfraSliderWithLabel* fraWindStrength = nullptr;
  TfraSliderWithLabel* fraWindDuration = nullptr;
  TfraSliderWithLabel* fraWindPause = nullptr;
  TfraSliderWithLabel* fraWindHomogeneity = nullptr;

  // How the window tells the user of a mobile it cannot show or keep; the system's message
  // box by default.
  std::function<void(const std::string&)> OnShowMessage = ui::ShowMessage;

  // The handlers.
  void FormCreate(ui::TForm& aSender);
  void FormShow(ui::TForm& aSender);
  void FormClose(ui::TForm& aSender, ui::TCloseAction& aAction);
  void FormDestroy(ui::TForm& aSender);
  void cmdCloseClick(ui::TControl& aSender);
  void cboLanguageChange(ui::TControl& aSender);
  void cboMobileChange(ui::TControl& aSender);
  void cmdAnotherClick(ui::TControl& aSender);
  void cmdKeepClick(ui::TControl& aSender);
  void cmdDailyClick(ui::TControl& aSender);
  void chkLensflareClick(ui::TControl& aSender);
  void chkBlindingClick(ui::TControl& aSender);
  void chkShadowClick(ui::TControl& aSender);
  void chkSmoothEdgesClick(ui::TControl& aSender);
  void optMonochromeClick(ui::TControl& aSender);
  void optBgImageClick(ui::TControl& aSender);
  void optSkyboxClick(ui::TControl& aSender);
  void cmdBackColorChange(ui::TControl& aSender);
  void cboBgImagesChange(ui::TControl& aSender);
  void cboSkyboxesChange(ui::TControl& aSender);
  void guiTranslatorTranslate(translation::TGUITranslator& aSender);
  void pnlFooterResize(ui::TControl& aSender);
  void imgLogoClick(ui::TControl& aSender);
  void lstWebLinksClick(ui::TControl& aSender);
  void lstWebLinksMouseMove(ui::TControl& aSender, ui::TShiftState aShift, int aX, int aY);
  void cmdHelpClick(ui::TControl& aSender);

 private:
  void CreateControls();
  void CreateTranslator();
  void FillInformation();
  void CreateSliders(ui::TScrollBox& aBox, int aFirst, int aCount);
  // The sliders' glyphs at the form's resolution.
  void ScaleGlyphs();
  void ShowEnvironmentStyle();
  // The list of mobiles: the four models, the generated one, then the designs by name; the
  // entry of what the preview shows chosen.
  void FillMobileList();
  int MobileListIndex() const;
  // The seed and its buttons, shown with a generated mobile only, and their texts.
  void ShowGeneratedMobile();
  void OpenWebLink(const std::string& aAddress);
  void OpenDocument(const std::string& aFileName);

  data::TdatMobile& datMobile;
  TShowFrame fShowFrame;
  // Why the stored design could not be shown when the window opened, told once as it shows.
  std::string fOpeningDesignProblem;
  // The stored choice of a design that could not be shown, written back on closing unless the
  // user chose another mobile.
  bool fKeepStoredMobile = false;
  settings::TSettingValue fStoredMobileModel;
  settings::TSettingValue fStoredMobileDesign;
};

// The stored form of the window's translation table, as it is built into the program.
std::span<const std::uint8_t> OptionsTranslationsStream();

}  // namespace qm::options
