#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// UTF-8 <-> UTF-16 without the platform's help. Malformed input (a broken UTF-8 sequence, an
// unpaired surrogate) becomes U+FFFD.
std::u16string Utf8ToUtf16(const std::string& aText);
std::string Utf16ToUtf8(const std::u16string& aText);
// The text as UTF-16 little-endian bytes with a terminating NUL, as the registry keeps it.
std::vector<std::uint8_t> Utf8ToUtf16Bytes(const std::string& aText);
// A file's text as UTF-8, by its byte-order mark: UTF-16 little- or big-endian behind theirs
// (an odd last byte is dropped), UTF-8 without its own; text without a mark as it is.
std::string DecodeMarkedText(const std::string& aBytes);

}  // namespace qm
