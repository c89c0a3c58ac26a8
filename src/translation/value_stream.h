#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/exception.h"

namespace qm::translation {

// The type tags of the component stream's values, with the numbers that the binary form
// resource format gives them. Only the ones a stored table uses are listed.
enum TValueType : std::uint8_t {
  vaNull = 0,  // also the end of a list
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaString = 6,       // one-byte length, then that many single-byte characters
  vaLString = 12,     // four-byte length, then that many single-byte characters
  vaWString = 18,     // four-byte count of UTF-16LE characters, then the characters
  vaUTF8String = 20,  // four-byte length, then that many bytes of UTF-8
};

// A value stream that cannot be read: it ends inside a value, holds a value of another type
// than the one expected or a length that does not fit.
class EValueStreamError : public Exception {
 public:
  explicit EValueStreamError(const std::string& aMessage)
      : Exception("EValueStreamError", aMessage) {}
};

// Writes values in the component stream's encodings; all numbers little-endian.
class TValueWriter {
 public:
  void WriteListBegin();
  void WriteListEnd();
  // In the smallest of the one-, two- and four-byte forms that holds the value.
  void WriteInteger(std::int32_t aValue);
  // A UTF-8 text: empty as a wide string of length 0, plain ASCII of up to 255 bytes as a short
  // string, anything else as a UTF-8 string.
  void WriteString(const std::string& aText);

  const std::vector<std::uint8_t>& Bytes() const { return fBytes; }

 private:
  void WriteByte(std::uint8_t aByte) { fBytes.push_back(aByte); }
  void WriteLittleEndian(std::uint32_t aValue, int aByteCount);

  std::vector<std::uint8_t> fBytes;
};

// Reads values from bytes in the component stream's encodings. Every read checks that the
// value is there, whole and of the expected kind, and raises EValueStreamError (naming the
// offset) otherwise.
class TValueReader {
 public:
  explicit TValueReader(std::span<const std::uint8_t> aBytes) : fBytes(aBytes) {}

  // The type of the next value, without reading it.
  TValueType NextValue() const;
  void ReadListBegin();
  void ReadListEnd();
  // Whether the next value is the end of a list.
  bool EndOfList() const;
  // Any of the integer forms.
  std::int32_t ReadInteger();
  // Any of the string forms, as UTF-8. Single-byte strings are read as Latin-1 (ASCII is what
  // the writer puts there); wide strings with an unpaired surrogate give U+FFFD for it.
  std::string ReadString();

  std::size_t Position() const { return fPosition; }
  bool AtEnd() const { return fPosition == fBytes.size(); }

 private:
  std::uint8_t ReadByte();
  std::uint32_t ReadLittleEndian(int aByteCount);
  // A four-byte length followed by that many units of aUnitSize bytes: the length, checked to
  // be non-negative and to fit in what is left.
  std::size_t ReadLength(std::size_t aUnitSize);
  void Expect(TValueType aType, const char* aWhat);
  [[noreturn]] void Fail(const std::string& aMessage, std::size_t aOffset) const;

  std::span<const std::uint8_t> fBytes;
  std::size_t fPosition = 0;
};

}  // namespace qm::translation
