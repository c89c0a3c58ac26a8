/*
 * Encodes and decodes tagged values: a type byte, then the payload that this type calls for, with
 * a list written as a begin tag, its values and an end tag. The writer appends to one growing
 * buffer. The reader moves a single position forward over bytes it does not own, so values must be
 * read in the order they were written and the bytes must outlive it. Read errors go through Fail
 * and do not rewind the position, so a reader that raised may stand inside a value.
 */
#include "translation/value_stream.h"

#include <limits>

#include "base/utf.h"

namespace qm::translation {

namespace {

// The cast matters where char is signed: bytes from 0x80 up would be negative there and pass as
// ASCII.
bool IsPlainAscii(const std::string& aText) {
  for (const char c : aText) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      return false;
    }
  }
  return true;
}

std::string TypeName(std::uint8_t aType) {
  switch (aType) {
    case vaNull:
      return "the end of a list";
    case vaList:
      return "a list";
    case vaInt8:
    case vaInt16:
    case vaInt32:
      return "an integer";
    case vaString:
    case vaLString:
    case vaWString:
    case vaUTF8String:
      return "a string";
    default:
      return "a value of type " + std::to_string(aType);
  }
}

}  // namespace

void TValueWriter::WriteLittleEndian(std::uint32_t aValue, int aByteCount) {
  for (int i = 0; i < aByteCount; ++i) {
    // The cast keeps the low eight bits of the shifted value: 300 (0x012C) in two bytes gives 2C
    // 01.
    WriteByte(static_cast<std::uint8_t>(aValue >> (8 * i)));
  }
}

void TValueWriter::WriteListBegin() {
  WriteByte(vaList);
}

void TValueWriter::WriteListEnd() {
  WriteByte(vaNull);
}

void TValueWriter::WriteInteger(std::int32_t aValue) {
  // The conversion keeps the two's complement bits, so the low bytes alone carry a negative
  // number: -2 is 0xFFFFFFFE and goes out as FE in the one-byte form.
  const auto bits = static_cast<std::uint32_t>(aValue);
  // The ranges are signed, so 127 takes one byte but 128 already takes two.
  if (aValue >= std::numeric_limits<std::int8_t>::min() &&
      aValue <= std::numeric_limits<std::int8_t>::max()) {
    WriteByte(vaInt8);
    WriteLittleEndian(bits, 1);
  } else if (aValue >= std::numeric_limits<std::int16_t>::min() &&
             aValue <= std::numeric_limits<std::int16_t>::max()) {
    WriteByte(vaInt16);
    WriteLittleEndian(bits, 2);
  } else {
    WriteByte(vaInt32);
    WriteLittleEndian(bits, 4);
  }
}

void TValueWriter::WriteString(const std::string& aText) {
  // Tested first, because an empty text would also meet the condition of the short string below.
  if (aText.empty()) {
    WriteByte(vaWString);
    WriteLittleEndian(0, 4);
  } else if (aText.size() <= 255 && IsPlainAscii(aText)) {
    WriteByte(vaString);
    WriteByte(static_cast<std::uint8_t>(aText.size()));
    fBytes.insert(fBytes.end(), aText.begin(), aText.end());
  } else {
    WriteByte(vaUTF8String);
    WriteLittleEndian(static_cast<std::uint32_t>(aText.size()), 4);
    fBytes.insert(fBytes.end(), aText.begin(), aText.end());
  }
}

void TValueReader::Fail(const std::string& aMessage, std::size_t aOffset) const {
  throw EValueStreamError(aMessage + " at offset " + std::to_string(aOffset));
}

TValueType TValueReader::NextValue() const {
  if (AtEnd()) {
    Fail("The value stream ends where a value should follow", fPosition);
  }
  return static_cast<TValueType>(fBytes[fPosition]);
}

std::uint8_t TValueReader::ReadByte() {
  if (AtEnd()) {
    Fail("The value stream ends inside a value", fPosition);
  }
  return fBytes[fPosition++];
}

