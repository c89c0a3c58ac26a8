// make_saver_files: writes the files of the Linux package that describe the program's settings,
// from the settings table, so that they list exactly the options the program takes.
//
//   make_saver_files --xml OUT.xml TRANSLATIONS.tsv ENVIRONMENT_DIR
//       the XScreenSaver configuration: a control per setting that the program shows, grouped
//       like the options window's tabs and labelled with its English captions (from the
//       window's translation table TRANSLATIONS.tsv), the background images and skyboxes of
//       ENVIRONMENT_DIR as choices, and the frame rate;
//   make_saver_files --man TEMPLATE OUT VERSION
//       the manual page: TEMPLATE with the line "@SETTINGS_OPTIONS@" replaced by the settings'
//       options and "@VERSION@" by VERSION.
//
// Exit status: 0 done, 1 a file that cannot be read or written or a settings table the page
// cannot show (a caption without an English text, a default that is not installed), 2 a wrong
// command line.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_module.h"
#include "platform/file_system.h"
#include "scene/mobile_frame.h"
#include "settings/settings_table.h"
#include "shell/linux/settings_options.h"
#include "ui/access_key.h"

namespace {

using qm::settings::TSettingKind;
using qm::settings::TSettingRow;
using qm::settings::TSettingValue;

constexpr int kBadFile = 1;
constexpr int kUsage = 2;

constexpr std::string_view kOptionsMark = "@SETTINGS_OPTIONS@";
constexpr std::string_view kVersionMark = "@VERSION@";

bool IsEnumeration(const TSettingRow& aRow) {
  return !aRow.valueNames.empty();
}

std::string Replaced(std::string aText, std::string_view aWhat, std::string_view aWith) {
  for (size_t at = aText.find(aWhat); at != std::string::npos;
       at = aText.find(aWhat, at + aWith.size())) {
    aText.replace(at, aWhat.size(), aWith);
  }
  return aText;
}

// A slider's number with the slider's decimals, so that XScreenSaver shows a slider of
// fractions exactly where the options dialog does.
// A default's note in the words of a choice: "false with ..." reads "no with ...".
std::string BooleanNoteWords(std::string aNote) {
  for (const auto& [value, word] : {std::pair{"false", "no"}, std::pair{"true", "yes"}}) {
    const std::string_view v = value;
    if (aNote.compare(0, v.size(), v) == 0) {
      aNote.replace(0, v.size(), word);
    }
  }
  return aNote;
}

std::string SliderNumber(float aValue, int aDecimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", aDecimals, static_cast<double>(aValue));
  return text;
}

// ---- XScreenSaver ------------------------------------------------------------------------

// The pause after each frame as the page offers it, in microseconds.
constexpr int kMaxDelay = 100000;
// The highest seed the page's spin button offers: every date as YYYYMMDD and beyond.
constexpr int kMaxSpinSeed = 99999999;

std::string XmlEscaped(std::string_view aText) {
  std::string text;
  for (const char c : aText) {
    switch (c) {
      case '&':
        text += "&amp;";
        break;
      case '<':
        text += "&lt;";
        break;
      case '>':
        text += "&gt;";
        break;
      case '"':
        text += "&quot;";
        break;
      default:
        text += c;
    }
  }
  return text;
}

// The English texts of the options window, by translation item, from the tab-separated form of
// its translation table: a first row "Items" and the languages, then one row per item.
class TEnglishCaptions {
 public:
  bool Load(const std::string& aFileName, std::string& aError) {
    std::ifstream file(aFileName, std::ios::binary);
    std::string line;
    if (!file || !std::getline(file, line)) {
      aError = "cannot read " + aFileName;
      return false;
    }
    const std::vector<std::string> head = Cells(line);
    const auto english = std::find(head.begin(), head.end(), "English");
    if (head.empty() || head[0] != "Items" || english == head.end()) {
      aError = aFileName + " has no column \"English\" after \"Items\"";
      return false;
    }
    const auto column = static_cast<size_t>(english - head.begin());
    while (std::getline(file, line)) {
      const std::vector<std::string> cells = Cells(line);
      if (cells.size() > column) {
        // The page shows the text as it reads, without the window's marks of access keys.
        fTexts[cells[0]] = qm::ui::StripAccessKeys(cells[column]);
      }
    }
    return true;
  }

