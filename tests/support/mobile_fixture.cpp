/*
 * Reads back from the physics library what a mobile has built there. Joint separations come from
 * the anchors the library reports, body and joint counts from a text search through the world's
 * exported description. The counts therefore depend on the wording of that export.
 */
#include "support/mobile_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "mobiles/mobile_thread.h"

namespace qm::testing {

using namespace physics;

TVector3f ToVector(const dReal* aValues) {
  return {aValues[0], aValues[1], aValues[2]};
}

float JointSeparation(TdJointID aJoint) {
  dVector3 a;
  dVector3 b;
  dJointGetBallAnchor(aJoint, a);
  dJointGetBallAnchor2(aJoint, b);
  return Length(ToVector(a) - ToVector(b));
}

float MaxJointSeparation(const mobiles::TMobile& aMobile) {
  float result = 0.0f;
  for (TdJointID joint : aMobile.Joints()) {
    // Only ball joints have the pair of anchors that JointSeparation asks for, so other types are
    // passed over.
    if (dJointGetType(joint) == dJointTypeBall) {
      result = std::max(result, JointSeparation(joint));
    }
  }
  for (int i = 0; i < aMobile.ObjectCount(); ++i) {
    if (auto* thread = dynamic_cast<mobiles::TMobileThread*>(aMobile.Objects(i))) {
      for (int k = 0; k < mobiles::TMobileThread::kJointCount; ++k) {
        result = std::max(result, JointSeparation(thread->Joint(k)));
      }
    }
  }
  return result;
}

namespace {

// Counts matching lines, not matches within a line, and returns -1 after a recorded failure if
// there is no file.
int CountInDescription(PdxWorld aWorld, const char* aMarker) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) {
    ADD_FAILURE() << "no temporary file";
    return -1;
  }
  dWorldExportDIF(aWorld, file, "");
  // The export leaves the position at the end, so reading must start over.
  std::rewind(file);
  int count = 0;
  char line[512];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    if (std::strstr(line, aMarker) != nullptr) {
      ++count;
    }
  }
  std::fclose(file);
  return count;
}

}  // namespace

int BodiesInWorld(PdxWorld aWorld) {
  return CountInDescription(aWorld, "= dynamics.body {");
}
int JointsInWorld(PdxWorld aWorld) {
  return CountInDescription(aWorld, "_joint {");
}

}  // namespace qm::testing
