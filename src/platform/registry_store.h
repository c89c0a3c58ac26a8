#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm::platform {

// The registry's value types, by their numbers in the system's API.
enum class TRegistryType : std::uint32_t {
  rtNone = 0,
  rtString = 1,        // REG_SZ
  rtExpandString = 2,  // REG_EXPAND_SZ
  rtBinary = 3,        // REG_BINARY
  rtDWord = 4,         // REG_DWORD
  rtMultiString = 7,   // REG_MULTI_SZ
  rtQWord = 11,        // REG_QWORD
};

// A value as a store keeps it: its type and its bytes.
struct TRegistryValue {
  TRegistryType type = TRegistryType::rtNone;
  std::vector<std::uint8_t> data;

  bool operator==(const TRegistryValue&) const = default;
};

enum class TRegistryRoot { rkCurrentUser, rkLocalMachine };

// "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE".
const char* RootName(TRegistryRoot aRoot);

// Where settings are kept, as raw typed values under keys. Paths use "\" between keys. Every
// call opens what it needs and closes it again; nothing is cached.
class TRegistryStore {
 public:
  enum class TQuery { qKeyMissing, qValueMissing, qFound };

  virtual ~TRegistryStore() = default;

  // Reads a value; aValue is set only when it is found.
  virtual TQuery QueryValue(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                            TRegistryValue& aValue) = 0;
  // Creates the key with every missing key above it; false when it cannot.
  virtual bool CreateKey(TRegistryRoot aRoot, const std::string& aPath) = 0;
  // Sets a value under an existing key; false when the key cannot be opened for writing or
  // the value cannot be set.
  virtual bool SetValue(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                        const TRegistryValue& aValue) = 0;
  // Why the last CreateKey or SetValue that returned false failed, as the system said it.
  virtual std::string LastError() const = 0;
  // Tells the store that the program does not use the value it holds under aName (it is not of
  // the kind the program reads there), so that a later write does not lose it unseen: a store
  // that keeps copies keeps one of it before it is replaced. The registry keeps none.
  virtual void NoteUnusedValue(TRegistryRoot /*aRoot*/, const std::string& /*aPath*/,
                               const std::string& /*aName*/) {}
};

}  // namespace qm::platform
