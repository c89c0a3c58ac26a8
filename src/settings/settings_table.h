#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/setting_value.h"

namespace qm::settings {

// Where a setting lives.
enum class TSettingPlace {
  // The data module's own settings (`Language`, `ActScreenMode`, `DoModeChange`, `MonitorMode`).
  spDataModule,
  // A property of the scene frame.
  spFrame,
  // A property of the scene frame's background, which the preview does not read.
  spFrameBackground,
};

// Where the choices of a text setting come from: the background images or the skyboxes that
// the data folder holds, as the options dialog lists them.
// scDesigns: the design files of the data folder and of the user's designs folder, which the
// options window and the XScreenSaver page offer among the mobile models rather than apart.
enum class TSettingChoices { scFree, scBgImages, scSkyBoxes, scDesigns };

// What the options dialog's slider of a single setting offers.
struct TSliderRange {
  float min;
  float max;
  float interval;
  int decimals;
  // The translation item of the slider's caption ("MANUAL.ViewDistance").
  const char* captionItem;
  // English words for the two ends of the slider where plain numbers say less ("Near",
  // "Far"); null where the numbers are the clearest ends.
  const char* lowWord = nullptr;
  const char* highWord = nullptr;
};

// One setting: its registry value, its kind and place, what the user may choose and where the
// options window, the Linux program's help and the XScreenSaver page show it. Which property
// keeps the value is the data module's business (data/setting_binding.h).
struct TSettingRow {
  // The registry value's name, which is also the property's name.
  const char* name;
  TSettingKind kind;
  TSettingPlace place;
  // The value of a fresh start: what the data module reads when nothing is stored, and the
  // frame's initial value for the frame's settings.
  TSettingValue defaultValue;
  // The slider of a single; none for the other settings.
  std::optional<TSliderRange> slider;
  // The names of an enumeration's values, index = stored number; empty for other settings.
  std::span<const char* const> valueNames;
  // Whether an integer is a colour in the platform's 0x00BBGGRR form.
  bool isColor = false;
  // When the per-user value, trimmed of blanks and control characters, is empty, the
  // machine-wide value of the same name is taken, and when that is empty too, the default.
  bool fallsBackToMachine = false;
  // Whether a stored value may be handed over; null when every value of the kind may.
  bool (*accepts)(const TSettingValue&) = nullptr;
  // Whether only the Windows module uses the setting (the options window's language, the
  // saver's display mode): the Linux program keeps it and does nothing with it.
  bool windowsOnly = false;
  // A short English description, for the Linux program's help.
  const char* help = "";
  // Where the program chooses the default by the machine: how ("false with a software graphics
  // driver"), for the help; null where the default is always defaultValue.
  const char* defaultNote = nullptr;
  // The translation items of the options window that show the setting: the caption of its
  // control where that is not the slider's ("ROOT.chkShadow.Caption"), the caption of the tab
  // that holds it ("ROOT.tshCamera.Caption"; null for a control beside the tabs), and the
  // captions of an enumeration's values where the window names them, index = stored number.
  const char* captionItem = nullptr;
  const char* tabItem = nullptr;
  std::span<const char* const> valueCaptionItems;
  // The choices of a text setting.
  TSettingChoices choices = TSettingChoices::scFree;

  bool IsFrameSetting() const { return place != TSettingPlace::spDataModule; }
  // The translation item of the control's caption: the slider's or the row's own; null when
  // the window has none.
  const char* ControlCaptionItem() const { return slider ? slider->captionItem : captionItem; }
};

// The names of the enumerations' values, index = stored number: the models (`TMobileModel`),
// the places of the saver's mobile (`TMonitorMode`) and the backgrounds (`TEnvironmentStyle`).
inline constexpr const char* kMobileModelNames[] = {"Calvane", "Pellar", "Stellor", "Ondrel"};
// The values of "MobileModel": the four models, then a mobile generated from "MobileSeed" and
// the design file that "MobileDesign" names.
inline constexpr const char* kMobileChoiceNames[] = {"Calvane", "Pellar",    "Stellor",
                                                     "Ondrel",  "Generated", "Design"};
inline constexpr const char* kMonitorModeNames[] = {"Primary", "Every"};
inline constexpr const char* kEnvironmentStyleNames[] = {"Monochrome", "BgImage", "SkyBox"};

// Whether a setting may take aValue, as the options window and the command line let it be
// chosen: a value of the setting's kind; a single that is a finite number within its slider's
// range; and one that the row's own rule accepts. A stored value that is not is left unused.
bool IsAllowedValue(const TSettingRow& aRow, const TSettingValue& aValue);
// The values a setting may take where its kind allows more, for messages ("0 to 10"); empty
// where every value of the kind is allowed.
std::string AllowedValuesText(const TSettingRow& aRow);

// All settings, in the order in which they are read and written.
std::span<const TSettingRow> SettingsTable();
// The row of a registry value name (compared exactly), or nullptr.
const TSettingRow* FindSetting(std::string_view aName);

}  // namespace qm::settings
