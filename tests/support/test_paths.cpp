/*
 * Turns macros that the build must define into strings, one function for each; without those
 * definitions this source does not compile.
 */
#include "support/test_paths.h"

namespace qm::testing {

std::string OdeLibraryPath() {
  return QM_TEST_ODE_LIBRARY;
}

std::string OdeFolder() {
  return QM_TEST_ODE_FOLDER;
}

std::string OdeFileName() {
  return QM_TEST_ODE_FILE_NAME;
}

std::string ContentDir() {
  return QM_TEST_CONTENT_DIR;
}

std::string MachineSettingsFile() {
  return QM_TEST_MACHINE_SETTINGS;
}

std::string PictureReferenceDir() {
  return QM_PICTURE_REFERENCE_DIR;
}

}  // namespace qm::testing
