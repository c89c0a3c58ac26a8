#pragma once

#include <string>

#include "designs/mobile_design.h"

namespace qm::designs {

// The largest design file read, in bytes.
inline constexpr size_t kMaxDesignFileSize = 64 * 1024;

// Reads a design from the text of a .mobile file (TOML). aFileName only names the file in
// messages. A text that does not parse, an unknown key, shape, kind or material, a size, mass
// or length outside the limits of mobile_design.h, a name used twice, an end that names
// nothing, an arm or shape hung twice or nowhere (which includes a cycle), and a tree larger
// than the limits raise EDesignError with "FILE:LINE: what". A design whose parts can meet as
// the arms turn is read, with the first such pair in its warning.
TMobileDesign ReadMobileDesign(const std::string& aText, const std::string& aFileName);

// Reads the file (at most kMaxDesignFileSize bytes); the design's name is the file's name
// without ".mobile" unless the file gives one.
TMobileDesign LoadMobileDesign(const std::string& aFileName);

}  // namespace qm::designs
