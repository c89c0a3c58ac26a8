// Without a windowing system there is no backend: the controls and forms have no peers and
// keep their state, and nothing is ever shown.

#include "ui/peers.h"

namespace qm::ui {

const TBackend* Backend() {
  return nullptr;
}

}  // namespace qm::ui
