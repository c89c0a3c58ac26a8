#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "base/exception.h"
#include "platform/registry_store.h"

namespace qm::registry {

using platform::TRegistryRoot;

// A read that must succeed and did not, or a write that failed. The message names the root,
// the key path and, where it matters, the value; Reason is what the store said of a write that
// failed ("Permission denied"), "" where it said nothing.
class ERegistryError : public Exception {
 public:
  explicit ERegistryError(const std::string& aMessage, std::string aReason = "")
      : Exception("ERegistryError", aMessage), fReason(std::move(aReason)) {}

  const std::string& Reason() const { return fReason; }

 private:
  std::string fReason;
};

// The typed reads and writes of settings over a store. Reads with a default never raise;
// the failing string read and the writes raise ERegistryError.
class TRegistry {
 public:
  explicit TRegistry(platform::TRegistryStore& aStore) : fStore(&aStore) {}

  std::int32_t ReadInteger(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                           std::int32_t aDefault) const;
  bool ReadBool(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                bool aDefault) const;
  float ReadSingle(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                   float aDefault) const;
  std::string ReadString(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                         const std::string& aDefault) const;
  std::string ReadString(TRegistryRoot aRoot, const std::string& aPath,
                         const std::string& aName) const;
  // The value as the store keeps it, of whatever type; nothing when the key or the value is
  // missing.
  std::optional<platform::TRegistryValue> ReadValue(TRegistryRoot aRoot, const std::string& aPath,
                                                    const std::string& aName) const;
  // Tells the store that the value under aName is not used (TRegistryStore::NoteUnusedValue).
  void NoteUnusedValue(TRegistryRoot aRoot, const std::string& aPath,
                       const std::string& aName) const;

  // Each write creates the key (and the keys above it) when it is missing.
  void WriteInteger(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                    std::int32_t aValue) const;
  void WriteBool(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                 bool aValue) const;
  void WriteSingle(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                   float aValue) const;
  void WriteString(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                   const std::string& aValue) const;

 private:
  void Write(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
             const platform::TRegistryValue& aValue) const;

  platform::TRegistryStore* fStore;
};

}  // namespace qm::registry
