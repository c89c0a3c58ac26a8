/*
 * Turns a library file into a bound and initialised object. One macro list yields both the name
 * table here and the class's enum, so an index means the same entry point in each. Load checks the
 * file, binds, initialises and tests the precision, and hands the object out only when all of that
 * succeeds.
 */
#include "physics/ode_library.h"

#include <utility>

#include "base/floating_point.h"
#include "platform/file_system.h"

namespace qm::physics {

namespace {

#define QM_ODE_NAME(RESULT, NAME, PARAMS, ARGS) #NAME,
constexpr const char* kEntryNames[] = {QM_ODE_ENTRY_POINTS(QM_ODE_NAME)};
#undef QM_ODE_NAME

std::string Quoted(const std::string& aText) {
  return "\"" + aText + "\"";
}

}  // namespace

EPhysicsLibraryError MissingLibraryError(const std::string& aFileName) {
  const std::string problem = platform::FileLookupProblem(aFileName);
  // An empty problem means the lookup itself worked, so the file is simply absent.
  if (!problem.empty()) {
    return EPhysicsLibraryError("The physics library " + Quoted(aFileName) +
                                " cannot be read: " + problem + ".");
  }
  return EPhysicsLibraryError("The physics library " + Quoted(aFileName) + " does not exist.");
}

TODELibrary::TODELibrary(std::string aFileName, std::unique_ptr<platform::TDynamicLibrary> aLibrary)
    : fFileName(std::move(aFileName)), fLibrary(std::move(aLibrary)) {
  static_assert(std::size(kEntryNames) == kEntryCount);
  for (int i = 0; i < kEntryCount; ++i) {
    // A missing symbol is stored as null and does not stop the load; Entry raises when it is
    // called.
    fEntries[i] = fLibrary->Symbol(kEntryNames[i]);
  }
}

TODELibrary::~TODELibrary() {
  // The address is tested because calling an unbound entry raises, and an exception leaving a
  // destructor ends the process.
  if (fInitialised && fEntries[static_cast<int>(EEntry::e_dCloseODE)] != nullptr) {
    dCloseODE();
  }
}

std::unique_ptr<TODELibrary> TODELibrary::Load(const std::string& aFileName) {
  SetFPUControlWord(kDefaultFPUControlWord);
  if (!platform::FileExists(aFileName)) {
    throw MissingLibraryError(aFileName);
  }
  std::unique_ptr<platform::TDynamicLibrary> library;
  try {
    library = platform::LoadDynamicLibrary(aFileName);
  } catch (const platform::EDynamicLibraryError& e) {
    throw EPhysicsLibraryError("The physics library " + Quoted(aFileName) +
                               " is there but could not be loaded (the file is damaged or "
                               "not made for this system): " +
                               e.Message());
  }
  // The constructor is private, which std::make_unique could not reach.
  std::unique_ptr<TODELibrary> result(new TODELibrary(aFileName, std::move(library)));
  if (result->dInitODE2(0) == 0) {
    throw EPhysicsLibraryError("The physics library " + Quoted(aFileName) +
                               " could not be initialised.");
  }
  // Set before the precision check, so that a build refused there is still closed when the throw
  // destroys result.
  result->fInitialised = true;
  if (result->dCheckConfiguration("ODE_single_precision") != 1) {
    throw EPhysicsLibraryError("The physics library " + Quoted(aFileName) +
                               " is not a single-precision build; Quillmar Mobiles needs ODE "
                               "built with single precision.");
  }
  return result;
}

// A name outside the macro list gives false, just like a listed one the library does not export.
bool TODELibrary::IsBound(const std::string& aEntryPointName) const {
  for (int i = 0; i < kEntryCount; ++i) {
    if (aEntryPointName == kEntryNames[i]) {
      return fEntries[i] != nullptr;
    }
  }
  return false;
}

void TODELibrary::RaiseUnbound(EEntry aEntry) const {
  throw EPhysicsLibraryError("The physics library " + Quoted(fFileName) + " has no entry point " +
                             Quoted(kEntryNames[static_cast<int>(aEntry)]) + ".");
}

}  // namespace qm::physics
