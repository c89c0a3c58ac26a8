#include "physics/ode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "base/floating_point.h"
#include "support/test_paths.h"

namespace qm::physics {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs aAction and returns the message of the EPhysicsLibraryError it raises.
template <typename F>
std::string ErrorOf(F aAction) {
  try {
    aAction();
  } catch (const EPhysicsLibraryError& e) {
    EXPECT_EQ(e.ClassName(), "EPhysicsLibraryError");
    return e.Message();
  }
  ADD_FAILURE() << "no EPhysicsLibraryError was raised";
  return {};
}

// Loading puts the control word the physics expects in place. Asked of a library of the
// case's own: the process-wide one is loaded once, by whichever case comes first.
TEST(ODELibrary, LoadingReplacesTheFPUControlWord) {
  SetFPUControlWord(0x0C7F);  // round toward zero, a state loading must replace
  auto library = TODELibrary::Load(qm::testing::OdeLibraryPath());
  // Bit 6 of the x87 control word is reserved and reads as 1.
  EXPECT_EQ(GetFPUControlWord() & ~0x40, kDefaultFPUControlWord);
}

TEST(ODELibrary, DropsABodyUnderGravityAsTheIntegratorSays) {
  LoadODELibrary(qm::testing::OdeLibraryPath());
  ASSERT_TRUE(IsODELibraryLoaded());

  PdxWorld world = dWorldCreate();
  dWorldSetGravity(world, 0.0f, -9.81f, 0.0f);
  PdxBody body = dBodyCreate(world);
  dMass mass;
  dMassSetSphereTotal(&mass, 0.5f, 0.1f);
  dBodySetMass(body, &mass);
  dBodySetPosition(body, 1.0f, 2.0f, 3.0f);

  constexpr int kSteps = 100;
  constexpr float kStep = 0.01f;
  for (int i = 0; i < kSteps; ++i) {
    dWorldStep(world, kStep);
  }
  // Semi-implicit Euler: v_n = -g n h, y_n = y_0 - g h^2 n (n + 1) / 2.
  const double expectedDrop = 9.81 * kStep * kStep * kSteps * (kSteps + 1) / 2.0;
  const dReal* position = dBodyGetPosition(body);
  const dReal* velocity = dBodyGetLinearVel(body);
  EXPECT_NEAR(position[0], 1.0f, 1e-6);
  EXPECT_NEAR(position[1], 2.0 - expectedDrop, 1e-3);
  EXPECT_NEAR(position[2], 3.0f, 1e-6);
  EXPECT_NEAR(velocity[1], -9.81, 1e-3);
  // ... which is within one step of free fall: y = -g t^2 / 2 after one second.
  EXPECT_NEAR(position[1], 2.0 - 9.81 / 2.0, 9.81 * kStep);

  dMass read;
  dBodyGetMass(body, &read);
  EXPECT_FLOAT_EQ(read.mass, 0.5f);
  dWorldDestroy(world);
}

TEST(ODELibrary, LoadingTheSameFileAgainKeepsItAndAnotherFileIsRefused) {
  LoadODELibrary(qm::testing::OdeLibraryPath());
  EXPECT_EQ(ODE().FileName(), qm::testing::OdeLibraryPath());
  EXPECT_THAT(ErrorOf([] { LoadODELibrary(QM_TEST_PARTIAL_LIBRARY); }),
              HasSubstr("already loaded from \"" + qm::testing::OdeLibraryPath() + "\""));
}

TEST(ODELibrary, AnotherFileWhileOneIsLoadedIsRefusedByWhatIsWrongWithIt) {
  LoadODELibrary(qm::testing::OdeLibraryPath());
  // A file that is not there is named as missing, not as a second library.
  EXPECT_EQ(ErrorOf([] { LoadODELibrary(QM_TEST_MISSING_LIBRARY); }),
            "The physics library \"" QM_TEST_MISSING_LIBRARY "\" does not exist.");
  EXPECT_EQ(
      ErrorOf([] { LoadODELibrary(QM_TEST_PARTIAL_LIBRARY); }),
      "The physics library is already loaded from \"" + qm::testing::OdeLibraryPath() + "\".");
  // Neither refusal unloads or replaces the library in use.
  ASSERT_TRUE(IsODELibraryLoaded());
  EXPECT_EQ(ODE().FileName(), qm::testing::OdeLibraryPath());
  PdxWorld world = dWorldCreate();
  EXPECT_NE(world, nullptr);
  dWorldDestroy(world);
}

TEST(ODELibraryDeathTest, ACallBeforeLoadingRaisesInsteadOfCallingNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In a process of its own, where no test has loaded the library yet.
  EXPECT_EXIT(
      {
        if (IsODELibraryLoaded()) {
          std::exit(2);
        }
        try {
          dWorldCreate();
        } catch (const EPhysicsLibraryError& e) {
          std::fprintf(stderr, "%s\n", e.Report().c_str());
          std::exit(IsODELibraryLoaded() ? 3 : 0);
        }
        std::exit(1);
      },
      ::testing::ExitedWithCode(0), "EPhysicsLibraryError : The physics library is not loaded\\.");
}

TEST(ODELibrary, ALibraryThatCannotBeInitialisedIsRefused) {
  EXPECT_EQ(ErrorOf([] { TODELibrary::Load(QM_TEST_FAILING_INIT_LIBRARY); }),
            "The physics library \"" QM_TEST_FAILING_INIT_LIBRARY "\" could not be initialised.");
}

TEST(ODELibrary, BindsEveryEntryPointOfTheRealLibrary) {
  auto library = TODELibrary::Load(qm::testing::OdeLibraryPath());
  for (const char* name : {"dWorldCreate", "dWorldStep", "dBodyGetRelPointVel", "dMassRotate",
                           "dRFromEulerAngles", "dJointGetBallAnchor2", "dCheckConfiguration"}) {
    EXPECT_TRUE(library->IsBound(name)) << name;
  }
}

TEST(ODELibrary, AMissingFileIsNamedInTheMessage) {
  EXPECT_EQ(ErrorOf([] { TODELibrary::Load(QM_TEST_MISSING_LIBRARY); }),
            "The physics library \"" QM_TEST_MISSING_LIBRARY "\" does not exist.");
}

#ifndef _WIN32
// A library in a folder that may not be read is not called missing, as one in a folder that is
// not there is: the system's reason is told. The folder is its owner's only, and the load runs
// as another user (or, for a user who is not root, in a folder that even its owner may not read).
TEST(ODELibraryDeathTest, ALibraryInAFolderThatCannotBeReadIsNotCalledMissing) {
  GTEST_FLAG_SET(death_test_style, "fast");
  char pattern[] = "/tmp/quillmar-ode-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const std::string file = folder + "/libode.so";
  std::ofstream(file) << "no library, but never read";
  ASSERT_EQ(chmod(folder.c_str(), geteuid() == 0 ? 0700 : 0), 0);
  const auto load = [](const std::string& aFile) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
      std::exit(2);
    }
    try {
      TODELibrary::Load(aFile);
    } catch (const EPhysicsLibraryError& e) {
      std::fprintf(stderr, "[%s]\n", e.Message().c_str());
      std::exit(0);
    }
    std::exit(1);
  };
  EXPECT_EXIT(load(file), ::testing::ExitedWithCode(0),
              "\\[The physics library \"" + folder +
                  "/libode\\.so\" cannot be read: Permission denied\\.\\]");
  EXPECT_EXIT(load(folder + "-gone/libode.so"), ::testing::ExitedWithCode(0),
              "\\[The physics library \"" + folder + "-gone/libode\\.so\" does not exist\\.\\]");
  chmod(folder.c_str(), 0700);
  std::filesystem::remove_all(folder);
}
#endif

