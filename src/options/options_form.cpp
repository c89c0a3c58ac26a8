#include "options/options_form.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/random.h"
#include "base/strings.h"
#include "data/data_module.h"
#include "data/setting_binding.h"
#include "options/undo_glyph.h"
#include "platform/file_system.h"
#include "platform/shell_open.h"
#include "settings/settings_store.h"
#include "settings/settings_table.h"
#include "translation/gui_hooker.h"
#include "translation/value_stream.h"
#include "ui/access_key.h"
#include "ui/dialogs.h"
#include "ui/screen.h"
#include "ui/style.h"

namespace qm::options {

namespace {

// The layout at 96 pixels per inch; the form scales it to the screen. The left column is as
// wide as the longest caption of every language (the Italian camera angle) and the widest row
// of tabs (the German second row of the six tabs in two rows) need, with a tenth of their
// text's width to spare for a wider dialog font; the preview beside it is 381 pixels wide,
// 283 at the least.
constexpr int kLeftColumnWidth = 230;
constexpr int kPreviewWidth = 381;
constexpr int kMinPreviewWidth = 283;
constexpr int kClientWidth = kLeftColumnWidth + kPreviewWidth;
constexpr int kClientHeight = 419;
constexpr int kMinClientWidth = kLeftColumnWidth + kMinPreviewWidth;
constexpr int kMinClientHeight = 380;
// The controls in the left column: the selectors with a margin of 8 on either side, and what
// lies on the tabs' pages, whose width is kPageWidth.
constexpr int kSelectorWidth = kLeftColumnWidth - 16;
constexpr int kPageWidth = kLeftColumnWidth - 12;
constexpr int kSelectorsHeight = 89;
// The generated mobile's buttons: in the footer, centred between Close and Help, a little
// wider than those for the longest caption (the Danish "Dagens frø"); at the least width of
// the window they still leave a gap on either side.
constexpr int kSeedButtonWidth = 85;
constexpr int kSeedButtonGap = 6;
// Where the seed's text begins on the line of the list's caption ("Mobile").
constexpr int kSeedLabelLeft = 64;
// The seeds that "Another" picks: numbers short enough to note down.
constexpr std::uint32_t kMaxRandomSeed = 999999;
constexpr int kInfosHeight = 141;
constexpr int kFooterHeight = 36;
constexpr int kFooterMargin = 8;
constexpr int kWebLinkHeight = 15;
// The colour of the application's work space behind the preview.
constexpr TColor kAppWorkSpace = 0xABABAB;
constexpr TColor kWhite = 0xFFFFFF;
// The scheme put before a web host address.
constexpr const char* kWebScheme = "http://";
// The information tabs' texts and picture in the data folder.
constexpr const char* kPicturesFolder = "Pictures";
constexpr const char* kLogoFile = "Logo.png";
constexpr const char* kCreditsFile = "Credits_en.txt";
constexpr const char* kWebLinksFile = "WebLinks.txt";
constexpr std::size_t kMaxTextFileBytes = 1 << 20;
// The sliders' default buttons: their glyph's size at 96 pixels per inch, and the item of the
// translation table that names them.
constexpr int kGlyphSize = 16;
constexpr const char* kDefaultButtonItem = "MANUAL.DefaultButton";

template <class TControlClass>
TControlClass* Make(ui::TComponent* aOwner, ui::TControl* aParent, const char* aName) {
  // Owner and parent are separate: aOwner is given to the constructor, aParent is the control this
  // one lies in. The form's destructor deletes just the preview, which is made without an owner,
  // so whatever is created here is left to aOwner.
  auto* control = new TControlClass(aOwner);
  control->Name = aName;
  control->SetParent(aParent);
  return control;
}

ui::TPanel* MakePanel(ui::TComponent* aOwner, ui::TControl* aParent, const char* aName,
                      const char* aCaption, ui::TAlign aAlign) {
  auto* panel = Make<ui::TPanel>(aOwner, aParent, aName);
  panel->SetBevelOuter(ui::TBevelCut::bvNone);
  panel->SetCaption(aCaption);
  panel->SetAlign(aAlign);
  return panel;
}

ui::TTabSheet* MakeTab(ui::TComponent* aOwner, ui::TPageControl* aPages, const char* aName,
                       const char* aCaption) {
  auto* sheet = new ui::TTabSheet(aOwner);
  sheet->Name = aName;
  sheet->SetCaption(aCaption);
  // A sheet joins its pages through the page control, not through SetParent as in Make.
  sheet->SetPageControl(aPages);
  return sheet;
}

ui::TScrollBox* MakeScrollBox(ui::TComponent* aOwner, ui::TControl* aParent, const char* aName) {
  auto* box = Make<ui::TScrollBox>(aOwner, aParent, aName);
  box->SetBorderStyle(ui::TBorderStyle::bsNone);
  box->SetAlign(ui::TAlign::alClient);
  return box;
}

// Replaces the entries, then selects one; the selection comes last because the index refers to the
// new entries. An aSelected of -1, as IndexIn gives for a missing text, stands for no selection.
void FillList(ui::TComboBox& aList, const std::vector<std::string>& aEntries, int aSelected) {
  aList.Items().Clear();
  for (const std::string& entry : aEntries) {
    aList.Items().Add(entry);
  }
  aList.SetItemIndex(aSelected);
}

// Compares exactly, upper and lower case included, and gives the first match or -1.
int IndexIn(const std::vector<std::string>& aList, const std::string& aText) {
  const auto found = std::find(aList.begin(), aList.end(), aText);
  return found == aList.end() ? -1 : static_cast<int>(found - aList.begin());
}

// A text file of the data folder, or nothing when it cannot be read.
std::string ReadTextFile(const std::string& aFileName) {
  std::string error;
  // The error text is dropped, so for the callers an unreadable file looks the same as an empty
  // one.
  std::optional<std::string> bytes = platform::ReadFileBytes(aFileName, kMaxTextFileBytes, error);
  return bytes.value_or(std::string());
}

// The twelve sliders in their order: the field and the setting (and frame property) each
// edits. The range, step, decimals, default and caption item come from the settings table.
const std::array<std::pair<TfraSliderWithLabel * TfrmOptions::*, const char*>, 12> kSliders{{
    {&TfrmOptions::fraViewDistance, "ViewDistance"},
    {&TfrmOptions::fraViewFocalLength, "ViewFocalLength"},
    {&TfrmOptions::fraViewHeight, "ViewHeight"},
    {&TfrmOptions::fraViewPosAngle, "ViewPosAngle"},
    {&TfrmOptions::fraViewRotation, "ViewRotation"},
    {&TfrmOptions::fraLightPosAngle, "LightPosAngle"},
    {&TfrmOptions::fraLightHeight, "LightHeight"},
    {&TfrmOptions::fraLightIntensity, "LightIntensity"},
    {&TfrmOptions::fraWindStrength, "WindStrength"},
    {&TfrmOptions::fraWindDuration, "WindDuration"},
    {&TfrmOptions::fraWindPause, "WindPause"},
    {&TfrmOptions::fraWindHomogeneity, "WindHomogeneity"},
}};

}  // namespace

TfrmOptions::TfrmOptions(ui::TComponent* aOwner, data::TdatMobile& aDataModule,
                         TShowFrame aShowFrame)
    : ui::TForm(aOwner, "TfrmOptions"), datMobile(aDataModule), fShowFrame(std::move(aShowFrame)) {
  Name = "frmOptions";
  SetCaption("Quillmar Mobiles Bildschirmschoner - Optionen");
  SetColor(ui::ActiveStyle().Face);
  BorderStyle = ui::TBorderStyle::bsSizeable;
  Position = ui::TPosition::poScreenCenter;
  SetClientSize(kClientWidth, kClientHeight);
  // Below this the settings' tabs and the preview would no longer fit.
  MinClientWidth = kMinClientWidth;
  MinClientHeight = kMinClientHeight;
  CreateControls();
  CreateTranslator();
  OnCreate = [this](ui::TForm& aSender) { FormCreate(aSender); };
  OnClose = [this](ui::TForm& aSender, ui::TCloseAction& aAction) { FormClose(aSender, aAction); };
  OnDestroy = [this](ui::TForm& aSender) { FormDestroy(aSender); };
  OnShow = [this](ui::TForm& aSender) { FormShow(aSender); };
  // The window sees every key first: F1 opens the help wherever the focus is.
  KeyPreview = true;
  OnKeyDown = [this](ui::TForm&, std::uint16_t& aKey, ui::TShiftState) {
    constexpr std::uint16_t kEscape = 0x1B;
    constexpr std::uint16_t kF1 = 0x70;
    if (aKey == kEscape) {
      aKey = 0;
      Close();
    } else if (aKey == kF1) {
      aKey = 0;
      cmdHelpClick(*cmdHelp);
    }
  };
  OnAfterMonitorDpiChanged = [this](ui::TForm&) { ScaleGlyphs(); };
}

TfrmOptions::~TfrmOptions() {
  // Normally gone with FormDestroy; a form freed without it still frees its preview.
  delete fraMobile;
  fraMobile = nullptr;
}

void TfrmOptions::CreateControls() {
  // The footer first, so that the columns share what it leaves.
  pnlFooter = MakePanel(this, this, "pnlFooter", "", ui::TAlign::alBottom);
  pnlFooter->SetBounds(0, kClientHeight - kFooterHeight, kClientWidth, kFooterHeight);
  cmdClose = Make<ui::TButton>(this, pnlFooter, "cmdClose");
  cmdClose->SetCaption("Schliessen");
  cmdClose->Default = true;
  cmdClose->SetBounds(kFooterMargin, 6, 75, 25);
  cmdClose->OnClick = [this](ui::TControl& aSender) { cmdCloseClick(aSender); };
  cmdHelp = Make<ui::TButton>(this, pnlFooter, "cmdHelp");
  cmdHelp->SetCaption("Hilfe");
  cmdHelp->SetBounds(kClientWidth - kFooterMargin - 75, 6, 75, 25);
  cmdHelp->OnClick = [this](ui::TControl& aSender) { cmdHelpClick(aSender); };
  // The generated mobile's buttons between Close and Help, so that they take none of the
  // pages' room: a new seed, keeping the shown mobile as a design, and back to the day's one.
  const std::array<std::pair<ui::TButton**, const char*>, 3> seedButtons{{
      {&cmdAnother, "cmdAnother"},
      {&cmdKeep, "cmdKeep"},
      {&cmdDaily, "cmdDaily"},
  }};
  for (const auto& [field, name] : seedButtons) {
    *field = Make<ui::TButton>(this, pnlFooter, name);
    (*field)->SetBounds(0, 6, kSeedButtonWidth, 25);
    (*field)->SetVisible(false);
  }
  cmdAnother->SetCaption("&Neu");
  cmdAnother->OnClick = [this](ui::TControl& aSender) { cmdAnotherClick(aSender); };
  cmdKeep->SetCaption("Behal&ten");
  cmdKeep->OnClick = [this](ui::TControl& aSender) { cmdKeepClick(aSender); };
  cmdDaily->SetCaption("T&\xC3\xA4glich");
  cmdDaily->OnClick = [this](ui::TControl& aSender) { cmdDailyClick(aSender); };
  pnlFooter->OnResize = [this](ui::TControl& aSender) { pnlFooterResize(aSender); };
  pnlFooterResize(*pnlFooter);

  // The left column: the selectors above the settings' tabs.
  Panel2 = MakePanel(this, this, "Panel2", "", ui::TAlign::alLeft);
  Panel2->SetBounds(0, 0, kLeftColumnWidth, kClientHeight - kFooterHeight);
  Panel4 = MakePanel(this, Panel2, "Panel4", "", ui::TAlign::alTop);
  Panel4->SetBounds(0, 0, kLeftColumnWidth, kSelectorsHeight);
  Label2 = Make<ui::TLabel>(this, Panel4, "Label2");
  Label2->SetCaption("Sprache");
  Label2->SetBounds(8, 6, kSelectorWidth, 14);
  cboLanguage = Make<ui::TComboBox>(this, Panel4, "cboLanguage");
  cboLanguage->SetBounds(8, 21, kSelectorWidth, 21);
  cboLanguage->OnChange = [this](ui::TControl& aSender) { cboLanguageChange(aSender); };
  Label2->SetFocusControl(cboLanguage);
  Label1 = Make<ui::TLabel>(this, Panel4, "Label1");
  Label1->SetCaption("Mobile");
  // As wide as its one word ("Mobile" in every language), leaving the line to the seed.
  Label1->SetBounds(8, 47, kSeedLabelLeft - 4, 14);
  cboMobile = Make<ui::TComboBox>(this, Panel4, "cboMobile");
  cboMobile->SetBounds(8, 62, kSelectorWidth, 21);
  cboMobile->OnChange = [this](ui::TControl& aSender) { cboMobileChange(aSender); };
  Label1->SetFocusControl(cboMobile);
  // The seed on the line of the list's caption, which is short in every language.
  lblSeed = Make<ui::TLabel>(this, Panel4, "lblSeed");
  lblSeed->SetBounds(8 + kSeedLabelLeft, 47, kSelectorWidth - kSeedLabelLeft, 14);
  lblSeed->SetAlignment(ui::TAlignment::taRightJustify);
  lblSeed->SetVisible(false);

  pgOptions = Make<ui::TPageControl>(this, Panel2, "pgOptions");
  pgOptions->SetMultiLine(true);
  pgOptions->SetAlign(ui::TAlign::alClient);
  tshCamera = MakeTab(this, pgOptions, "tshCamera", "Kamera");
  scrCamera = MakeScrollBox(this, tshCamera, "scrCamera");
  tshLight = MakeTab(this, pgOptions, "tshLight", "Licht");
  scrLight = MakeScrollBox(this, tshLight, "scrLight");
  tshWind = MakeTab(this, pgOptions, "tshWind", "Wind");
  scrWind = MakeScrollBox(this, tshWind, "scrWind");

  tshEffects = MakeTab(this, pgOptions, "tshEffects", "Effekte");
  ScrollBox1 = MakeScrollBox(this, tshEffects, "ScrollBox1");
  const std::array<std::pair<ui::TCheckBox**, const char*>, 4> effects{{
      {&chkLensflare, "chkLensflare"},
      {&chkBlinding, "chkBlinding"},
      {&chkShadow, "chkShadow"},
      {&chkSmoothEdges, "chkSmoothEdges"},
  }};
  int top = 8;
  for (const auto& [field, name] : effects) {
    *field = Make<ui::TCheckBox>(this, ScrollBox1, name);
    (*field)->SetBounds(8, top, kPageWidth - 15, 17);
    (*field)->SetChecked(true);
    top += 24;
  }
  chkLensflare->SetCaption("Linsenspiegelungen");
  chkLensflare->OnClick = [this](ui::TControl& aSender) { chkLensflareClick(aSender); };
  chkBlinding->SetCaption("Blenden");
  chkBlinding->OnClick = [this](ui::TControl& aSender) { chkBlindingClick(aSender); };
  chkShadow->SetCaption("Schatten");
  chkShadow->OnClick = [this](ui::TControl& aSender) { chkShadowClick(aSender); };
  chkSmoothEdges->SetCaption("Glatte Kanten");
  chkSmoothEdges->OnClick = [this](ui::TControl& aSender) { chkSmoothEdgesClick(aSender); };

  // Three groups stacked from the top: plain colour, picture, skybox.
  tshBackground = MakeTab(this, pgOptions, "tshBackground", "Hintergrund");
  const auto makeGroup = [this](const char* aName, const char* aCaption) {
    auto* group = Make<ui::TGroupBox>(this, tshBackground, aName);
    group->SetCaption(aCaption);
    group->SetBounds(0, 0, kPageWidth, 52);
    group->SetAlign(ui::TAlign::alTop);
    return group;
  };
  GroupBox3 = makeGroup("GroupBox3", "Monochrom");
  optMonochrome = Make<ui::TRadioButton>(this, GroupBox3, "optMonochrome");
  optMonochrome->SetBounds(8, 22, 17, 17);
  optMonochrome->OnClick = [this](ui::TControl& aSender) { optMonochromeClick(aSender); };
  GroupBox3->SetFocusControl(optMonochrome);
  cmdBackColor = Make<ui::TColorButton>(this, GroupBox3, "cmdBackColor");
  cmdBackColor->SetBounds(30, 19, 60, 23);
  cmdBackColor->OnChange = [this](ui::TControl& aSender) { cmdBackColorChange(aSender); };
  GroupBox2 = makeGroup("GroupBox2", "Hintergrundbild");
  optBgImage = Make<ui::TRadioButton>(this, GroupBox2, "optBgImage");
  optBgImage->SetBounds(8, 22, 17, 17);
  optBgImage->OnClick = [this](ui::TControl& aSender) { optBgImageClick(aSender); };
  GroupBox2->SetFocusControl(optBgImage);
  cboBgImages = Make<ui::TComboBox>(this, GroupBox2, "cboBgImages");
  cboBgImages->SetBounds(30, 20, kPageWidth - 40, 21);
  cboBgImages->Items().Add("cboBgImages");
  cboBgImages->OnChange = [this](ui::TControl& aSender) { cboBgImagesChange(aSender); };
  GroupBox1 = makeGroup("GroupBox1", "Skybox");
  optSkybox = Make<ui::TRadioButton>(this, GroupBox1, "optSkybox");
  optSkybox->SetBounds(8, 22, 17, 17);
  optSkybox->OnClick = [this](ui::TControl& aSender) { optSkyboxClick(aSender); };
  GroupBox1->SetFocusControl(optSkybox);
  cboSkyboxes = Make<ui::TComboBox>(this, GroupBox1, "cboSkyboxes");
  cboSkyboxes->SetBounds(30, 20, kPageWidth - 40, 21);
  cboSkyboxes->Items().Add("cboSkyboxes");
  cboSkyboxes->OnChange = [this](ui::TControl& aSender) { cboSkyboxesChange(aSender); };

  tshScreenMode = MakeTab(this, pgOptions, "tshScreenMode", "Bildschirm");
  Label6 = Make<ui::TLabel>(this, tshScreenMode, "Label6");
  Label6->SetCaption("Bildschirmaufl\xC3\xB6sung");
  Label6->SetBounds(8, 8, kPageWidth - 15, 14);
  cboScreenMode = Make<ui::TComboBox>(this, tshScreenMode, "cboScreenMode");
  cboScreenMode->SetBounds(8, 24, kPageWidth - 15, 21);
  Label6->SetFocusControl(cboScreenMode);
  chkDoModeChange = Make<ui::TCheckBox>(this, tshScreenMode, "chkDoModeChange");
  chkDoModeChange->SetBounds(8, 56, 17, 17);
  lblModeChange = Make<ui::TLabel>(this, tshScreenMode, "lblModeChange");
  lblModeChange->SetWordWrap(true);
  lblModeChange->SetCaption("Nur Zeichengr\xC3\xB6sse \xC3\xA4ndern, nicht Modus");
  lblModeChange->SetBounds(28, 57, kPageWidth - 35, 42);
  lblModeChange->SetFocusControl(chkDoModeChange);
  grpMonitorMode = Make<ui::TGroupBox>(this, tshScreenMode, "grpMonitorMode");
  grpMonitorMode->SetCaption("Mobile zeigen auf");
  grpMonitorMode->SetBounds(8, 104, kPageWidth - 15, 66);
  optPrimaryMonitor = Make<ui::TRadioButton>(this, grpMonitorMode, "optPrimaryMonitor");
  optPrimaryMonitor->SetCaption("dem Hauptmonitor");
  optPrimaryMonitor->SetBounds(8, 20, kPageWidth - 31, 17);
  optEveryMonitor = Make<ui::TRadioButton>(this, grpMonitorMode, "optEveryMonitor");
  optEveryMonitor->SetCaption("jedem Monitor");
  optEveryMonitor->SetBounds(8, 42, kPageWidth - 31, 17);

  // The right part: the preview above the information tabs.
  Panel1 = MakePanel(this, this, "Panel1", "", ui::TAlign::alClient);
  pgInfos = Make<ui::TPageControl>(this, Panel1, "pgInfos");
  pgInfos->SetBounds(0, 0, kClientWidth - kLeftColumnWidth, kInfosHeight);
  pgInfos->SetAlign(ui::TAlign::alBottom);
  thsInfo = MakeTab(this, pgInfos, "thsInfo", "Logos");
  pnlLogo = MakePanel(this, thsInfo, "pnlLogo", "", ui::TAlign::alClient);
  pnlLogo->SetParentColor(false);
  pnlLogo->SetColor(kWhite);
  pnlWebLinks = MakePanel(this, pnlLogo, "pnlWebLinks", "", ui::TAlign::alBottom);
  pnlWebLinks->SetBounds(0, 0, 100, 6);
  imgLogo = Make<ui::TImage>(this, pnlLogo, "imgLogo");
  imgLogo->SetAlign(ui::TAlign::alClient);
  imgLogo->OnClick = [this](ui::TControl& aSender) { imgLogoClick(aSender); };
  tshInfos = MakeTab(this, pgInfos, "tshInfos", "Information");
  txtInfo = Make<ui::TMemo>(this, tshInfos, "txtInfo");
  txtInfo->SetReadOnly(true);
  txtInfo->SetBorderStyle(ui::TBorderStyle::bsNone);
  txtInfo->SetScrollBars(ui::TScrollStyle::ssVertical);
  txtInfo->SetParentColor(false);
  txtInfo->SetColor(ui::ActiveStyle().Face);
  txtInfo->SetAlign(ui::TAlign::alClient);
  tshWeb = MakeTab(this, pgInfos, "tshWeb", "WWW");
  lstWebLinks = Make<ui::TListBox>(this, tshWeb, "lstWebLinks");
  lstWebLinks->SetItemHeight(kWebLinkHeight);
  lstWebLinks->Cursor = ui::TCursor::crHandPoint;
  lstWebLinks->SetBorderStyle(ui::TBorderStyle::bsNone);
  lstWebLinks->SetParentColor(false);
  lstWebLinks->SetColor(ui::ActiveStyle().Face);
  lstWebLinks->SetAlign(ui::TAlign::alClient);
  lstWebLinks->OnClick = [this](ui::TControl& aSender) { lstWebLinksClick(aSender); };
  lstWebLinks->OnMouseMove = [this](ui::TControl& aSender, ui::TShiftState aShift, int aX, int aY) {
    lstWebLinksMouseMove(aSender, aShift, aX, aY);
  };
  pnlPreview = MakePanel(this, Panel1, "pnlPreview", "", ui::TAlign::alClient);
  pnlPreview->SetParentColor(false);
  pnlPreview->SetColor(kAppWorkSpace);
}

// Runs after CreateControls, so the translator meets a form whose controls exist. German is the
// language in which the captions above are written, and English stands until FormCreate sets the
// stored language. The settings, the table and the handler are all in place before Loaded and
// ConnectGUI are called.
void TfrmOptions::CreateTranslator() {
  // As the form is read: the translator's settings, then its stored table.
  guiTranslator = new translation::TGUITranslator(this);
  guiTranslator->Name = "guiTranslator";
  guiTranslator->BeginLoading();
  guiTranslator->SetIDELanguage("Deutsch");
  guiTranslator->SetTranslatedProperties(ui::TStringList{"Caption", "Title"});
  guiTranslator->SetActiveLanguage("English");
  guiTranslator->SetExcludedComponents(ui::TStringList{"lblArdyn", "lblQuillmar", "lblKestrav"});
  guiTranslator->IsGUIConnected = true;
  translation::TValueReader reader(OptionsTranslationsStream());
  guiTranslator->Translations().ReadStoredProperty(reader);
  guiTranslator->OnTranslate = [this](translation::TGUITranslator& aSender) {
    guiTranslatorTranslate(aSender);
  };
  guiTranslator->Loaded();
  translation::ConnectGUI(*guiTranslator);
}

// Fills the three information tabs from the pictures folder. Each file may be missing: the logo's
// exception is caught here, and an unreadable text file arrives as an empty string, which leaves
// the memo or the link list empty.
void TfrmOptions::FillInformation() {
  const char delimiter = platform::PathDelimiter();
  // The delimiter at the end lets the file names below be appended directly.
  const std::string folder = IncludeTrailingDelimiter(
      AppendFolder(datMobile.DataDir(), kPicturesFolder, delimiter), delimiter);
  try {
    imgLogo->LoadFromFile(folder + kLogoFile);
  } catch (const std::exception&) {
    // A logo that is missing or cannot be read leaves the white panel.
  }
  txtInfo->Lines().SetText(ReadTextFile(folder + kCreditsFile));
  ui::TStringList links;
  links.SetText(ReadTextFile(folder + kWebLinksFile));
  lstWebLinks->Items().Clear();
  for (const std::string& link : links.Vector()) {
    // Blank lines are dropped, so the list's first entry is the first real link, the one a click
    // on the logo opens.
    if (!Trim(link).empty()) {
      lstWebLinks->Items().Add(Trim(link));
    }
  }
}

void TfrmOptions::CreateSliders(ui::TScrollBox& aBox, int aFirst, int aCount) {
  for (int i = aFirst; i < aFirst + aCount; ++i) {
    const auto& [field, setting] = kSliders[static_cast<std::size_t>(i)];
    const settings::TSettingRow* row = settings::FindSetting(setting);
    const settings::TSliderRange& range = *row->slider;
    TfraSliderWithLabel* slider = TfraSliderWithLabel::CreateSlider(
        range.min, range.max, range.interval, range.decimals, &aBox);
    slider->Name = std::string("fra") + setting;
    this->*field = slider;
    slider->OnChanged = [this, row](TfraSlider& aSender) {
      data::SetSetting(*row, datMobile, *fraMobile, settings::TSettingValue(aSender.Value()));
    };
    slider->SetValue(std::get<float>(data::GetSetting(*row, datMobile, *fraMobile)));
    slider->SetDefaultValue(std::get<float>(row->defaultValue));
  }
}

void TfrmOptions::FormCreate(ui::TForm&) {
  // 1. The preview fills its panel.
  fraMobile = new scene::TfraMobile(nullptr, datMobile);
  fraMobile->SetParent(pnlPreview);
  fraMobile->SetAlign(ui::TAlign::alClient);
  // 2. The stored settings go into the preview.
  datMobile.LoadSettings(*fraMobile, false);
  // A stored design that cannot be read: the preview shows the default model, the user is told
  // as the window shows, and the stored choice stays unless the user chooses another mobile.
  fOpeningDesignProblem = fraMobile->DesignProblem();
  fKeepStoredMobile = !fOpeningDesignProblem.empty();
  if (fKeepStoredMobile) {
    for (auto [name, value] : {std::pair{"MobileModel", &fStoredMobileModel},
                               std::pair{"MobileDesign", &fStoredMobileDesign}}) {
      const settings::TSettingRow& row = *settings::FindSetting(name);
      *value = settings::ReadStoredSetting(datMobile.Registry(), row, row.defaultValue);
    }
  }
  // 3.-6. The model, the display mode and the effects.
  FillMobileList();
  FillList(*cboScreenMode, datMobile.ScreenModesNames(), datMobile.ActScreenMode());
  chkDoModeChange->SetChecked(!datMobile.DoModeChange());
  (datMobile.MonitorMode() == data::mdEveryMonitor ? optEveryMonitor : optPrimaryMonitor)
      ->SetChecked(true);
  chkLensflare->SetChecked(fraMobile->HasLensflare());
  chkBlinding->SetChecked(fraMobile->IsBlindingActive());
  chkShadow->SetChecked(fraMobile->HasShadows());
  chkSmoothEdges->SetChecked(fraMobile->SmoothEdges());
  // 7.-8. The sliders of the camera, the light and the wind.
  CreateSliders(*scrCamera, 0, 5);
  CreateSliders(*scrLight, 5, 3);
  CreateSliders(*scrWind, 8, 4);
  // 9.-11. The background.
  cmdBackColor->SetColor(fraMobile->Backcolor());
  FillList(*cboBgImages, datMobile.BgImages(),
           IndexIn(datMobile.BgImageFileNames(), fraMobile->BackgroundImage()));
  FillList(*cboSkyboxes, datMobile.SkyBoxes(), IndexIn(datMobile.SkyBoxes(), fraMobile->SkyBox()));
  ShowEnvironmentStyle();
  // 12.-13. The texts in the stored language, and the languages to choose from.
  guiTranslator->SetActiveLanguage(datMobile.Language());
  cboLanguage->Items().Assign(guiTranslator->Languages());
  int language = -1;
  for (int i = 0; i < cboLanguage->Items().Count(); ++i) {
    if (SameText(cboLanguage->Items()[i], guiTranslator->ActiveLanguage())) {
      language = i;
      break;
    }
  }
  cboLanguage->SetItemIndex(language);
  ShowGeneratedMobile();
  // 14. The first pages.
  pgOptions->SetActivePageIndex(0);
  pgInfos->SetActivePageIndex(0);

  FillInformation();
  ScaleToPixelsPerInch(ui::ScreenPixelsPerInch());
  ScaleGlyphs();
  if (fShowFrame) {
    fShowFrame(*fraMobile, *this);
  }
}

void TfrmOptions::FormShow(ui::TForm&) {
  if (!fOpeningDesignProblem.empty()) {
    const std::string problem = std::exchange(fOpeningDesignProblem, std::string());
    OnShowMessage(problem);
  }
}

void TfrmOptions::FormClose(ui::TForm&, ui::TCloseAction&) {
  if (fraMobile == nullptr || fraViewPosAngle == nullptr) {
    // Creation did not get as far as the preview and its sliders: nothing to store.
    return;
  }
  datMobile.SetActScreenMode(cboScreenMode->ItemIndex());
  datMobile.SetDoModeChange(!chkDoModeChange->Checked());
  datMobile.SetMonitorMode(optEveryMonitor->Checked() ? data::mdEveryMonitor
                                                      : data::mdPrimaryMonitor);
  // The angle the slider shows, not the one the turning preview has reached.
  fraMobile->SetViewPosAngle(fraViewPosAngle->Value());
  // A failed save is reported; the window still closes.
  try {
    datMobile.SaveSettings(*fraMobile);
    if (fKeepStoredMobile) {
      settings::WriteStoredSetting(datMobile.Registry(), *settings::FindSetting("MobileModel"),
                                   fStoredMobileModel);
      settings::WriteStoredSetting(datMobile.Registry(), *settings::FindSetting("MobileDesign"),
                                   fStoredMobileDesign);
    }
  } catch (const std::exception& e) {
    ui::ShowMessage(e.what());
  }
}

// Clears the pointer after the delete, so the destructor's own delete finds null and does nothing.
void TfrmOptions::FormDestroy(ui::TForm&) {
  delete fraMobile;
  fraMobile = nullptr;
}

void TfrmOptions::cmdCloseClick(ui::TControl&) {
  Close();
}

void TfrmOptions::cboLanguageChange(ui::TControl&) {
  datMobile.SetLanguage(cboLanguage->Text());
  // Reads the language back from the data module, so the translator follows what was kept there
  // and not the raw text of the box.
  guiTranslator->SetActiveLanguage(datMobile.Language());
}

void TfrmOptions::cboMobileChange(ui::TControl&) {
  const int index = cboMobile->ItemIndex();
  if (index < 0) {
    return;
  }
  const std::vector<std::string>& designs = datMobile.MobileDesignNames();
  try {
    if (index >= scene::mcDesign && index < scene::mcDesign + static_cast<int>(designs.size())) {
      // The name first, so that the model builds the design once.
      fraMobile->SetMobileDesign(designs[static_cast<std::size_t>(index - scene::mcDesign)]);
      fraMobile->SetMobileModel(scene::mcDesign);
    } else {
      fraMobile->SetMobileModel(std::min(index, static_cast<int>(scene::mcGenerated)));
    }
  } catch (const std::exception& e) {
    // The preview went back to the model it showed; so does the list.
    cboMobile->SetItemIndex(MobileListIndex());
    ShowGeneratedMobile();
    OnShowMessage(e.what());
    return;
  }
  ShowGeneratedMobile();
  if (!fraMobile->DesignProblem().empty()) {
    // A design that cannot be read: the preview shows the default model, and so does the list.
    cboMobile->SetItemIndex(MobileListIndex());
    OnShowMessage(fraMobile->DesignProblem());
    return;
  }
  // The user's own choice now, which closing stores.
  fKeepStoredMobile = false;
}

void TfrmOptions::cmdAnotherClick(ui::TControl&) {
  const std::uint32_t seed =
      1 + static_cast<std::uint32_t>(RandomGenerator().Next() * kMaxRandomSeed);
  try {
    fraMobile->SetMobileSeed(static_cast<std::int32_t>(seed));
  } catch (const std::exception& e) {
    OnShowMessage(e.what());
  }
  ShowGeneratedMobile();
}

void TfrmOptions::cmdKeepClick(ui::TControl&) {
  const designs::TMobileDesign* shown = fraMobile->ShownDesign();
  if (shown == nullptr) {
    return;
  }
  try {
    const std::string name = datMobile.KeepMobileDesign(*shown);
    // The kept design is chosen: it shows the same mobile, now from its file.
    fraMobile->SetMobileDesign(name);
    fraMobile->SetMobileModel(scene::mcDesign);
  } catch (const std::exception& e) {
    OnShowMessage(guiTranslator->GetTranslatetText("MANUAL.KeepFailed") + "\n\n" + e.what());
  }
  FillMobileList();
  ShowGeneratedMobile();
}

void TfrmOptions::cmdDailyClick(ui::TControl&) {
  try {
    fraMobile->SetMobileSeed(0);
  } catch (const std::exception& e) {
    OnShowMessage(e.what());
  }
  ShowGeneratedMobile();
}

void TfrmOptions::FillMobileList() {
  std::vector<std::string> entries = datMobile.MobileModelNames();
  entries.push_back(guiTranslator->GetTranslatetText("MANUAL.Generated"));
  for (const std::string& name : datMobile.MobileDesignNames()) {
    entries.push_back(name);
  }
  FillList(*cboMobile, entries, MobileListIndex());
}

int TfrmOptions::MobileListIndex() const {
  const int model = fraMobile->MobileModel();
  if (model != scene::mcDesign) {
    return model;
  }
  const std::vector<std::string>& designs = datMobile.MobileDesignNames();
  for (std::size_t i = 0; i < designs.size(); ++i) {
    if (SameText(designs[i], fraMobile->MobileDesign())) {
      return scene::mcDesign + static_cast<int>(i);
    }
  }
  return -1;
}

void TfrmOptions::ShowGeneratedMobile() {
  const bool generated = fraMobile != nullptr && fraMobile->MobileModel() == scene::mcGenerated;
  if (generated) {
    const std::int32_t seed = fraMobile->MobileSeed();
    lblSeed->SetCaption(guiTranslator->GetTranslatetText("MANUAL.MobileSeed") + " " +
                        (seed == 0 ? guiTranslator->GetTranslatetText("MANUAL.MobileSeedToday")
                                   : std::to_string(static_cast<std::uint32_t>(seed))));
  }
  for (ui::TWinControl* control :
       {static_cast<ui::TWinControl*>(lblSeed), static_cast<ui::TWinControl*>(cmdAnother),
        static_cast<ui::TWinControl*>(cmdKeep), static_cast<ui::TWinControl*>(cmdDaily)}) {
    control->SetVisible(generated);
  }
  // Back to the day's mobile only from a seed of its own.
  cmdDaily->SetEnabled(generated && fraMobile->MobileSeed() != 0);
}

// This and the next three handlers change the preview at once. Nothing is stored until FormClose
// hands the preview to SaveSettings.
void TfrmOptions::chkLensflareClick(ui::TControl&) {
  fraMobile->SetHasLensflare(chkLensflare->Checked());
}

void TfrmOptions::chkBlindingClick(ui::TControl&) {
  fraMobile->SetIsBlindingActive(chkBlinding->Checked());
}

void TfrmOptions::chkShadowClick(ui::TControl&) {
  fraMobile->SetHasShadows(chkShadow->Checked());
}

void TfrmOptions::chkSmoothEdgesClick(ui::TControl&) {
  fraMobile->SetSmoothEdges(chkSmoothEdges->Checked());
}

void TfrmOptions::optMonochromeClick(ui::TControl&) {
  fraMobile->SetEnvironmentStyle(scene::esMonochrome);
  ShowEnvironmentStyle();
}

void TfrmOptions::optBgImageClick(ui::TControl&) {
  fraMobile->SetEnvironmentStyle(scene::esBgImage);
  ShowEnvironmentStyle();
}

void TfrmOptions::optSkyboxClick(ui::TControl&) {
  fraMobile->SetEnvironmentStyle(scene::esSkyBox);
  ShowEnvironmentStyle();
}

// Choosing a colour also switches to the plain background, so the choice shows at once even if a
// picture or skybox was active.
void TfrmOptions::cmdBackColorChange(ui::TControl&) {
  fraMobile->SetEnvironmentStyle(scene::esMonochrome);
  fraMobile->SetBackcolor(cmdBackColor->Color());
  ShowEnvironmentStyle();
}

void TfrmOptions::cboBgImagesChange(ui::TControl&) {
  const int index = cboBgImages->ItemIndex();
  const std::vector<std::string>& files = datMobile.BgImageFileNames();
  fraMobile->SetEnvironmentStyle(scene::esBgImage);
  // The box's index picks the file name from the parallel list. With nothing selected the index is
  // -1: the style still changes, but the picture stays as it was.
  if (index >= 0 && index < static_cast<int>(files.size())) {
    fraMobile->SetBackgroundImage(files[static_cast<std::size_t>(index)]);
  }
  ShowEnvironmentStyle();
}

void TfrmOptions::cboSkyboxesChange(ui::TControl&) {
  fraMobile->SetEnvironmentStyle(scene::esSkyBox);
  if (cboSkyboxes->ItemIndex() >= 0) {
    // For skyboxes the shown text is itself the name the preview expects, so no second list is
    // needed.
    fraMobile->SetSkyBox(cboSkyboxes->Text());
  }
  ShowEnvironmentStyle();
}

void TfrmOptions::guiTranslatorTranslate(translation::TGUITranslator& aSender) {
  // The generated mobile's entry and its seed in the new language.
  if (fraMobile != nullptr && cboMobile->Items().Count() > scene::mcGenerated) {
    const int index = cboMobile->ItemIndex();
    FillMobileList();
    cboMobile->SetItemIndex(index);
    ShowGeneratedMobile();
  }
  for (const auto& [field, setting] : kSliders) {
    if (TfraSliderWithLabel* slider = this->*field) {
      slider->SetCaption(
          aSender.GetTranslatetText(settings::FindSetting(setting)->slider->captionItem));
      // The default button shows only a glyph: its name tells what it does to which slider.
      const std::string name = aSender.GetTranslatetText(kDefaultButtonItem) + ": " +
                               ui::StripAccessKeys(slider->Caption());
      slider->cmdDefault->SetAccessibleName(name);
      slider->cmdDefault->SetHint(name);
    }
  }
  // The colour button shows a colour only: it is named by its group, as the radio beside it.
  if (cmdBackColor != nullptr && GroupBox3 != nullptr) {
    cmdBackColor->SetAccessibleName(GroupBox3->Caption());
  }
}

void TfrmOptions::ScaleGlyphs() {
  for (const auto& [field, setting] : kSliders) {
    if (TfraSliderWithLabel* slider = this->*field) {
      slider->cmdDefault->SetGlyph(UndoGlyph(Scaled(kGlyphSize)));
    }
  }
}

void TfrmOptions::pnlFooterResize(ui::TControl&) {
  const int scaledMargin = Scaled(kFooterMargin);
  cmdClose->SetBounds(scaledMargin, cmdClose->Top(), cmdClose->Width(), cmdClose->Height());
  cmdHelp->SetBounds(pnlFooter->Width() - scaledMargin - cmdHelp->Width(), cmdHelp->Top(),
                     cmdHelp->Width(), cmdHelp->Height());
  const int gap = Scaled(kSeedButtonGap);
  int left = (pnlFooter->Width() - 3 * cmdAnother->Width() - 2 * gap) / 2;
  for (ui::TButton* button : {cmdAnother, cmdKeep, cmdDaily}) {
    button->SetBounds(left, cmdClose->Top(), button->Width(), button->Height());
    left += button->Width() + gap;
  }
}

void TfrmOptions::imgLogoClick(ui::TControl&) {
  // With an empty link list the logo does nothing when clicked.
  if (lstWebLinks->Items().Count() > 0) {
    OpenWebLink(lstWebLinks->Items()[0]);
  }
}

void TfrmOptions::lstWebLinksClick(ui::TControl&) {
  const int index = lstWebLinks->ItemIndex();
  // The selection follows the mouse through lstWebLinksMouseMove, so a click opens the link under
  // the pointer. The range test covers a click with no link selected.
  if (index >= 0 && index < lstWebLinks->Items().Count()) {
    OpenWebLink(lstWebLinks->Items()[index]);
  }
}

void TfrmOptions::lstWebLinksMouseMove(ui::TControl&, ui::TShiftState, int aX, int aY) {
  lstWebLinks->SetItemIndex(lstWebLinks->ItemAtPos(aX, aY));
}

void TfrmOptions::cmdHelpClick(ui::TControl&) {
  OpenDocument(datMobile.GetHelpFileName());
}

// Sets all three radio buttons from the preview's style, so exactly the matching one is on. Each
// handler that changes the style calls this afterwards, because buttons in separate group boxes do
// not clear one another.
void TfrmOptions::ShowEnvironmentStyle() {
  const int style = fraMobile->EnvironmentStyle();
  optMonochrome->SetChecked(style == scene::esMonochrome);
  optBgImage->SetChecked(style == scene::esBgImage);
  optSkybox->SetChecked(style == scene::esSkyBox);
}

void TfrmOptions::OpenWebLink(const std::string& aAddress) {
  // The scheme is put before every address, so the links file has to list its addresses without
  // one.
  platform::ShellOpen(kWebScheme + aAddress);
}

void TfrmOptions::OpenDocument(const std::string& aFileName) {
  // A language without a document has no name to open: the opener is not started for nothing.
  if (!aFileName.empty()) {
    platform::ShellOpen(aFileName);
  }
}

}  // namespace qm::options
