#pragma once

#include "designs/design_layout.h"
#include "designs/mobile_design.h"

namespace qm::designs {

// The highest point of any part of a laid-out design, in its physics frame (negative: the
// top thread holds everything below the ceiling point).
float DesignTop(const TMobileDesign& aDesign, const TDesignLayout& aLayout);

// How far below the point the four models hang from a design's ceiling point is set (negative:
// above it), so that the default view shows the design whole: nothing for a design that the
// default view shows whole as it is (every generated one, FitsDefaultView); else the middle of
// the drops at which it would (within half a centimetre); for a design too tall for any, the
// drop that hangs the middle of its height, from its highest part to its lowest, at the height
// of the default camera. The threads keep their lengths, so a design keeps its look and its
// swing.
float CeilingDrop(const TMobileDesign& aDesign, const TDesignLayout& aLayout);

// aLayout with every part aDrop lower.
TDesignLayout LoweredLayout(TDesignLayout aLayout, float aDrop);

}  // namespace qm::designs
