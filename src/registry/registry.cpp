/*
 * Typed access to settings kept in a store that the caller owns. A read asks the store for a raw
 * value and passes it to the decoder for the wanted type; a write encodes first and goes through
 * one shared routine that makes the key and then sets the value. Reads that take a default fold a
 * missing key, a missing value and an undecodable form into that default, while the string read
 * without one raises a different message for each.
 */
#include "registry/registry.h"

#include <optional>

#include "registry/registry_value.h"

namespace qm::registry {

namespace {

using platform::TRegistryStore;

// Serves the error messages only; the store gets root and path separately.
std::string KeyName(TRegistryRoot aRoot, const std::string& aPath) {
  return std::string(platform::RootName(aRoot)) + "\\" + aPath;
}

}  // namespace

std::int32_t TRegistry::ReadInteger(TRegistryRoot aRoot, const std::string& aPath,
                                    const std::string& aName, std::int32_t aDefault) const {
  TRegistryValue value;
  if (fStore->QueryValue(aRoot, aPath, aName, value) != TRegistryStore::TQuery::qFound) {
    return aDefault;
  }
  // The decoder goes by form, not by who wrote the value: the four bytes WriteSingle stores for
  // 1.0 come back here as 1065353216, not as the default.
  return DecodeInteger(value).value_or(aDefault);
}

bool TRegistry::ReadBool(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                         bool aDefault) const {
  // The default travels through the integer read as 1 or 0. Any nonzero number counts as true, so
  // a stored 2 gives true and the text "0" gives false.
  return ReadInteger(aRoot, aPath, aName, aDefault ? 1 : 0) != 0;
}

float TRegistry::ReadSingle(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                            float aDefault) const {
  TRegistryValue value;
  if (fStore->QueryValue(aRoot, aPath, aName, value) != TRegistryStore::TQuery::qFound) {
    return aDefault;
  }
  return DecodeSingle(value).value_or(aDefault);
}

std::string TRegistry::ReadString(TRegistryRoot aRoot, const std::string& aPath,
                                  const std::string& aName, const std::string& aDefault) const {
  TRegistryValue value;
  if (fStore->QueryValue(aRoot, aPath, aName, value) != TRegistryStore::TQuery::qFound) {
    return aDefault;
  }
  // A stored string that decodes to "" is returned as "", since the default replaces only a failed
  // decode.
  return DecodeString(value).value_or(aDefault);
}

std::string TRegistry::ReadString(TRegistryRoot aRoot, const std::string& aPath,
                                  const std::string& aName) const {
  TRegistryValue value;
  // Both missing cases throw, so the decoding below works on a value the store has filled in.
  switch (fStore->QueryValue(aRoot, aPath, aName, value)) {
    case TRegistryStore::TQuery::qKeyMissing:
      throw ERegistryError("Unable to open key \"" + KeyName(aRoot, aPath) + "\" for read");
    case TRegistryStore::TQuery::qValueMissing:
      throw ERegistryError("Unable to open key \"" + KeyName(aRoot, aPath) +
                           "\" and access value \"" + aName + "\"");
    case TRegistryStore::TQuery::qFound:
      break;
  }
  std::optional<std::string> text = DecodeString(value);
  if (!text) {
    throw ERegistryError("\"" + KeyName(aRoot, aPath) + "\\" + aName +
                         "\" is of wrong kind or size");
  }
  return *text;
}

std::optional<TRegistryValue> TRegistry::ReadValue(TRegistryRoot aRoot, const std::string& aPath,
                                                   const std::string& aName) const {
  TRegistryValue value;
  if (fStore->QueryValue(aRoot, aPath, aName, value) != TRegistryStore::TQuery::qFound) {
    return std::nullopt;
  }
  return value;
}

void TRegistry::NoteUnusedValue(TRegistryRoot aRoot, const std::string& aPath,
                                const std::string& aName) const {
  fStore->NoteUnusedValue(aRoot, aPath, aName);
}

// The key comes first because the value is set inside it; if making it fails, SetValue is not
// called.
void TRegistry::Write(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                      const TRegistryValue& aValue) const {
  // The store says why the key could not be made or the value not set.
  if (!fStore->CreateKey(aRoot, aPath) || !fStore->SetValue(aRoot, aPath, aName, aValue)) {
    // Fetched before anything else is asked of the store, then used twice: in brackets in the
    // message, and alone as the exception's Reason.
    const std::string reason = fStore->LastError();
    throw ERegistryError("Unable to open key \"" + KeyName(aRoot, aPath) + "\" for write" +
                             (reason.empty() ? std::string() : " (" + reason + ")"),
                         reason);
  }
}

void TRegistry::WriteInteger(TRegistryRoot aRoot, const std::string& aPath,
                             const std::string& aName, std::int32_t aValue) const {
  Write(aRoot, aPath, aName, EncodeInteger(aValue));
}

void TRegistry::WriteBool(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                          bool aValue) const {
  Write(aRoot, aPath, aName, EncodeBoolean(aValue));
}

void TRegistry::WriteSingle(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                            float aValue) const {
  Write(aRoot, aPath, aName, EncodeSingle(aValue));
}

void TRegistry::WriteString(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                            const std::string& aValue) const {
  Write(aRoot, aPath, aName, EncodeString(aValue));
}

}  // namespace qm::registry
