#pragma once

// Where the tests find what the build and the source tree hold. The paths are given to one
// source file only (test_paths.cpp), so that the other test files compile to the same objects
// in every checkout and come from the compiler cache.

#include <string>

namespace qm::testing {

// The physics library of this build, its folder and its file name.
std::string OdeLibraryPath();
std::string OdeFolder();
std::string OdeFileName();
// The data folder of the source tree (content/).
std::string ContentDir();
// The machine-wide settings file of the build tree, where the build keeps one.
std::string MachineSettingsFile();
// The frame's pictures on record.
std::string PictureReferenceDir();

}  // namespace qm::testing
