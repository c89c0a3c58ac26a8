#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry_store.h"

namespace qm::registry {

using platform::TRegistryType;
using platform::TRegistryValue;

// The stored forms of the four kinds of setting, and the forms accepted when reading them.
// Both settings stores, the Windows registry and the Linux files, go through these.

// REG_DWORD, 4 bytes little-endian.
TRegistryValue EncodeInteger(std::int32_t aValue);
// REG_DWORD 0 or 1.
TRegistryValue EncodeBoolean(bool aValue);
// REG_BINARY, the 4 bytes of the IEEE 754 single, little-endian.
TRegistryValue EncodeSingle(float aValue);
// REG_SZ, UTF-16 little-endian (from UTF-8) with a terminating NUL.
TRegistryValue EncodeString(const std::string& aValue);

// REG_DWORD, REG_BINARY or REG_QWORD of at most 8 bytes, read as a little-endian 64-bit number;
// REG_SZ or REG_EXPAND_SZ holding an integer in text. The low 32 bits; nothing for any other
// form or a text that is no integer.
std::optional<std::int32_t> DecodeInteger(const TRegistryValue& aValue);
// REG_BINARY of at most 4 bytes (missing high bytes read as zero); REG_SZ or REG_EXPAND_SZ
// holding a decimal number with "." as the separator.
std::optional<float> DecodeSingle(const TRegistryValue& aValue);
// Whether the value has one of the forms a string is read from: REG_SZ, REG_EXPAND_SZ (left
// unexpanded) or REG_BINARY.
bool IsStringForm(TRegistryType aType);
// The first size / 2 - 1 UTF-16 characters of a string form, as UTF-8; nothing for another
// form.
std::optional<std::string> DecodeString(const TRegistryValue& aValue);

// A text to a 64-bit integer: optional blanks before it, a sign, then decimal digits, or hex
// digits after "$" or "0x"; nothing else.
std::optional<std::int64_t> TextToInt64(const std::string& aText);
// A decimal number with "." as its separator, as a single; nothing else may follow it.
std::optional<float> TextToSingle(const std::string& aText);

}  // namespace qm::registry
