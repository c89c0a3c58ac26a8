// Fuzz target: settings files and the decoding of stored values.
//
// The input is read three times: its first byte as a value type and the rest as that value's
// bytes, decoded as every kind of setting; the same value set under a name made of the input's
// first bytes, which a settings file must give back unchanged (or, for a name it cannot hold,
// refuse with a reason); and the whole input as a user's settings file, whose values must read
// back unchanged after being written again.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/posix/registry_store.h"
#include "registry/registry_value.h"

namespace {

using namespace qm;

const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/quillmar-fuzz-XXXXXX";
    return std::string(mkdtemp(pattern));
  }();
  return folder;
}

void Check(bool aCondition) {
  if (!aCondition) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
  if (aSize > 0) {
    platform::TRegistryValue value{static_cast<platform::TRegistryType>(aData[0]),
                                   {aData + 1, aData + aSize}};
    (void)registry::DecodeInteger(value);
    (void)registry::DecodeSingle(value);
    if (auto text = registry::DecodeString(value)) {
      Check(registry::DecodeString(registry::EncodeString(*text)) == text);
    }
  }

  const std::string file = Folder() + "/settings.reg";
  const std::string path = "Software\\ardyn\\QuillmarScreensaver";
  std::filesystem::remove_all(Folder());
  std::filesystem::create_directories(Folder());
  if (aSize > 0) {
    auto store = platform::posix::CreateRegistryStore(file, "", nullptr);
    Check(store->CreateKey(platform::TRegistryRoot::rkCurrentUser, path));
    const platform::TRegistryValue value{static_cast<platform::TRegistryType>(aData[0]),
                                         {aData + 1, aData + aSize}};
    const std::string name(reinterpret_cast<const char*>(aData), std::min<std::size_t>(aSize, 8));
    for (const std::string& valueName : {std::string("Value"), name}) {
      if (store->SetValue(platform::TRegistryRoot::rkCurrentUser, path, valueName, value)) {
        platform::TRegistryValue again;
        Check(store->QueryValue(platform::TRegistryRoot::rkCurrentUser, path, valueName, again) ==
              platform::TRegistryStore::TQuery::qFound);
        Check(again == value);
      } else {
        // Only a name with a line break or a control character may be refused, with a reason.
        Check(valueName == name && !store->LastError().empty() &&
              std::any_of(name.begin(), name.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x20 && c != '\t';
              }));
      }
    }
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
  }
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(aData), static_cast<std::streamsize>(aSize));
  auto store = platform::posix::CreateRegistryStore(file, "", nullptr);
  for (const char* name : {"DataPath", "MobileModel", "ViewDistance", ""}) {
    platform::TRegistryValue value;
    if (store->QueryValue(platform::TRegistryRoot::rkCurrentUser, path, name, value) ==
        platform::TRegistryStore::TQuery::qFound) {
      // What a file held must survive being written back.
      Check(store->SetValue(platform::TRegistryRoot::rkCurrentUser, path, name, value));
      platform::TRegistryValue again;
      Check(store->QueryValue(platform::TRegistryRoot::rkCurrentUser, path, name, again) ==
            platform::TRegistryStore::TQuery::qFound);
      Check(again == value);
    }
  }
  return 0;
}
