#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/registry_store.h"

namespace qm::testing {

// The machine-wide settings key of the data module for one test, in the system's own store:
// the real registry on Windows, whose values are put back when the object goes; a settings
// file in a folder of its own elsewhere. It starts with the key present and no value in it.
// The user's settings key of the same store starts missing, as on a fresh account, and is put
// back as well: the tests leave no settings behind.
class TTestMachineSettings {
 public:
  TTestMachineSettings();
  ~TTestMachineSettings();
  TTestMachineSettings(const TTestMachineSettings&) = delete;
  TTestMachineSettings& operator=(const TTestMachineSettings&) = delete;

  platform::TRegistryStore& Store() { return *fStore; }
  // Where the settings live, as the messages name it.
  std::string Place() const;

  void SetString(const std::string& aName, const std::string& aValue);
  void SetDWord(const std::string& aName, std::uint32_t aValue);
  void Remove(const std::string& aName);
  void RemoveKey();
#ifndef _WIN32
  // The machine's settings file, written with aText as it is, and what the store told of it.
  void WriteFileText(const std::string& aText);
  std::string FileName() const;
  const std::vector<std::string>& Reports() const;
#endif

 private:
  struct TState;
  std::unique_ptr<TState> fState;
  std::unique_ptr<platform::TRegistryStore> fStore;
};

// The store with the build tree's own machine-wide settings, read only.
std::unique_ptr<platform::TRegistryStore> CreateBuildTreeSettingsStore();

}  // namespace qm::testing
