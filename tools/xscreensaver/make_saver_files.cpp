// make_saver_files: writes the files of the Linux package that describe the program's settings,
// from the settings table, so that they list exactly the options the program takes.
//
//   make_saver_files --xml OUT.xml
//       the XScreenSaver configuration: one control per setting, with its range and default;
//   make_saver_files --man TEMPLATE OUT VERSION
//       the manual page: TEMPLATE with the line "@SETTINGS_OPTIONS@" replaced by the settings'
//       options and "@VERSION@" by VERSION.
//
// Exit status: 0 done, 1 a file that cannot be read or written, 2 a wrong command line.

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>

#include "data/settings_table.h"
#include "shell/settings_options.h"

namespace {

using qm::data::TSettingKind;
using qm::data::TSettingRow;
using qm::data::TSettingValue;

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

// "View distance" for "ViewDistance".
std::string Caption(const TSettingRow& aRow) {
  std::string caption;
  for (const char* c = aRow.name; *c != '\0'; ++c) {
    const bool upper = *c >= 'A' && *c <= 'Z';
    if (upper && c != aRow.name) {
      caption += ' ';
      caption += static_cast<char>(*c - 'A' + 'a');
    } else {
      caption += *c;
    }
  }
  return caption;
}

// A slider's number with the slider's decimals, so that XScreenSaver shows a slider of
// fractions exactly where the options dialog does.
std::string SliderNumber(float aValue, int aDecimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", aDecimals, static_cast<double>(aValue));
  return text;
}

// ---- XScreenSaver ------------------------------------------------------------------------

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

// The control of one setting. XScreenSaver passes an option only where the user moved the
// control away from its default, so the settings the user stored with --save stay in force
// for the rest.
std::string XmlControl(const TSettingRow& aRow) {
  const std::string option = qm::shell::SettingOptionName(aRow);
  const std::string id = XmlEscaped(option.substr(2));
  const std::string label = XmlEscaped(Caption(aRow));
  std::ostringstream xml;
  xml << "  <!-- " << XmlEscaped(Replaced(aRow.help, "--", "-")) << " -->\n";
  if (IsEnumeration(aRow)) {
    const auto chosen = static_cast<size_t>(std::get<std::int32_t>(aRow.defaultValue));
    xml << "  <select id=\"" << id << "\">\n";
    for (size_t i = 0; i < aRow.valueNames.size(); ++i) {
      xml << "    <option id=\"" << XmlEscaped(aRow.valueNames[i]) << "\" _label=\"" << label
          << ": " << XmlEscaped(aRow.valueNames[i]) << "\"";
      if (i != chosen) {
        xml << " arg-set=\"" << option << " " << XmlEscaped(aRow.valueNames[i]) << "\"";
      }
      xml << "/>\n";
    }
    xml << "  </select>\n";
  } else if (aRow.slider) {
    const qm::data::TSliderRange& s = *aRow.slider;
    const std::string low = SliderNumber(s.min, s.decimals);
    const std::string high = SliderNumber(s.max, s.decimals);
    xml << "  <number id=\"" << id << "\" type=\"slider\" arg=\"" << option << " %\"\n"
        << "          _label=\"" << label << "\" _low-label=\"" << low << "\" _high-label=\""
        << high << "\"\n"
        << "          low=\"" << low << "\" high=\"" << high << "\" default=\""
        << SliderNumber(std::get<float>(aRow.defaultValue), s.decimals) << "\"/>\n";
  } else if (aRow.kind == TSettingKind::skBoolean) {
    // A check box that is ticked by default passes the option when it is cleared.
    const bool ticked = std::get<bool>(aRow.defaultValue);
    xml << "  <boolean id=\"" << id << "\" _label=\"" << label << "\" "
        << (ticked ? "arg-unset=\"" + option + " false\"" : "arg-set=\"" + option + " true\"")
        << "/>\n";
  } else if (aRow.kind == TSettingKind::skInteger && !aRow.isColor) {
    // Any 32-bit number, as the option takes it.
    xml << "  <number id=\"" << id << "\" type=\"spinbutton\" arg=\"" << option << " %\"\n"
        << "          _label=\"" << label << "\" low=\"" << std::numeric_limits<std::int32_t>::min()
        << "\" high=\"" << std::numeric_limits<std::int32_t>::max() << "\" default=\""
        << std::get<std::int32_t>(aRow.defaultValue) << "\"/>\n";
  } else {
    // A text or a colour: a field that is left empty passes nothing.
    xml << "  <string id=\"" << id << "\" _label=\"" << label << " (default "
        << XmlEscaped(qm::shell::DefaultText(aRow)) << ")\" arg=\"" << option << " %\"/>\n";
  }
  return xml.str();
}

std::string SaverXml() {
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!-- Made by make_saver_files from the program's settings table. -->\n\n"
      // No "--root" in the command: the program draws into the window that XScreenSaver
      // names in XSCREENSAVER_WINDOW.
      << "<screensaver name=\"quillmar-mobiles\" _label=\"Quillmar Mobiles\" gl=\"yes\">\n\n";
  for (const TSettingRow& row : qm::data::SettingsTable()) {
    xml << XmlControl(row) << "\n";
  }
  xml << "  <_description>\n"
      << "A mobile hangs in a room and turns in gusts of a generated wind, lit by one\n"
      << "light, before a skybox, a picture or a plain colour. The models are "
      << XmlEscaped(qm::data::kMobileModelNames[0]);
  for (size_t i = 1; i < std::size(qm::data::kMobileModelNames); ++i) {
    xml << (i + 1 == std::size(qm::data::kMobileModelNames) ? " and " : ", ")
        << XmlEscaped(qm::data::kMobileModelNames[i]);
  }
  xml << ".\n\n"
      << "Settings left at their defaults here are taken from the user's settings file\n"
      << "(see quillmar-mobiles(6)).\n"
      << "  </_description>\n"
      << "</screensaver>\n";
  return xml.str();
}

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
  for (const TSettingRow& row : qm::data::SettingsTable()) {
    const std::string option = qm::shell::SettingOptionName(row);
    roff << ".TP\n.BI " << RoffEscaped(option) << " \" " << ManArgument(row) << "\"\n";
    std::string help = row.help;
    if (!help.empty()) {
      help[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(help[0])));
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
  std::cerr << "usage: make_saver_files --xml OUT.xml\n"
               "       make_saver_files --man TEMPLATE OUT VERSION\n";
  return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "--xml" && argc == 3) {
    if (!WriteFile(argv[2], SaverXml())) {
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
