/*
 * Gives a test an empty machine-wide settings key in the real Windows registry and puts the
 * earlier values back afterwards. The constructor saves the values under both the machine and the
 * user root, deletes both keys and makes the machine one anew; the setters then write to the
 * machine root only. The destructor deletes what the test left and writes the saved values back.
 * The registry is shared between processes, so tests running at once would see each other's
 * settings.
 */
#include <windows.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/win32/registry_store.h"
#include "platform/win32/wide_string.h"
#include "settings/settings_store.h"
#include "support/test_machine_settings.h"

namespace qm::testing {

namespace {

using platform::win32::ToWide;

const std::wstring kKey = ToWide(settings::kSettingsKey);

struct TSavedValue {
  DWORD type;
  std::vector<BYTE> bytes;
};

// Every value of the key under aRoot, to be put back afterwards; nothing when it is missing.
std::optional<std::map<std::wstring, TSavedValue>> ReadKey(HKEY aRoot) {
  std::map<std::wstring, TSavedValue> values;
  HKEY key = nullptr;
  if (RegOpenKeyExW(aRoot, kKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  for (DWORD index = 0;; ++index) {
    wchar_t name[256];
    // Both sizes are set again on every pass because RegEnumValueW overwrites them with the
    // lengths it found; the name's room counts its terminating null.
    DWORD nameLength = 256;
    DWORD type = 0;
    BYTE bytes[4096];
    DWORD size = sizeof bytes;
    if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, bytes, &size) !=
        ERROR_SUCCESS) {
      break;
    }
    values[name] = {type, std::vector<BYTE>(bytes, bytes + size)};
  }
  RegCloseKey(key);
  return values;
}

void WriteValue(HKEY aRoot, const std::wstring& aName, DWORD aType, const void* aBytes,
                DWORD aSize) {
  if (RegSetKeyValueW(aRoot, kKey.c_str(), aName.c_str(), aType, aBytes, aSize) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot write the settings");
  }
}

void WriteValue(const std::wstring& aName, DWORD aType, const void* aBytes, DWORD aSize) {
  WriteValue(HKEY_LOCAL_MACHINE, aName, aType, aBytes, aSize);
}

// The results are ignored, so a key that does not exist is no error.
void DeleteKey(HKEY aRoot) {
  RegDeleteTreeW(aRoot, kKey.c_str());
  RegDeleteKeyW(aRoot, kKey.c_str());
}

// Puts a key back as it was: missing, or with exactly its saved values.
void RestoreKey(HKEY aRoot, const std::optional<std::map<std::wstring, TSavedValue>>& aSaved) {
  DeleteKey(aRoot);
  if (!aSaved) {
    // The key above it goes too when the tests made it and nothing else is in it.
    const std::wstring parent = kKey.substr(0, kKey.rfind(L'\\'));
    // RegDeleteKeyW refuses a key that still has subkeys, so a parent with other keys in it stays.
    RegDeleteKeyW(aRoot, parent.c_str());
    return;
  }
  // Creating the key first brings back one that was saved without values, for which the loop below
  // writes nothing.
  HKEY key = nullptr;
  RegCreateKeyExW(aRoot, kKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
  if (key != nullptr) {
    RegCloseKey(key);
  }
  for (const auto& [name, value] : *aSaved) {
    WriteValue(aRoot, name, value.type, value.bytes.data(), static_cast<DWORD>(value.bytes.size()));
  }
}

}  // namespace

// For each root, nullopt means that the key was missing, an empty map that it held no values.
struct TTestMachineSettings::TState {
  std::optional<std::map<std::wstring, TSavedValue>> saved;
  std::optional<std::map<std::wstring, TSavedValue>> savedUser;
};

TTestMachineSettings::TTestMachineSettings()
    : fState(std::make_unique<TState>()), fStore(platform::win32::CreateRegistryStore()) {
  // Both reads must come before the deletions, or nothing would be left to save.
  fState->saved = ReadKey(HKEY_LOCAL_MACHINE);
  fState->savedUser = ReadKey(HKEY_CURRENT_USER);
  DeleteKey(HKEY_CURRENT_USER);
  RemoveKey();
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                  nullptr);
  // The handle stays null when the creation fails, for example without the right to write under
  // HKEY_LOCAL_MACHINE.
  if (key == nullptr) {
    throw std::runtime_error("cannot make the machine-wide settings key");
  }
  RegCloseKey(key);
}

TTestMachineSettings::~TTestMachineSettings() {
  RemoveKey();
  if (fState->saved) {
    for (const auto& [name, value] : *fState->saved) {
      WriteValue(name, value.type, value.bytes.data(), static_cast<DWORD>(value.bytes.size()));
    }
  }
  RestoreKey(HKEY_CURRENT_USER, fState->savedUser);
}

std::string TTestMachineSettings::Place() const {
  return "the registry";
}

void TTestMachineSettings::SetString(const std::string& aName, const std::string& aValue) {
  const std::wstring text = ToWide(aValue);
  // The size is in bytes and includes the terminating null: "ab" gives (2 + 1) * 2 = 6.
  WriteValue(ToWide(aName), REG_SZ, text.c_str(),
             static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void TTestMachineSettings::SetDWord(const std::string& aName, std::uint32_t aValue) {
  const DWORD value = aValue;
  WriteValue(ToWide(aName), REG_DWORD, &value, sizeof value);
}

void TTestMachineSettings::Remove(const std::string& aName) {
  RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kKey.c_str(), ToWide(aName).c_str());
}

void TTestMachineSettings::RemoveKey() {
  DeleteKey(HKEY_LOCAL_MACHINE);
}

std::unique_ptr<platform::TRegistryStore> CreateBuildTreeSettingsStore() {
  return platform::win32::CreateRegistryStore();
}

}  // namespace qm::testing
