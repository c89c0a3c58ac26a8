#pragma once

#include <string>

namespace qm::platform::win32 {

// UTF-8 <-> UTF-16 for the wide-character Windows API.
std::wstring ToWide(const std::string& aText);
std::string FromWide(const std::wstring& aText);

// The system's text for an error code, without the trailing line break. Where the text has a
// place for what the error concerns ("%1"), aSubject fills it, quoted; the text's other places
// are taken out.
std::string SystemErrorMessage(unsigned long aErrorCode, const std::string& aSubject = {});

}  // namespace qm::platform::win32