  // The item's English text; an item without one is an error of the settings table.
  std::string Text(const char* aItem) const {
    const auto found = aItem != nullptr ? fTexts.find(aItem) : fTexts.end();
    if (found == fTexts.end() || found->second.empty()) {
      throw std::runtime_error(std::string("the options window has no English text \"") +
                               (aItem != nullptr ? aItem : "(none)") + "\"");
    }
    return found->second;
  }

 private:
  static std::vector<std::string> Cells(const std::string& aLine) {
    std::vector<std::string> cells;
    std::istringstream line(aLine);
    std::string cell;
    while (std::getline(line, cell, '\t')) {
      cells.push_back(cell);
    }
    return cells;
  }

  std::map<std::string, std::string> fTexts;
};

// What the program can show, as the data module finds it in the data folder: the background
// images (file names) and the skyboxes (folder names), sorted.
struct TInstalled {
  std::vector<std::string> bgImages;
  std::vector<std::string> skyBoxes;
  // The designs of the data folder (Mobiles/Designs beside Environment), by name.
  std::vector<std::string> designs;
};

TInstalled FindInstalled(const std::string& aEnvironmentDir) {
  TInstalled installed;
  qm::platform::FindFiles(aEnvironmentDir + "/BgImages/*.*", qm::platform::faAnyFile,
                          installed.bgImages);
  qm::platform::FindFiles(aEnvironmentDir + "/SkyBoxes/*.*", qm::platform::faDirectory,
                          installed.skyBoxes);
  std::vector<std::string> designFiles;
  qm::platform::FindFiles(aEnvironmentDir + "/../Mobiles/Designs/*.mobile",
                          qm::platform::faAnyFile & ~qm::platform::faDirectory, designFiles);
  for (const std::string& file : designFiles) {
    installed.designs.push_back(file.substr(0, file.rfind('.')));
  }
  std::sort(installed.designs.begin(), installed.designs.end());
  std::sort(installed.bgImages.begin(), installed.bgImages.end());
  std::sort(installed.skyBoxes.begin(), installed.skyBoxes.end());
  return installed;
}

// Writes the page's controls from the settings table.
class TPageWriter {
 public:
  TPageWriter(const TEnglishCaptions& aCaptions, const TInstalled& aInstalled)
      : fCaptions(aCaptions), fInstalled(aInstalled) {}

  std::string Page() {
    fXml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<!-- Made by make_saver_files from the program's settings table. -->\n\n"
         << "<screensaver name=\"quillmar-mobiles\" _label=\"Quillmar Mobiles\" gl=\"yes\">\n\n"
         // XScreenSaver names its own window in XSCREENSAVER_WINDOW, which the program takes
         // before --root. It passes nothing for a control left at its default, so the program
         // starts from the defaults, not from the user's settings file: the saver shows what
         // the page shows.
         << "  <command arg=\"--root\"/>\n"
         << "  <command arg=\"--defaults\"/>\n\n";
    // Sized for a screen of 1366 x 768 with room to spare: the sliders in three columns (the
    // camera; the frame rate, the light and the mobile; the wind), the effects in a row, the
    // background's choices in a row and its colour below.
    fXml << "  <hgroup>\n    <vgroup>\n";
    Tab(kCameraTab);
    fXml << "    </vgroup>\n    <vgroup>\n";
    Delay();
    Tab(kLightTab);
    Tab(nullptr);
    fXml << "    </vgroup>\n    <vgroup>\n";
    Tab(kWindTab);
    fXml << "    </vgroup>\n  </hgroup>\n\n  <hgroup>\n";
    Tab(kEffectsTab);
    fXml << "    <boolean id=\"showfps\" _label=\"Show frame rate\" arg-set=\"--fps\"/>\n"
         << "  </hgroup>\n\n  <hgroup>\n";
    Setting("EnvironmentStyle");
    Setting("SkyBox");
    Setting("BackgroundImage");
    fXml << "  </hgroup>\n  <hgroup>\n";
    Setting("Backcolor");
    Setting("MobileSeed");
    fXml << "  </hgroup>\n\n";
    Description();
    fXml << "</screensaver>\n";
    // Every setting the Linux program shows has its control: a setting of a tab not placed
    // above would be missing.
    for (const TSettingRow& row : qm::settings::SettingsTable()) {
      if (ShownOnPage(row) && fWritten.count(row.name) == 0) {
        throw std::runtime_error(std::string("the page has no place for the setting ") + row.name);
      }
    }
    return fXml.str();
  }