std::uint32_t TValueReader::ReadLittleEndian(int aByteCount) {
  std::uint32_t value = 0;
  for (int i = 0; i < aByteCount; ++i) {
    // Widened before the shift, since a plain byte would be promoted to int and its top bit could
    // land in the sign.
    value |= static_cast<std::uint32_t>(ReadByte()) << (8 * i);
  }
  return value;
}

std::size_t TValueReader::ReadLength(std::size_t aUnitSize) {
  const std::size_t start = fPosition;
  const auto length = static_cast<std::int32_t>(ReadLittleEndian(4));
  if (length < 0) {
    Fail("A string has the negative length " + std::to_string(length), start);
  }
  const std::size_t left = fBytes.size() - fPosition;
  // Dividing what is left, not multiplying the length, cannot overflow. With 7 bytes left and
  // units of 2, a length of 3 passes and 4 fails.
  if (static_cast<std::size_t>(length) > left / aUnitSize) {
    Fail("A string of length " + std::to_string(length) + " is longer than the " +
             std::to_string(left) + " bytes left",
         start);
  }
  return static_cast<std::size_t>(length);
}

void TValueReader::Expect(TValueType aType, const char* aWhat) {
  const std::size_t start = fPosition;
  const TValueType type = NextValue();
  if (type != aType) {
    Fail(std::string("Expected ") + aWhat + ", found " + TypeName(type), start);
  }
  // Only a matching tag is consumed; after a mismatch the position is still at the tag.
  ++fPosition;
}

void TValueReader::ReadListBegin() {
  Expect(vaList, "the beginning of a list");
}

void TValueReader::ReadListEnd() {
  Expect(vaNull, "the end of a list");
}

// Raises when the bytes run out, so a list without its end tag is not taken for a finished one.
bool TValueReader::EndOfList() const {
  return NextValue() == vaNull;
}

std::int32_t TValueReader::ReadInteger() {
  const std::size_t start = fPosition;
  const TValueType type = NextValue();
  ++fPosition;
  switch (type) {
    case vaInt8:
      // The narrow signed type restores the sign: FE becomes -2, not 254.
      return static_cast<std::int8_t>(ReadLittleEndian(1));
    case vaInt16:
      return static_cast<std::int16_t>(ReadLittleEndian(2));
    case vaInt32:
      return static_cast<std::int32_t>(ReadLittleEndian(4));
    default:
      Fail("Expected an integer, found " + TypeName(type), start);
  }
}

std::string TValueReader::ReadString() {
  const std::size_t start = fPosition;
  const TValueType type = NextValue();
  ++fPosition;
  switch (type) {
    case vaString:
    case vaLString: {
      const std::size_t length = type == vaString ? ReadLittleEndian(1) : ReadLength(1);
      // The one-byte length has not been checked yet, unlike one from ReadLength; the loop below
      // indexes the bytes unchecked and relies on this test.
      if (length > fBytes.size() - fPosition) {
        Fail("A string of length " + std::to_string(length) + " is longer than the " +
                 std::to_string(fBytes.size() - fPosition) + " bytes left",
             start);
      }
      std::u16string text;
      for (std::size_t i = 0; i < length; ++i) {
        // Each byte becomes the UTF-16 unit of the same value, so E9 is U+00E9 and leaves as two
        // bytes of UTF-8.
        text.push_back(fBytes[fPosition++]);
      }
      return Utf16ToUtf8(text);
    }
    case vaWString: {
      const std::size_t length = ReadLength(2);
      std::u16string text;
      for (std::size_t i = 0; i < length; ++i) {
        text.push_back(static_cast<char16_t>(ReadLittleEndian(2)));
      }
      return Utf16ToUtf8(text);
    }
    case vaUTF8String: {
      const std::size_t length = ReadLength(1);
      std::string text(reinterpret_cast<const char*>(fBytes.data() + fPosition), length);
      fPosition += length;
      return text;
    }
    default:
      Fail("Expected a string, found " + TypeName(type), start);
  }
}

}  // namespace qm::translation
