/*
 * Fills two parallel vectors, names and modes, in which one index means the same display mode, and
 * switches the display through a settings object that must outlive the list. The constructor reads
 * the current mode first, because the compatibility filter, the optional first entry and the way
 * back all rest on it. Each switch, the destructor's included, goes through ChangeScreenMode,
 * which works on a copy and computes its field mask just before the change.
 */
#include "data/screen_mode_list.h"

#include <stdexcept>

namespace qm::data {

using platform::TDisplayMode;

TScreenModeList::TScreenModeList(platform::TDisplaySettings& aSettings, unsigned aOptions)
    : fSettings(&aSettings) {
  if (!fSettings->Current(fOriginalMode)) {
    throw EOSError(fSettings->LastError());
  }
  if ((aOptions & sloIncludeOriginalMode) != 0) {
    fNames.push_back("< Original >");
    fModes.push_back(fOriginalMode);
  }
  const bool compatibleOnly = (aOptions & sloIncludeCompatibleOnly) != 0;
  TDisplayMode mode;
  for (int number = 0; fSettings->Mode(number, mode); ++number) {
    // Skipped modes get no entry, so a list index can differ from the number given to Mode.
    if (mode.DisplayFrequency == 1) {
      continue;
    }
    if (compatibleOnly && (mode.DisplayFrequency != fOriginalMode.DisplayFrequency ||
                           mode.BitsPerPel != fOriginalMode.BitsPerPel)) {
      continue;
    }
    fNames.push_back(NameOf(mode, compatibleOnly));
    fModes.push_back(mode);
  }
}

TScreenModeList::~TScreenModeList() {
  try {
    // An exception leaving a destructor would end the program; -1 bypasses the index check, so a
    // refused change surfaces as EOSError, which the handler catches.
    ChangeToOriginalMode();
  } catch (const Exception&) {
    // Nothing more can be done on the way out.
  }
}

std::uint32_t TScreenModeList::FieldsFor(const TDisplayMode& aMode) {
  std::uint32_t fields = 0;
  // Each bit is added at most once, so the sum equals a bitwise or: 1920x1080, 32 bit, 60 Hz with
  // no flags gives 0x5C0000.
  fields += aMode.BitsPerPel != 0 ? 0x40000 : 0;
  fields += aMode.PelsWidth != 0 ? 0x80000 : 0;
  fields += aMode.PelsHeight != 0 ? 0x100000 : 0;
  fields += aMode.DisplayFrequency != 0 ? 0x400000 : 0;
  fields += aMode.DisplayFlags != 0 ? 0x200000 : 0;
  return fields;
}

std::string TScreenModeList::NameOf(const TDisplayMode& aMode, bool aCompatibleOnly) {
  std::string name = std::to_string(aMode.PelsWidth) + "x" + std::to_string(aMode.PelsHeight);
  if (aCompatibleOnly) {
    return name;
  }
  name += ", " + std::to_string(aMode.BitsPerPel) + " bit,";
  if (aMode.DisplayFrequency != 0) {
    name += std::to_string(aMode.DisplayFrequency) + " Hz, ";
  }
  name += (aMode.DisplayFlags & 0x1) != 0 ? "grayscaled" : "colored";
  name += (aMode.DisplayFlags & 0x2) != 0 ? ", interlaced" : ", non interlaced";
  return name;
}

TDisplayMode TScreenModeList::GetModes(int aIndex) const {
  if (aIndex < 0 || aIndex >= Count()) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(aIndex) + ")");
  }
  return fModes[static_cast<size_t>(aIndex)];
}

void TScreenModeList::ChangeScreenMode(int aIndex) {
  TDisplayMode mode = aIndex == -1 ? fOriginalMode : GetModes(aIndex);
  mode.Fields = FieldsFor(mode);
  if (!fSettings->Change(mode)) {
    throw EOSError(fSettings->LastError());
  }
}

}  // namespace qm::data