 private:
  static constexpr const char* kCameraTab = "ROOT.tshCamera.Caption";
  static constexpr const char* kLightTab = "ROOT.tshLight.Caption";
  static constexpr const char* kWindTab = "ROOT.tshWind.Caption";
  static constexpr const char* kEffectsTab = "ROOT.tshEffects.Caption";
  static constexpr const char* kBackgroundTab = "ROOT.tshBackground.Caption";

  // The data module's own settings (the window's language, the saver's display mode) do
  // nothing in the Linux program; the frame's settings are what it shows.
  // The design's name is chosen among the models: its own setting has no control.
  static bool ShownOnPage(const TSettingRow& aRow) {
    return aRow.IsFrameSetting() && aRow.choices != qm::settings::TSettingChoices::scDesigns;
  }

  // The generated mobile's seed sits in the bottom row, where there is room for its field.
  static bool PlacedApart(const TSettingRow& aRow) {
    return std::string_view(aRow.name) == "MobileSeed";
  }

  static bool SameItem(const char* aOne, const char* aOther) {
    return aOne == nullptr ? aOther == nullptr
                           : aOther != nullptr && std::string_view(aOne) == aOther;
  }

  void Delay() {
    fXml << "    <number id=\"delay\" type=\"slider\" arg=\"--delay %\"\n"
         << "            _label=\"Frame rate\" _low-label=\"Low\" _high-label=\"High\"\n"
         << "            low=\"0\" high=\"" << kMaxDelay << "\" default=\""
         << qm::shell::kDefaultDelayMicroseconds << "\" convert=\"invert\"/>\n";
  }

  // The controls of one tab of the options window (null: the ones beside the tabs), in the
  // table's order.
  void Tab(const char* aTabItem) {
    for (const TSettingRow& row : qm::settings::SettingsTable()) {
      if (ShownOnPage(row) && SameItem(row.tabItem, aTabItem) && !PlacedApart(row)) {
        Control(row);
        fWritten.insert(row.name);
      }
    }
  }

  // The control of the setting aName.
  void Setting(const char* aName) {
    const TSettingRow* row = qm::settings::FindSetting(aName);
    if (row == nullptr) {
      throw std::runtime_error(std::string("the page places the setting ") + aName +
                               ", which the table does not have");
    }
    Control(*row);
    fWritten.insert(row->name);
  }

  // "Camera: Distance [m]": the tab's caption before a slider's, since the tabs repeat
  // captions ("Angle [degree]"); a control without a caption of its own (the radio buttons of
  // the background style) takes the tab's.
  std::string Label(const TSettingRow& aRow) const {
    if (aRow.ControlCaptionItem() == nullptr) {
      return fCaptions.Text(aRow.tabItem);
    }
    std::string caption = fCaptions.Text(aRow.ControlCaptionItem());
    // "Seed:" and "Graine :" are captions before a value in the window.
    while (!caption.empty() && (caption.back() == ':' || caption.back() == ' ')) {
      caption.pop_back();
    }
    if (aRow.tabItem == nullptr || !aRow.slider) {
      return caption;
    }
    return fCaptions.Text(aRow.tabItem) + ": " + caption;
  }

