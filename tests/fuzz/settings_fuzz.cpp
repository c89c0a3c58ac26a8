// Fuzz target: settings files and the decoding of stored values.
//
// The input is read twice: its first byte as a value type and the rest as that value's bytes,
// decoded as every kind of setting; and the whole input as a user's settings file, whose values
// must read back unchanged after being written again.

#include <stdlib.h>
#include <unistd.h>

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
  std::filesystem::remove_all(Folder());
  std::filesystem::create_directories(Folder());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(aData), static_cast<std::streamsize>(aSize));
  auto store = platform::posix::CreateRegistryStore(file, "", nullptr);
  const std::string path = "Software\\ardyn\\QuillmarScreensaver";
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