TEST(ODELibrary, AFileThatIsNoLibraryIsRefusedWithTheSystemsReason) {
  // A source file is a file, but not a library.
  const std::string message = ErrorOf([] { TODELibrary::Load(QM_TEST_NOT_A_LIBRARY); });
  const std::string told = "The physics library \"" QM_TEST_NOT_A_LIBRARY
                           "\" is there but could not be loaded (the file is damaged or not made "
                           "for this system): ";
  EXPECT_THAT(message, HasSubstr(told));
  // The system's reason follows, with nothing of it left unfilled.
  EXPECT_GT(message.size(), told.size() + 10);
  EXPECT_THAT(message, Not(HasSubstr("%1")));
}

TEST(ODELibrary, AnEntryPointTheLibraryLacksStaysUnboundAndACallNamesIt) {
  auto library = TODELibrary::Load(QM_TEST_PARTIAL_LIBRARY);
  EXPECT_TRUE(library->IsBound("dWorldCreate"));
  EXPECT_FALSE(library->IsBound("dWorldStep"));
  EXPECT_NE(library->dWorldCreate(), nullptr);
  EXPECT_EQ(ErrorOf([&] { library->dWorldStep(library->dWorldCreate(), 0.01f); }),
            "The physics library \"" QM_TEST_PARTIAL_LIBRARY
            "\" has no entry point \"dWorldStep\".");
}

#ifdef QM_TEST_DOUBLE_LIBRARY
TEST(ODELibrary, ADoublePrecisionBuildIsRefused) {
  EXPECT_EQ(ErrorOf([] { TODELibrary::Load(QM_TEST_DOUBLE_LIBRARY); }),
            "The physics library \"" QM_TEST_DOUBLE_LIBRARY
            "\" is not a single-precision build; Quillmar Mobiles needs ODE built with single "
            "precision.");
}
#endif

}  // namespace
}  // namespace qm::physics
