#pragma once

#include <string>

namespace qm::ui {

// A caption's access key: the character after a single "&", lower case (ASCII and Latin-1
// letters), or 0 when the caption has none. "&&" stands for an ampersand and marks nothing.
char32_t AccessKeyOf(const std::string& aCaption);

// The caption as it reads: the marks of access keys taken out, "&&" as one "&".
std::string StripAccessKeys(const std::string& aCaption);

// aKey in lower case, as AccessKeyOf gives it.
char32_t AccessKeyFold(char32_t aKey);

}  // namespace qm::ui