  // aArgs: what each choice passes, the option with its id where empty.
  void Select(const TSettingRow& aRow, const std::vector<std::string>& aIds,
              const std::vector<std::string>& aLabels, const std::string& aDefault,
              const std::vector<std::string>& aArgs = {}) {
    const std::string option = qm::shell::SettingOptionName(aRow);
    const std::string label = Label(aRow);
    if (std::find(aIds.begin(), aIds.end(), aDefault) == aIds.end()) {
      throw std::runtime_error(std::string("the default of ") + aRow.name + ", \"" + aDefault +
                               "\", is not among its choices");
    }
    // The default passes nothing: the program starts from the defaults (--defaults).
    fXml << "    <select id=\"" << XmlEscaped(option.substr(2)) << "\">\n";
    for (size_t i = 0; i < aIds.size(); ++i) {
      fXml << "      <option id=\"" << XmlEscaped(aIds[i]) << "\" _label=\"" << XmlEscaped(label)
           << ": " << XmlEscaped(aLabels[i]) << "\"";
      if (aIds[i] != aDefault) {
        fXml << " arg-set=\""
             << (i < aArgs.size() ? XmlEscaped(aArgs[i]) : option + " " + XmlEscaped(aIds[i]))
             << "\"";
      }
      fXml << "/>\n";
    }
    fXml << "    </select>\n";
  }

  void Control(const TSettingRow& aRow) {
    const std::string option = qm::shell::SettingOptionName(aRow);
    const std::string id = XmlEscaped(option.substr(2));
    const std::string label = XmlEscaped(Label(aRow));
    if (IsEnumeration(aRow)) {
      std::vector<std::string> ids;
      std::vector<std::string> labels;
      for (size_t i = 0; i < aRow.valueNames.size(); ++i) {
        ids.push_back(aRow.valueNames[i]);
        labels.push_back(aRow.valueCaptionItems.empty()
                             ? aRow.valueNames[i]
                             : fCaptions.Text(aRow.valueCaptionItems[i]));
      }
      const auto chosen = static_cast<size_t>(std::get<std::int32_t>(aRow.defaultValue));
      if (qm::shell::IsModelOption(aRow)) {
        ModelSelect(aRow, ids, labels, ids.at(chosen));
      } else {
        Select(aRow, ids, labels, ids.at(chosen));
      }
    } else if (aRow.choices != qm::settings::TSettingChoices::scFree) {
      const bool images = aRow.choices == qm::settings::TSettingChoices::scBgImages;
      const std::vector<std::string>& ids = images ? fInstalled.bgImages : fInstalled.skyBoxes;
      std::vector<std::string> labels;
      for (const std::string& name : ids) {
        labels.push_back(images ? qm::data::BgImageDisplayName(name) : name);
      }
      Select(aRow, ids, labels, std::get<std::string>(aRow.defaultValue));
    } else if (aRow.slider) {
      const qm::settings::TSliderRange& s = *aRow.slider;
      const std::string low = SliderNumber(s.min, s.decimals);
      const std::string high = SliderNumber(s.max, s.decimals);
      fXml << "    <number id=\"" << id << "\" type=\"slider\" arg=\"" << option << " %\"\n"
           << "            _label=\"" << label << "\" _low-label=\""
           << XmlEscaped(s.lowWord != nullptr ? s.lowWord : low) << "\" _high-label=\""
           << XmlEscaped(s.highWord != nullptr ? s.highWord : high) << "\"\n"
           << "            low=\"" << low << "\" high=\"" << high << "\" default=\""
           << SliderNumber(std::get<float>(aRow.defaultValue), s.decimals) << "\"/>\n";
    } else if (aRow.kind == TSettingKind::skBoolean && aRow.defaultNote != nullptr) {
      // A default that the program chooses by the machine is a choice of its own: a check
      // box would show one answer for every machine.
      fXml << "    <select id=\"" << id << "\">\n"
           << "      <option id=\"default\" _label=\"" << label << ": "
           << (std::get<bool>(aRow.defaultValue) ? "yes" : "no") << ", "
           << XmlEscaped(BooleanNoteWords(aRow.defaultNote)) << "\"/>\n"
           << "      <option id=\"yes\" _label=\"" << label << ": always\" arg-set=\"" << option
           << " true\"/>\n"
           << "      <option id=\"no\" _label=\"" << label << ": never\" arg-set=\"" << option
           << " false\"/>\n"
           << "    </select>\n";
    } else if (aRow.kind == TSettingKind::skBoolean) {
      // A check box that is ticked by default passes the option when it is cleared.
      const bool ticked = std::get<bool>(aRow.defaultValue);
      fXml << "    <boolean id=\"" << id << "\" _label=\"" << label << "\" "
           << (ticked ? "arg-unset=\"" + option + " false\"" : "arg-set=\"" + option + " true\"")
           << "/>\n";
    } else if (aRow.kind == TSettingKind::skInteger && !aRow.isColor) {
      // A spin button passes nothing at its default.
      fXml << "    <number id=\"" << id << "\" type=\"spinbutton\" arg=\"" << option << " %\"\n"
           << "            _label=\"" << label << " (0: a new one every day)\" low=\"0\" high=\""
           << kMaxSpinSeed << "\" default=\"" << std::get<std::int32_t>(aRow.defaultValue)
           << "\"/>\n";
    } else if (aRow.isColor) {
      // A field left empty passes nothing.
      fXml << "    <string id=\"" << id << "\" _label=\"" << label << " colour (#RRGGBB)\" arg=\""
           << option << " %\"/>\n";
    } else {
      throw std::runtime_error(std::string("the page has no control for the setting ") + aRow.name);
    }
  }

