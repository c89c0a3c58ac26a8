/*
 * Reads and changes the mode of the default display. A mode read here carries its main fields and
 * the whole system record as bytes, and Change builds its request from both. A failed call stores
 * the system's error number, which LastError turns into text.
 */
#include "platform/win32/display_settings.h"

#include <windows.h>

#include <cstring>

#include "platform/win32/wide_string.h"

namespace qm::platform::win32 {

namespace {

static_assert(sizeof(DEVMODEW) == 220, "the display-mode record is 220 bytes");

TDisplayMode FromRecord(const DEVMODEW& aRecord) {
  TDisplayMode mode;
  mode.Fields = aRecord.dmFields;
  mode.BitsPerPel = aRecord.dmBitsPerPel;
  mode.PelsWidth = aRecord.dmPelsWidth;
  mode.PelsHeight = aRecord.dmPelsHeight;
  mode.DisplayFlags = aRecord.dmDisplayFlags;
  mode.DisplayFrequency = aRecord.dmDisplayFrequency;
  mode.Record.resize(sizeof aRecord);
  std::memcpy(mode.Record.data(), &aRecord, sizeof aRecord);
  return mode;
}

class TWin32DisplaySettings final : public TDisplaySettings {
 public:
  bool Current(TDisplayMode& aMode) override { return Enumerate(ENUM_CURRENT_SETTINGS, aMode); }
  bool Mode(int aIndex, TDisplayMode& aMode) override {
    // Modes count from 0, and a number past the last one gives false. An index of -1 would become
    // ENUM_CURRENT_SETTINGS.
    return Enumerate(static_cast<DWORD>(aIndex), aMode);
  }

  bool Change(const TDisplayMode& aMode) override {
    DEVMODEW record{};
    // The record goes in first and the fields are set over it, so an edited field wins. Without a
    // record of the right size the rest stays zero.
    if (aMode.Record.size() == sizeof record) {
      std::memcpy(&record, aMode.Record.data(), sizeof record);
    }
    record.dmSize = sizeof record;
    record.dmDriverExtra = 0;
    record.dmFields = aMode.Fields;
    record.dmBitsPerPel = aMode.BitsPerPel;
    record.dmPelsWidth = aMode.PelsWidth;
    record.dmPelsHeight = aMode.PelsHeight;
    record.dmDisplayFlags = aMode.DisplayFlags;
    record.dmDisplayFrequency = aMode.DisplayFrequency;
    // The call reports by its result and may set no error, so an older one is cleared first.
    SetLastError(0);
    // CDS_FULLSCREEN makes the change temporary; it is not stored as the user's setting.
    const LONG result = ChangeDisplaySettingsW(&record, CDS_FULLSCREEN);
    if (result != DISP_CHANGE_SUCCESSFUL) {
      fLastError = GetLastError();
      return false;
    }
    return true;
  }

  std::string LastError() const override { return SystemErrorMessage(fLastError); }

 private:
  bool Enumerate(DWORD aNumber, TDisplayMode& aMode) {
    DEVMODEW record{};
    record.dmSize = sizeof record;
    record.dmDriverExtra = 0;
    if (!EnumDisplaySettingsW(nullptr, aNumber, &record)) {
      fLastError = GetLastError();
      return false;
    }
    aMode = FromRecord(record);
    return true;
  }

  DWORD fLastError = 0;
};

}  // namespace

std::unique_ptr<TDisplaySettings> CreateDisplaySettings() {
  return std::make_unique<TWin32DisplaySettings>();
}

}  // namespace qm::platform::win32
