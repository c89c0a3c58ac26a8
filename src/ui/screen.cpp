#include "ui/screen.h"

namespace qm::ui {

int ScaleToScreen(int aPixels) {
  return ScalePixels(aPixels, ScreenPixelsPerInch(), 96);
}

}  // namespace qm::ui
