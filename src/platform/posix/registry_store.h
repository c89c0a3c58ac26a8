#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/registry_store.h"

namespace qm::platform::posix {

// Settings kept as typed values in text files in the registry editor's export format
// ("Windows Registry Editor Version 5.00", UTF-8): one file for the current user's root and one
// for the machine's. Every call reads the file anew; a change is written to a temporary file
// that then replaces the old one, so a crash in between loses nothing. A user's file that does
// not parse is moved aside (its name with ".bad" appended) and aReport is told once; the root
// then reads as empty. The machine's file is never moved: when it does not parse, or either file
// is there but cannot be read, aReport is told once and the root reads as empty.
std::unique_ptr<TRegistryStore> CreateRegistryStore(
    std::string aUserFile, std::string aMachineFile,
    std::function<void(const std::string&)> aReport);

// The user's file: $XDG_CONFIG_HOME/quillmar-mobiles/settings.reg, or ~/.config/... without it.
std::string DefaultUserSettingsFile();

}  // namespace qm::platform::posix