  // The models, then the designs of the data folder by name, each passed as "--model NAME"; the
  // value that stands for a design named by the design setting is no choice of its own.
  void ModelSelect(const TSettingRow& aRow, std::vector<std::string> aIds,
                   std::vector<std::string> aLabels, const std::string& aDefault) {
    const std::string option = qm::shell::SettingOptionName(aRow);
    std::vector<std::string> args;
    for (const std::string& id : aIds) {
      args.push_back(option + " " + id);
    }
    const auto design =
        std::find(aIds.begin(), aIds.end(), qm::settings::kMobileChoiceNames[qm::scene::mcDesign]);
    if (design != aIds.end()) {
      const auto at = design - aIds.begin();
      aIds.erase(design);
      aLabels.erase(aLabels.begin() + at);
      args.erase(args.begin() + at);
    }
    for (const std::string& name : fInstalled.designs) {
      aIds.push_back("design-" + name);
      aLabels.push_back(name);
      args.push_back(option + " " + name);
    }
    Select(aRow, aIds, aLabels, aDefault, args);
  }

  void Description() {
    fXml << "  <_description>\n"
         << "A mobile hangs in a room and turns in gusts of a generated wind, lit by one\n"
         << "light, before a skybox, a picture or a plain colour: one of the models "
         << XmlEscaped(qm::settings::kMobileModelNames[0]);
    for (size_t i = 1; i < std::size(qm::settings::kMobileModelNames); ++i) {
      fXml << (i + 1 == std::size(qm::settings::kMobileModelNames) ? " or " : ", ")
           << XmlEscaped(qm::settings::kMobileModelNames[i]);
    }
    fXml << ", a generated one (seed 0: a new one every day) or a design. The saver shows\n"
         << "what this page shows; quillmar-mobiles --save sets the program run by itself. For\n"
         << "a design of your own, add --model NAME to the command line.\n"
         << "  </_description>\n";
  }

