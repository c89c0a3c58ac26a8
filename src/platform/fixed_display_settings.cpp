/*
 * Stands in for a display that has exactly one mode, copied at construction. That mode is both the
 * current one and entry 0 of the list, and it never changes.
 */
#include "platform/fixed_display_settings.h"

namespace qm::platform {

namespace {

class TFixedDisplaySettings final : public TDisplaySettings {
 public:
  explicit TFixedDisplaySettings(const TDisplayMode& aMode) : fMode(aMode) {}

  bool Current(TDisplayMode& aMode) override {
    aMode = fMode;
    return true;
  }
  bool Mode(int aIndex, TDisplayMode& aMode) override {
    if (aIndex != 0) {
      return false;
    }
    aMode = fMode;
    return true;
  }
  bool Change(const TDisplayMode& aMode) override {
    // Only width and height are compared, so a request differing in colour depth or frequency also
    // succeeds.
    if (aMode.PelsWidth == fMode.PelsWidth && aMode.PelsHeight == fMode.PelsHeight) {
      return true;
    }
    // Later successful calls do not clear this text.
    fLastError = "This display's mode cannot be changed.";
    return false;
  }
  std::string LastError() const override { return fLastError; }

 private:
  TDisplayMode fMode;
  std::string fLastError;
};

}  // namespace

std::unique_ptr<TDisplaySettings> CreateFixedDisplaySettings(const TDisplayMode& aMode) {
  return std::make_unique<TFixedDisplaySettings>(aMode);
}

}  // namespace qm::platform
