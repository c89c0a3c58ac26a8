/*
 * Without a backend the resolution counts as 96, so ScaleToScreen returns lengths unchanged.
 */
#include "ui/screen.h"

#include "ui/peers.h"

namespace qm::ui {

int ScreenPixelsPerInch() {
  const TBackend* backend = Backend();
  return backend != nullptr ? backend->ScreenPixelsPerInch() : 96;
}

int ScaleToScreen(int aPixels) {
  return ScalePixels(aPixels, ScreenPixelsPerInch(), 96);
}

}  // namespace qm::ui
