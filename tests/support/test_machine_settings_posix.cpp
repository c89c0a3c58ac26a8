/*
 * Keeps a test's machine settings in memory and writes them as registry export text into a
 * temporary folder, at the path given to the store. The setters and removers change the state and
 * then rewrite the whole file from it. What the store reports comes back through a callback into
 * the same state.
 */
#include <cstdio>
#include <map>

#include "platform/posix/registry_store.h"
#include "settings/settings_store.h"
#include "support/temp_folder.h"
#include "support/test_machine_settings.h"
#include "support/test_paths.h"

namespace qm::testing {

// The machine's file, written whole after every change.
struct TTestMachineSettings::TState {
  TTempFolder folder;
  bool hasKey = true;
  std::map<std::string, std::string> values;  // name -> the value as the file writes it
  std::vector<std::string> reports;

  std::string MachineFile() const { return folder.Path("machine.reg"); }

  void Save() const {
    std::string text = "Windows Registry Editor Version 5.00\n\n";
    if (hasKey) {
      text += std::string("[HKEY_LOCAL_MACHINE\\") + settings::kSettingsKey + "]\n";
      for (const auto& [name, value] : values) {
        text += "\"" + name + "\"=" + value + "\n";
      }
    }
    folder.Write("machine.reg", text);
  }
};

TTestMachineSettings::TTestMachineSettings() : fState(std::make_unique<TState>()) {
  fState->Save();
  // The callback holds a bare pointer to the state, which outlives the store: fStore is declared
  // after fState and so is destroyed first.
  fStore = platform::posix::CreateRegistryStore(
      fState->folder.Path("user.reg"), fState->MachineFile(),
      [state = fState.get()](const std::string& aReport) { state->reports.push_back(aReport); });
}

TTestMachineSettings::~TTestMachineSettings() = default;

std::string TTestMachineSettings::Place() const {
  return "the file \"" + fState->MachineFile() + "\"";
}

void TTestMachineSettings::SetString(const std::string& aName, const std::string& aValue) {
  std::string escaped;
  for (char c : aValue) {
    // Backslashes and quotes are escaped inside the quoted value, so C:\a is written as "C:\\a".
    if (c == '\\' || c == '"') {
      escaped += '\\';
    }
    escaped += c;
  }
  fState->hasKey = true;
  fState->values[aName] = "\"" + escaped + "\"";
  fState->Save();
}

void TTestMachineSettings::SetDWord(const std::string& aName, std::uint32_t aValue) {
  char text[16];
  // 42 becomes dword:0000002a; the 14 characters and the terminator fit the buffer.
  std::snprintf(text, sizeof text, "dword:%08x", aValue);
  fState->hasKey = true;
  fState->values[aName] = text;
  fState->Save();
}

void TTestMachineSettings::Remove(const std::string& aName) {
  fState->values.erase(aName);
  fState->Save();
}

void TTestMachineSettings::RemoveKey() {
  fState->hasKey = false;
  // Without this, the next setter, which brings the key back, would bring the old values back too.
  fState->values.clear();
  fState->Save();
}

void TTestMachineSettings::WriteFileText(const std::string& aText) {
  // The state is bypassed, so the next setter or remover overwrites this text.
  fState->folder.Write("machine.reg", aText);
}

std::string TTestMachineSettings::FileName() const {
  return fState->MachineFile();
}

const std::vector<std::string>& TTestMachineSettings::Reports() const {
  return fState->reports;
}

std::unique_ptr<platform::TRegistryStore> CreateBuildTreeSettingsStore() {
  return platform::posix::CreateRegistryStore("", qm::testing::MachineSettingsFile(),
                                              [](const std::string&) {});
}

}  // namespace qm::testing