  const TEnglishCaptions& fCaptions;
  const TInstalled& fInstalled;
  std::ostringstream fXml;
  std::set<std::string> fWritten;
};

// ---- the manual page ---------------------------------------------------------------------

// Text for roff: backslashes and hyphens of options escaped, no line starting with a control
// character.
std::string RoffEscaped(std::string_view aText) {
  std::string text;
  for (const char c : aText) {
    if (c == '\\') {
      text += "\\e";
    } else if (c == '-') {
      text += "\\-";
    } else {
      text += c;
    }
  }
  if (!text.empty() && (text[0] == '.' || text[0] == '\'')) {
    text.insert(0, "\\&");
  }
  return text;
}

// The option's placeholder as a manual page writes it: "x", "name".
std::string ManArgument(const TSettingRow& aRow) {
  std::string name = qm::shell::ArgumentName(aRow);
  for (char& c : name) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

// What the option takes, as a sentence.
std::string TakesSentence(const TSettingRow& aRow) {
  std::string text = qm::shell::TakesText(aRow);
  if (!text.empty()) {
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  }
  return text + ".";
}

std::string ManOptions() {
  std::ostringstream roff;
  for (const TSettingRow& row : qm::settings::SettingsTable()) {
    const std::string option = qm::shell::SettingOptionName(row);
    roff << ".TP\n.BI " << RoffEscaped(option) << " \" " << ManArgument(row) << "\"\n";
    std::string help = row.help;
    if (!help.empty()) {
      help[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(help[0])));
    }
    if (row.windowsOnly) {
      roff << "Windows only: the program keeps it and does nothing with it.\n";
    }
    roff << RoffEscaped(help) << ".\n"
         << RoffEscaped(TakesSentence(row))
         << "\nDefault: " << RoffEscaped(qm::shell::DefaultText(row)) << ".\n";
    if (qm::shell::FindSettingOption("--model") == &row) {
      roff << ".B \\-\\-model\nis a shorter spelling.\n";
    }
  }
  return roff.str();
}

bool ReadFile(const std::string& aName, std::string& aText) {
  std::ifstream in(aName, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  aText = text.str();
  return static_cast<bool>(in);
}

bool WriteFile(const std::string& aName, const std::string& aText) {
  std::ofstream out(aName, std::ios::binary | std::ios::trunc);
  out << aText;
  out.close();
  return static_cast<bool>(out);
}

int Usage() {
  std::cerr << "usage: make_saver_files --xml OUT.xml TRANSLATIONS.tsv ENVIRONMENT_DIR\n"
               "       make_saver_files --man TEMPLATE OUT VERSION\n";
  return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "--xml" && argc == 5) {
    TEnglishCaptions captions;
    std::string error;
    if (!captions.Load(argv[3], error)) {
      std::cerr << "make_saver_files: " << error << "\n";
      return kBadFile;
    }
    const TInstalled installed = FindInstalled(argv[4]);
    std::string page;
    try {
      page = TPageWriter(captions, installed).Page();
    } catch (const std::exception& e) {
      std::cerr << "make_saver_files: " << e.what() << "\n";
      return kBadFile;
    }
    if (!WriteFile(argv[2], page)) {
      std::cerr << "make_saver_files: cannot write " << argv[2] << "\n";
      return kBadFile;
    }
    return 0;
  }
  if (command == "--man" && argc == 5) {
    std::string page;
    if (!ReadFile(argv[2], page)) {
      std::cerr << "make_saver_files: cannot read " << argv[2] << "\n";
      return kBadFile;
    }
    const size_t mark = page.find(std::string(kOptionsMark) + "\n");
    if (mark == std::string::npos) {
      std::cerr << "make_saver_files: " << argv[2] << " has no line " << kOptionsMark << "\n";
      return kBadFile;
    }
    page.replace(mark, kOptionsMark.size() + 1, ManOptions());
    page = Replaced(page, kVersionMark, argv[4]);
    if (!WriteFile(argv[3], page)) {
      std::cerr << "make_saver_files: cannot write " << argv[3] << "\n";
      return kBadFile;
    }
    return 0;
  }
  return Usage();
}
