#pragma once

#include <string>

#include "designs/mobile_design.h"

namespace qm::designs {

// The design as a .mobile file that ReadMobileDesign reads back to the same design: every
// value given, masses as masses, numbers in their shortest exact form.
std::string WriteMobileDesign(const TMobileDesign& aDesign);

}  // namespace qm::designs
