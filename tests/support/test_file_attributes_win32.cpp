/*
 * Adds the hidden or system attribute to an entry, both through one helper.
 */
#include <windows.h>

#include "platform/win32/wide_string.h"
#include "support/test_file_attributes.h"

namespace qm::testing {

namespace {

void AddAttribute(const std::string& aPath, DWORD aAttribute) {
  const std::wstring path = platform::win32::ToWide(aPath);
  // The present attributes are read first because SetFileAttributesW replaces the whole set; if
  // they can't be read, nothing is changed.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    SetFileAttributesW(path.c_str(), attributes | aAttribute);
  }
}

}  // namespace

std::string HiddenName(const std::string& aName) {
  return aName;
}

void MakeHidden(const std::string& aPath) {
  AddAttribute(aPath, FILE_ATTRIBUTE_HIDDEN);
}

void AddAttributeBesidesDirectory(const std::string& aPath) {
  AddAttribute(aPath, FILE_ATTRIBUTE_SYSTEM);
}

}  // namespace qm::testing
