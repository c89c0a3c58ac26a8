/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. The two decoders check their
 * input and hand each code point, or U+FFFD in place of a malformed piece, to an append helper
 * that encodes without checks of its own. Two further functions build on them: one splits UTF-16
 * into bytes, the other picks a decoding by the byte-order mark.
 */
#include "base/utf.h"

namespace qm {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Expects a code point the caller has checked. The payload follows the lead byte six bits at a
// time: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& aOut, char32_t c) {
  if (c < 0x80) {
    aOut.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    aOut.push_back(static_cast<char>(0xC0 | (c >> 6)));
    aOut.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    aOut.push_back(static_cast<char>(0xE0 | (c >> 12)));
    aOut.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    aOut.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    aOut.push_back(static_cast<char>(0xF0 | (c >> 18)));
    aOut.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    aOut.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    aOut.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void AppendUtf16(std::u16string& aOut, char32_t c) {
  if (c < 0x10000) {
    aOut.push_back(static_cast<char16_t>(c));
  } else {
    // Taking off 0x10000 leaves 20 bits, ten for each surrogate: U+1F600 gives 0xF600, hence D83D
    // DE00.
    c -= 0x10000;
    aOut.push_back(static_cast<char16_t>(0xD800 | (c >> 10)));
    aOut.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
  }
}

}  // namespace

std::u16string Utf8ToUtf16(const std::string& aText) {
  std::u16string result;
  // Enough for any input, since no sequence yields more UTF-16 units than it has bytes.
  result.reserve(aText.size());
  size_t i = 0;
  while (i < aText.size()) {
    const auto lead = static_cast<unsigned char>(aText[i]);
    int length = 0;
    char32_t c = 0;
    // The smallest code point that needs this length; anything below it is an overlong form, as C0
    // 80 is for zero.
    char32_t minimum = 0;
    if (lead < 0x80) {
      length = 1;
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      c = lead & 0x1F;
      minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      c = lead & 0x0F;
      minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      c = lead & 0x07;
      minimum = 0x10000;
    } else {
      AppendUtf16(result, kReplacement);
      ++i;
      continue;
    }
    // The length is tested before the loop so that aText[i + k] stays inside the text when a
    // sequence is cut off at the end.
    bool valid = i + length <= aText.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(aText[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    if (!valid || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      AppendUtf16(result, kReplacement);
      // Skipping just the lead byte lets decoding resume at the next one, so a valid character
      // right after a broken sequence survives. C0 80 therefore gives two U+FFFD.
      ++i;
      continue;
    }
    AppendUtf16(result, c);
    i += static_cast<size_t>(length);
  }
  return result;
}

std::string Utf16ToUtf8(const std::u16string& aText) {
  std::string result;
  result.reserve(aText.size());
  for (size_t i = 0; i < aText.size(); ++i) {
    const char16_t c = aText[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < aText.size() && aText[i + 1] >= 0xDC00 &&
        aText[i + 1] <= 0xDFFF) {
      AppendUtf8(result,
                 0x10000 + ((static_cast<char32_t>(c - 0xD800) << 10) | (aText[i + 1] - 0xDC00)));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      AppendUtf8(result, kReplacement);
    } else {
      AppendUtf8(result, c);
    }
  }
  return result;
}

std::vector<std::uint8_t> Utf8ToUtf16Bytes(const std::string& aText) {
  std::u16string text = Utf8ToUtf16(aText);
  text.push_back(u'\0');
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return bytes;
}

std::string DecodeMarkedText(const std::string& aBytes) {
  const auto byte = [&aBytes](size_t i) { return static_cast<unsigned char>(aBytes[i]); };
  if (aBytes.size() >= 2 &&
      ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
    const bool little = byte(0) == 0xFF;
    std::u16string text;
    text.reserve(aBytes.size() / 2);
    for (size_t i = 2; i + 1 < aBytes.size(); i += 2) {
      text.push_back(static_cast<char16_t>(little ? byte(i) | (byte(i + 1) << 8)
                                                  : (byte(i) << 8) | byte(i + 1)));
    }
    return Utf16ToUtf8(text);
  }
  // Searching backwards from position 0 tests the start of the text and nothing else.
  if (aBytes.rfind("\xEF\xBB\xBF", 0) == 0) {
    return aBytes.substr(3);
  }
  return aBytes;
}

}  // namespace qm
