#pragma once

#include <string>

namespace qm::data {
class TdatMobile;
}
namespace qm::scene {
class TfraMobile;
}

namespace qm::shell {

// What the user is told when the frame cannot show the chosen design: the frame's reason, and
// where no design of the name is found (or none is named), the folders looked in and the
// designs there are. "" when the frame shows what was chosen.
std::string DesignProblemText(const data::TdatMobile& aDataModule, const scene::TfraMobile& aFrame);

}  // namespace qm::shell
