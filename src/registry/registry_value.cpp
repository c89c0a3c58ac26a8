/*
 * Converts settings between C++ values and the typed byte arrays that a store keeps. Encoding uses
 * one fixed form for each kind of value, while decoding is wider and also takes integers and
 * singles from text. Numbers pass through the two little-endian helpers, and text numbers go
 * through DecodeString first and then a strict parser. A form that does not fit gives an empty
 * optional, so the caller chooses between a default and an error.
 */
#include "registry/registry_value.h"

#include <charconv>
#include <cstring>

#include "base/utf.h"

namespace qm::registry {

namespace {

// Puts the lowest byte first: 0x12345678 in 4 bytes becomes 78 56 34 12. aSize must not exceed 8,
// as a shift by 64 bits or more is undefined.
TRegistryValue LittleEndian(TRegistryType aType, std::uint64_t aBits, size_t aSize) {
  TRegistryValue value{aType, std::vector<std::uint8_t>(aSize)};
  for (size_t i = 0; i < aSize; ++i) {
    value.data[i] = static_cast<std::uint8_t>(aBits >> (8 * i));
  }
  return value;
}

// Missing high bytes count as zero without sign extension, so the single byte FF reads as 255 and
// empty data as 0.
std::uint64_t ReadLittleEndian(const std::vector<std::uint8_t>& aData) {
  std::uint64_t bits = 0;
  for (size_t i = 0; i < aData.size() && i < 8; ++i) {
    bits |= static_cast<std::uint64_t>(aData[i]) << (8 * i);
  }
  return bits;
}

bool IsText(TRegistryType aType) {
  return aType == TRegistryType::rtString || aType == TRegistryType::rtExpandString;
}

}  // namespace

TRegistryValue EncodeInteger(std::int32_t aValue) {
  return LittleEndian(TRegistryType::rtDWord, static_cast<std::uint32_t>(aValue), 4);
}

TRegistryValue EncodeBoolean(bool aValue) {
  return EncodeInteger(aValue ? 1 : 0);
}

TRegistryValue EncodeSingle(float aValue) {
  std::uint32_t bits = 0;
  // Copies the bits instead of converting the number: 1.0 is 0x3F800000 and is stored as 00 00 80
  // 3F.
  std::memcpy(&bits, &aValue, sizeof bits);
  return LittleEndian(TRegistryType::rtBinary, bits, 4);
}

TRegistryValue EncodeString(const std::string& aValue) {
  return {TRegistryType::rtString, Utf8ToUtf16Bytes(aValue)};
}

std::optional<std::int32_t> DecodeInteger(const TRegistryValue& aValue) {
  switch (aValue.type) {
    case TRegistryType::rtDWord:
    case TRegistryType::rtBinary:
    case TRegistryType::rtQWord:
      if (aValue.data.size() > 8) {
        return std::nullopt;
      }
      // Keeps the low 32 bits, so a QWORD of 0x100000005 reads as 5 and four bytes FF read as -1.
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadLittleEndian(aValue.data)));
    case TRegistryType::rtString:
    case TRegistryType::rtExpandString:
      if (auto text = DecodeString(aValue)) {
        if (auto number = TextToInt64(*text)) {
          // Text is cut to 32 bits in the same way: "4294967295" gives -1 instead of being
          // refused.
          return static_cast<std::int32_t>(static_cast<std::uint32_t>(*number));
        }
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<float> DecodeSingle(const TRegistryValue& aValue) {
  if (aValue.type == TRegistryType::rtBinary) {
    if (aValue.data.size() > 4) {
      return std::nullopt;
    }
    const auto bits = static_cast<std::uint32_t>(ReadLittleEndian(aValue.data));
    float result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
  }
  if (IsText(aValue.type)) {
    if (auto text = DecodeString(aValue)) {
      return TextToSingle(*text);
    }
  }
  return std::nullopt;
}

bool IsStringForm(TRegistryType aType) {
  return IsText(aType) || aType == TRegistryType::rtBinary;
}

std::optional<std::string> DecodeString(const TRegistryValue& aValue) {
  if (!IsStringForm(aValue.type)) {
    return std::nullopt;
  }
  // The last character slot is taken as the terminator, whatever it holds.
  const size_t slots = aValue.data.size() / 2;
  // The bytes 41 00 42 00 00 00 make 3 slots and give "AB". An odd last byte is dropped by the
  // division, and one slot or none gives an empty text.
  const size_t length = slots > 0 ? slots - 1 : 0;
  std::u16string text(length, u'\0');
  for (size_t i = 0; i < length; ++i) {
    text[i] = static_cast<char16_t>(aValue.data[2 * i] | (aValue.data[2 * i + 1] << 8));
  }
  return Utf16ToUtf8(text);
}

std::optional<std::int64_t> TextToInt64(const std::string& aText) {
  size_t i = 0;
  while (i < aText.size() && (aText[i] == ' ' || aText[i] == '\t')) {
    ++i;
  }
  bool negative = false;
  if (i < aText.size() && (aText[i] == '-' || aText[i] == '+')) {
    negative = aText[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < aText.size() && aText[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < aText.size() && aText[i] == '0' &&
             (aText[i + 1] == 'x' || aText[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  const char* first = aText.data() + i;
  const char* last = aText.data() + aText.size();
  std::uint64_t magnitude = 0;
  // Parsing into an unsigned type accepts no further sign, so "--5" fails, and a blank after the
  // digits leaves end short of last.
  const auto [end, error] = std::from_chars(first, last, magnitude, base);
  if (error != std::errc() || end != last || first == last) {
    return std::nullopt;
  }
  // Decimal text must fit a signed 64-bit integer, where the minus side reaches one further. Hex
  // text may use all 64 bits, so "$FFFFFFFFFFFFFFFF" is -1.
  if (base == 10) {
    constexpr std::uint64_t kLimit = 0x8000000000000000ull;
    if (magnitude > (negative ? kLimit : kLimit - 1)) {
      return std::nullopt;
    }
  }
  const auto value = static_cast<std::int64_t>(magnitude);
  // Negating as unsigned avoids signed overflow for the lowest value, whose magnitude has no
  // positive counterpart.
  return negative ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(value)) : value;
}

std::optional<float> TextToSingle(const std::string& aText) {
  const char* first = aText.data();
  const char* last = aText.data() + aText.size();
  // from_chars takes a minus sign but not a plus, so a plus is skipped here.
  if (first != last && *first == '+') {
    ++first;
  }
  float value = 0;
  // Ignores the locale, so "1,5" is refused everywhere; an exponent is accepted, and "1.5e3" gives
  // 1500.
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  if (error != std::errc() || end != last || first == last) {
    return std::nullopt;
  }
  return value;
}

}  // namespace qm::registry
