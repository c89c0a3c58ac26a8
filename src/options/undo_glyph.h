#pragma once

#include "ui/bitmap.h"

namespace qm::options {

// The sign of the sliders' default buttons, aSize pixels square (16 at 96 pixels per inch): an
// orange arrow that points to the left at the top and curves back round on the right, drawn
// with a darker rim on a fuchsia ground that is transparent.
ui::TBitmap UndoGlyph(int aSize = 16);

}  // namespace qm::options
