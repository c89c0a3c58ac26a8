/*
 * Gives the long key name that stands for a root in registry paths.
 */
#include "platform/registry_store.h"

namespace qm::platform {

const char* RootName(TRegistryRoot aRoot) {
  return aRoot == TRegistryRoot::rkCurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

}  // namespace qm::platform
