#pragma once

#include <optional>
#include <string>

#include "designs/design_layout.h"
#include "designs/mobile_design.h"

namespace qm::designs {

// The least gap kept between parts that turn past each other, in metres.
inline constexpr float kClearance = 0.01f;

// Two parts of a design that can meet as the arms turn.
struct TClearanceProblem {
  std::string first;
  std::string second;
  std::string what;  // a sentence for the warning
};

// Each end of an arm holds something that turns fully about the vertical line through that
// end; what hangs below an arm turns within the circle of its reach about its thread. A
// design is clear when, for every arm, the circles of its two ends' reaches lie kClearance
// apart, and every arm hung at an end lies below the arm above it by kClearance even at its
// arch's highest point. The first problem found, from the top down, or none.
std::optional<TClearanceProblem> FindClearanceProblem(const TMobileDesign& aDesign,
                                                      const TDesignLayout& aLayout);

// How far anything hanging on the end reaches from the vertical line through it.
float EndReach(const TMobileDesign& aDesign, const TDesignLayout& aLayout, const TDesignEnd& aEnd);

}  // namespace qm::designs
