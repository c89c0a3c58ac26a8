/*
 * Reads the "&" marks in UTF-8 captions: one function finds the marked character and folds its
 * case, another gives the text without the marks.
 */
#include "ui/access_key.h"

namespace qm::ui {

namespace {

// The code point that starts at aText[aIndex] (UTF-8), and the index after it.
char32_t NextCodePoint(const std::string& aText, std::size_t& aIndex) {
  const auto lead = static_cast<unsigned char>(aText[aIndex++]);
  int extra = 0;
  char32_t code = lead;
  if (lead >= 0xF0) {
    extra = 3;
    code = lead & 0x07u;
  } else if (lead >= 0xE0) {
    extra = 2;
    code = lead & 0x0Fu;
  } else if (lead >= 0xC0) {
    extra = 1;
    code = lead & 0x1Fu;
  }
  // For é the bytes are C3 A9: the lead leaves 3, and (3 << 6) | 0x29 gives 0xE9. A sequence cut
  // off by the end of the text stops early.
  for (; extra > 0 && aIndex < aText.size(); --extra) {
    code = (code << 6) | (static_cast<unsigned char>(aText[aIndex++]) & 0x3Fu);
  }
  return code;
}

}  // namespace

char32_t AccessKeyFold(char32_t aKey) {
  // 0xD7 is the multiplication sign, which has no lower case.
  if ((aKey >= U'A' && aKey <= U'Z') || (aKey >= 0xC0 && aKey <= 0xDE && aKey != 0xD7)) {
    return aKey + 0x20;
  }
  return aKey;
}

char32_t AccessKeyOf(const std::string& aCaption) {
  for (std::size_t i = 0; i < aCaption.size();) {
    if (aCaption[i] != '&') {
      NextCodePoint(aCaption, i);
      continue;
    }
    ++i;
    if (i >= aCaption.size()) {
      return 0;
    }
    if (aCaption[i] == '&') {
      ++i;
      continue;
    }
    return AccessKeyFold(NextCodePoint(aCaption, i));
  }
  return 0;
}

std::string StripAccessKeys(const std::string& aCaption) {
  std::string text;
  text.reserve(aCaption.size());
  // Going by bytes is enough, since no byte of a longer UTF-8 sequence equals "&". "A&&B" gives
  // "A&B", and a lone "&" at the end vanishes.
  for (std::size_t i = 0; i < aCaption.size(); ++i) {
    if (aCaption[i] == '&') {
      if (i + 1 < aCaption.size() && aCaption[i + 1] == '&') {
        text += '&';
        ++i;
      }
      continue;
    }
    text += aCaption[i];
  }
  return text;
}

}  // namespace qm::ui
