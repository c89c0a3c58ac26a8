#pragma once

#include <memory>
#include <string>

#include "platform/registry_store.h"

namespace qm::testing {

// The system's own settings store, and a key path under the current user's root that no
// other test uses; the test removes it again.
std::unique_ptr<platform::TRegistryStore> CreateTestRegistryStore();
std::string TestRegistryPath();
void RemoveTestRegistryPath(const std::string& aPath);

}  // namespace qm::testing
