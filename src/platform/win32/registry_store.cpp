/*
 * Implements the settings store directly on the Windows registry, with values passed through as a
 * type number and raw bytes. Reading and setting a value each open the key through a small owner
 * class that closes it on every way out, while creating a key closes its handle by hand. The
 * writing calls record the system's message when they fail, and that text stays until the next
 * failed write; reads leave it alone.
 */
#include "platform/win32/registry_store.h"

#include <windows.h>

#include "platform/win32/wide_string.h"

namespace qm::platform::win32 {

namespace {

HKEY RootKey(TRegistryRoot aRoot) {
  return aRoot == TRegistryRoot::rkCurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

// An open key, closed when it goes.
class TKey {
 public:
  // The handle is null exactly when the opening failed; callers test it and take the reason from
  // Result.
  TKey(TRegistryRoot aRoot, const std::string& aPath, REGSAM aAccess) {
    fResult = RegOpenKeyExW(RootKey(aRoot), ToWide(aPath).c_str(), 0, aAccess, &fKey);
    if (fResult != ERROR_SUCCESS) {
      fKey = nullptr;
    }
  }
  ~TKey() {
    if (fKey != nullptr) {
      RegCloseKey(fKey);
    }
  }
  // A copy would close the same handle twice.
  TKey(const TKey&) = delete;
  TKey& operator=(const TKey&) = delete;

  HKEY Handle() const { return fKey; }
  // The system's answer to the opening.
  LONG Result() const { return fResult; }

 private:
  HKEY fKey = nullptr;
  LONG fResult = ERROR_SUCCESS;
};

class TWin32RegistryStore final : public TRegistryStore {
 public:
  TQuery QueryValue(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                    TRegistryValue& aValue) override {
    TKey key(aRoot, aPath, KEY_READ);
    // Any failure to open counts as a missing key, denied access included.
    if (key.Handle() == nullptr) {
      return TQuery::qKeyMissing;
    }
    const std::wstring name = ToWide(aName);
    DWORD type = 0;
    DWORD size = 0;
    // With no buffer given, this call only reports the type and the size in bytes.
    if (RegQueryValueExW(key.Handle(), name.c_str(), nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS) {
      return TQuery::qValueMissing;
    }
    std::vector<std::uint8_t> data(size);
    // Another program may change the value between the two calls. If 8 bytes were measured and 20
    // are there now, the system answers ERROR_MORE_DATA with 20 in read, and the loop tries again
    // with that size.
    for (;;) {
      DWORD read = static_cast<DWORD>(data.size());
      const LONG result = RegQueryValueExW(key.Handle(), name.c_str(), nullptr, &type,
                                           data.empty() ? nullptr : data.data(), &read);
      if (result == ERROR_MORE_DATA) {
        data.resize(read);  // it grew in between
        continue;
      }
      if (result != ERROR_SUCCESS) {
        return TQuery::qValueMissing;
      }
      // The value may also have shrunk, so the buffer is cut to the bytes really read.
      data.resize(read);
      break;
    }
    // The caller's value is touched only here, after the read has succeeded. Type numbers without
    // a name in TRegistryType are kept as they are.
    aValue.type = static_cast<TRegistryType>(type);
    aValue.data = std::move(data);
    return TQuery::qFound;
  }

  // An existing key is opened and counts as success, so calling this again does no harm.
  bool CreateKey(TRegistryRoot aRoot, const std::string& aPath) override {
    HKEY key = nullptr;
    const LONG result =
        RegCreateKeyExW(RootKey(aRoot), ToWide(aPath).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (result != ERROR_SUCCESS) {
      return Failed(result);
    }
    RegCloseKey(key);
    return true;
  }

  bool SetValue(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                const TRegistryValue& aValue) override {
    // Opening does not create the key, so setting a value under a missing one fails; CreateKey has
    // to come first.
    TKey key(aRoot, aPath, KEY_WRITE);
    if (key.Handle() == nullptr) {
      return Failed(key.Result());
    }
    const LONG result =
        RegSetValueExW(key.Handle(), ToWide(aName).c_str(), 0, static_cast<DWORD>(aValue.type),
                       aValue.data.data(), static_cast<DWORD>(aValue.data.size()));
    return result == ERROR_SUCCESS || Failed(result);
  }

  std::string LastError() const override { return fLastError; }

 private:
  // Notes the system's text for aResult; false.
  bool Failed(LONG aResult) {
    // Always returning false lets the writing calls note the error and report failure in one
    // expression.
    fLastError = SystemErrorMessage(static_cast<unsigned long>(aResult));
    return false;
  }

  std::string fLastError;
};

}  // namespace

std::unique_ptr<TRegistryStore> CreateRegistryStore() {
  return std::make_unique<TWin32RegistryStore>();
}

}  // namespace qm::platform::win32
