#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm::platform {

// A display mode as the system describes it. Record keeps the system's own record whole
// (on Windows the DEVMODEW the system filled), so that switching back gives it what it gave.
struct TDisplayMode {
  std::uint32_t Fields = 0;
  std::uint32_t BitsPerPel = 0;
  std::uint32_t PelsWidth = 0;
  std::uint32_t PelsHeight = 0;
  std::uint32_t DisplayFlags = 0;      // 0x1 grayscale, 0x2 interlaced
  std::uint32_t DisplayFrequency = 0;  // hertz; 0 and 1 stand for the default rate
  std::vector<std::uint8_t> Record;
};

// The primary display's modes. A false result leaves the reason in LastError().
class TDisplaySettings {
 public:
  virtual ~TDisplaySettings() = default;

  virtual bool Current(TDisplayMode& aMode) = 0;
  // Mode number aIndex of the system's list; false past its end.
  virtual bool Mode(int aIndex, TDisplayMode& aMode) = 0;
  // Switches for this program only (not stored in the system's settings), with the record's
  // fields as aMode gives them.
  virtual bool Change(const TDisplayMode& aMode) = 0;
  virtual std::string LastError() const = 0;
};

}  // namespace qm::platform
