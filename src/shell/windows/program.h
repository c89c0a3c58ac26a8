#pragma once

#include <string>
#include <vector>

namespace qm::data {
class TdatMobile;
}

namespace qm::shell {

// The one data module of the run, made before the mode's form and freed after it.
extern data::TdatMobile* datMobile;

// The command line's parameters after the program's name.
const std::vector<std::string>& Parameters();

}  // namespace qm::shell
