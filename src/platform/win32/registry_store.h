#pragma once

#include <memory>

#include "platform/registry_store.h"

namespace qm::platform::win32 {

// The Windows registry in the module's default view.
std::unique_ptr<TRegistryStore> CreateRegistryStore();

}  // namespace qm::platform::win32
