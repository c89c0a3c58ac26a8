#pragma once

#include <functional>
#include <string>

namespace qm::data {
class TdatMobile;
}
namespace qm::scene {
class TfraMobile;
}

namespace qm::shell {

// Gives the frame's skybox and background image the spelling of the installed ones whose names
// differ only in case ("dusk" is "Dusk"; a picture may be named without ".jpg"), so that the
// frame loads them. When aWarn is set, tells it of the one the frame's background shows when it
// is not installed (with the names of those that are) or a picture of it cannot be read.
void MatchBackground(data::TdatMobile& aDataModule, scene::TfraMobile& aFrame,
                     const std::function<void(const std::string&)>& aWarn);

}  // namespace qm::shell
