/*
 * Gives tests the real registry store and a key path of their own, which keeps processes running
 * side by side apart.
 */
#include <windows.h>

#include <atomic>

#include "platform/win32/registry_store.h"
#include "platform/win32/wide_string.h"
#include "support/test_registry_store.h"

namespace qm::testing {

std::unique_ptr<platform::TRegistryStore> CreateTestRegistryStore() {
  return platform::win32::CreateRegistryStore();
}

std::string TestRegistryPath() {
  static std::atomic<int> counter{0};
  // In process 1234 the first call ends in "1234-0" and the next in "1234-1".
  return "Software\\QuillmarTests\\" + std::to_string(GetCurrentProcessId()) + "-" +
         std::to_string(counter++);
}

void RemoveTestRegistryPath(const std::string& aPath) {
  RegDeleteTreeW(HKEY_CURRENT_USER, platform::win32::ToWide(aPath).c_str());
}

}  // namespace qm::testing
