// Fuzz target: a .mobile design file.
//
// A text either reads into a design within the limits of mobile_design.h, a tree whose every
// arm and shape hangs exactly once, whose layout is finite and which the writer writes back to
// a text that reads again to as many arms and shapes; or it is refused with EDesignError
// naming the file. Nothing else may happen.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "designs/design_error.h"
#include "designs/design_layout.h"
#include "designs/design_reader.h"
#include "designs/design_writer.h"

namespace {

void Check(bool aCondition) {
  if (!aCondition) {
    std::abort();
  }
}

bool Finite(const qm::TVector3f& aPoint) {
  return std::isfinite(aPoint.x) && std::isfinite(aPoint.y) && std::isfinite(aPoint.z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
  using namespace qm::designs;
  const std::string text(reinterpret_cast<const char*>(aData), aSize);
  TMobileDesign design;
  try {
    design = ReadMobileDesign(text, "fuzz.mobile");
  } catch (const EDesignError& error) {
    Check(error.Message().rfind("fuzz.mobile:", 0) == 0);
    return 0;
  }
  Check(!design.arms.empty() && design.arms.size() <= kMaxDesignArms);
  Check(design.shapes.size() == design.arms.size() + 1);
  Check(design.top >= 0 && static_cast<size_t>(design.top) < design.arms.size());
  for (const TDesignArm& arm : design.arms) {
    Check(arm.width >= kMinArmWidth && arm.width <= kMaxArmWidth);
    Check(arm.thread >= kMinThread && arm.thread <= kMaxThread);
    Check(arm.mass >= kMinPartMass && arm.mass <= kMaxPartMass);
  }
  for (const TDesignShape& shape : design.shapes) {
    Check(shape.size >= kMinShapeSize && shape.size <= kMaxShapeSize);
    Check(shape.mass >= kMinPartMass && shape.mass <= kMaxPartMass);
  }
  const TDesignLayout layout = LayOutDesign(design);
  Check(layout.levels >= 1 && layout.levels <= kMaxDesignLevels);
  for (const TPlacedArm& arm : layout.arms) {
    Check(Finite(arm.origin) && Finite(arm.anchor) && arm.hangAt >= 0 && arm.hangAt <= 1);
  }
  for (const TPlacedShape& shape : layout.shapes) {
    Check(Finite(shape.centre));
  }
  const TMobileDesign again = ReadMobileDesign(WriteMobileDesign(design), "again.mobile");
  Check(again.arms.size() == design.arms.size() && again.shapes.size() == design.shapes.size());
  return 0;
}
