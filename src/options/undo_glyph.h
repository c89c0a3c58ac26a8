#pragma once

#include "ui/bitmap.h"

namespace qm::options {

// The 16 × 16 sign of the sliders' default buttons: an orange arrow that points to the left at
// the top and curves back round on the right, drawn with a darker rim on a fuchsia ground that
// is transparent.
ui::TBitmap UndoGlyph();

}  // namespace qm::options
