/*
 * Decides whether the parts of a laid-out design can touch as its arms turn, and words the first
 * conflict for a warning. The check recurses from the top arm, and at each arm measures the reach
 * of both ends by a second recursion down to the shapes. Both index the layout's arms by the
 * design's own arm numbers, so the layout must come from the same design, and the arms must form a
 * tree or the recursion would not end.
 */
#include "designs/design_clearance.h"

#include <algorithm>
#include <sstream>

namespace qm::designs {

namespace {

const std::string& EndName(const TMobileDesign& aDesign, const TDesignEnd& aEnd) {
  const size_t index = static_cast<size_t>(aEnd.index);
  return aEnd.isArm ? aDesign.arms[index].name : aDesign.shapes[index].name;
}

std::optional<TClearanceProblem> Check(const TMobileDesign& aDesign, const TDesignLayout& aLayout,
                                       int aArm) {
  const TDesignArm& arm = aDesign.arms[static_cast<size_t>(aArm)];
  const float left = EndReach(aDesign, aLayout, arm.left);
  const float right = EndReach(aDesign, aLayout, arm.right);
  if (left + right + kClearance > arm.width) {
    std::ostringstream what;
    what << "\"" << EndName(aDesign, arm.left) << "\" and \"" << EndName(aDesign, arm.right)
         << "\" on arm \"" << arm.name << "\" can meet as they turn: they reach " << left << " and "
         << right << " m, the arm is " << arm.width << " m wide";
    return TClearanceProblem{EndName(aDesign, arm.left), EndName(aDesign, arm.right), what.str()};
  }
  for (const TDesignEnd& end : {arm.left, arm.right}) {
    if (!end.isArm) {
      continue;
    }
    const TDesignArm& below = aDesign.arms[static_cast<size_t>(end.index)];
    const TPlacedArm& placed = aLayout.arms[static_cast<size_t>(end.index)];
    // A rise of 0.03 with a lift of 0.01 leaves 0.02, so the thread needs at least 0.03. Without
    // the floor at zero, a lift above the rise would accept threads shorter than kClearance.
    const float archAboveAnchor = std::max(0.0f, below.rise - placed.lift);
    if (below.thread < archAboveAnchor + kClearance) {
      std::ostringstream what;
      what << "arm \"" << below.name << "\" can meet arm \"" << arm.name
           << "\" as it turns: its thread of " << below.thread << " m is shorter than its arch ("
           << archAboveAnchor << " m above the thread's end) and " << kClearance << " m";
      return TClearanceProblem{below.name, arm.name, what.str()};
    }
    if (auto problem = Check(aDesign, aLayout, end.index)) {
      return problem;
    }
  }
  return std::nullopt;
}

}  // namespace

float EndReach(const TMobileDesign& aDesign, const TDesignLayout& aLayout, const TDesignEnd& aEnd) {
  const size_t index = static_cast<size_t>(aEnd.index);
  if (!aEnd.isArm) {
    return ShapeReach(aDesign.shapes[index]);
  }
  const TDesignArm& arm = aDesign.arms[index];
  const float hangAt = aLayout.arms[index].hangAt;
  // hangAt counts from the left end: width 0.30, hangAt 0.10 and end reaches 0.03 and 0.04 give
  // max(0.13, 0.24) = 0.24.
  return std::max(hangAt + EndReach(aDesign, aLayout, arm.left),
                  arm.width - hangAt + EndReach(aDesign, aLayout, arm.right));
}

std::optional<TClearanceProblem> FindClearanceProblem(const TMobileDesign& aDesign,
                                                      const TDesignLayout& aLayout) {
  return Check(aDesign, aLayout, aDesign.top);
}

}  // namespace qm::designs
