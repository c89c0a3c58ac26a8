/*
 * Finds the program's models, pictures, sky boxes, designs, display modes and physics library, and
 * works out the folders they lie in. The constructor runs DataModuleCreate, which fills the lists
 * step by step and, before a step that may fail, puts the advice for that failure into
 * fStartupProblem. Paths in the data folder start at DataDir, which asks ReadLocation anew on each
 * call, so any of them can raise when no location is found. The user's own entries are merged over
 * installed ones of the same name, and the sets of user entries later tell which folder a name
 * belongs to.
 */
#include "data/data_module.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "base/case_fold.h"
#include "base/random.h"
#include "base/strings.h"
#include "designs/design_writer.h"
#include "physics/ode.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "settings/settings_store.h"

namespace qm::data {

namespace {

using platform::TRegistryRoot;

constexpr const char* kDataPath = "DataPath";
constexpr const char* kODEPath = "ODEPath";
// The folder of the program's own in the user's folder of programs.
constexpr const char* kProductName = "Quillmar Mobiles";

// aFolder must already end with the delimiter, and the result ends with one too, so calls can be
// nested and a file name appended directly.
std::string Folder(const std::string& aFolder, const std::string& aPart) {
  return AppendFolder(aFolder, aPart, platform::PathDelimiter());
}

// A display-mode index the list does not hold, as the list itself reports it.
[[noreturn]] void RaiseIndexError(int aIndex) {
  throw std::out_of_range("List index out of bounds (" + std::to_string(aIndex) + ")");
}

// Adds the entries of aFolder of the user's to aList, each in the place of an installed one of
// the same name (whatever its case), and notes them in aUserEntries.
void AddUserEntries(const std::string& aFolder, std::uint32_t aAttributes,
                    std::vector<std::string>& aList, std::set<std::string>& aUserEntries) {
  std::vector<std::string> own;
  platform::FindFiles(aFolder + "*.*", aAttributes, own);
  for (const std::string& name : own) {
    // The installed entry is erased and the user's goes to the end, so positions shift: with
    // "A.jpg" and "B.jpg" installed, a user's "a.jpg" leaves "B.jpg", "a.jpg".
    std::erase_if(aList, [&](const std::string& aInstalled) { return SameText(aInstalled, name); });
    aList.push_back(name);
    aUserEntries.insert(name);
  }
}

}  // namespace

// Cuts at the last dot only: "sea.view.jpg" gives "sea.view", and a name without a dot stays
// whole. "sea.jpg" and "sea.png" both give "sea", so a display name does not identify a file; its
// position in the list does.
std::string BgImageDisplayName(const std::string& aFileName) {
  const size_t dot = aFileName.rfind('.');
  return dot == std::string::npos ? aFileName : aFileName.substr(0, dot);
}

// fRegistry is built from the registry in fEnvironment, not from the moved-from parameter, so
// fEnvironment must be declared before it in the class.
TdatMobile::TdatMobile(TdatMobileEnvironment aEnvironment)
    : fEnvironment(std::move(aEnvironment)), fRegistry(*fEnvironment.registry) {
  try {
    DataModuleCreate();
  } catch (const Exception& e) {
    // fStartupProblem still holds the advice of the step that raised, and the error's own message
    // goes in front of it. The object stays usable with the lists filled so far; fScreenModes may
    // then be null, which the screen methods check.
    fStartupProblem = e.Message() + "\n\n" + fStartupProblem;
    if (fEnvironment.showError) {
      fEnvironment.showError(e);
    }
  }
}

TdatMobile::~TdatMobile() {
  DataModuleDestroy();
}

void TdatMobile::DataModuleCreate() {
  // The advice that goes with an error of the steps that read "DataPath".
  fStartupProblem = Advice(kDataPath, "cannot find its data files", "them");

  fMobileModelNames.assign(std::begin(settings::kMobileModelNames),
                           std::end(settings::kMobileModelNames));
  fBgImagesFNames.clear();
  fBgImages.clear();
  platform::FindFiles(BgImagesDir() + "*.*", platform::faAnyFile, fBgImagesFNames);
  for (const std::string& fileName : fBgImagesFNames) {
    fBgImages.push_back(BgImageDisplayName(fileName));
  }
  fSkyBoxes.clear();
  platform::FindFiles(SkyBoxesDir() + "*.*", platform::faDirectory, fSkyBoxes);
  if (!fEnvironment.userDataDir.empty()) {
    AddUserEntries(UserBgImagesDir(), platform::faAnyFile, fBgImagesFNames, fUserBgImages);
    // The merge may have removed and moved file names, so the display names are built again to
    // keep fBgImages[i] the name of fBgImagesFNames[i].
    fBgImages.clear();
    for (const std::string& fileName : fBgImagesFNames) {
      fBgImages.push_back(BgImageDisplayName(fileName));
    }
    AddUserEntries(UserSkyBoxesDir(), platform::faDirectory, fSkyBoxes, fUserSkyBoxes);
  }

  FindMobileDesigns();

  fStartupProblem = "The display modes could not be read.";
  fScreenModes = std::make_unique<TScreenModeList>(
      *fEnvironment.display, sloIncludeOriginalMode | sloIncludeCompatibleOnly);
  fActScreenMode = 0;

  const std::string held = "\"" + fEnvironment.physicsLibraryFileName + "\"";
  fStartupProblem = Advice(kODEPath, "cannot find its physics library", held);
  // Stands outside the inner try on purpose: a location that cannot be read ends the creation
  // through the constructor's handler, which also calls showError, while a library that fails to
  // load does not.
  const std::string library = PhysicsLibraryFileName();
  try {
    physics::LoadODELibrary(library);
    // An empty text means that there is no problem to report; without this the advice set above
    // would remain after a successful load.
    fStartupProblem.clear();
  } catch (const Exception& e) {
    // Not an error of the creation: the program tells the user before it shows anything. A
    // library that is there but does not work, or that the system may not look at, is not one
    // that cannot be found.
    if (platform::FileExists(library) || !platform::FileLookupProblem(library).empty()) {
      fStartupProblem =
          Advice(kODEPath, "cannot use its physics library", "a working copy of " + held);
    }
    fStartupProblem = e.Message() + "\n\n" + fStartupProblem;
  }

  const std::optional<std::uint64_t> counter = platform::PerformanceCounter();
  // The cast keeps the low 32 bits of the counter, the part that changes fastest, so that two
  // starts differ: 0x100000005 gives the seed 5.
  RandomGenerator().SetSeed(counter ? static_cast<std::uint32_t>(*counter) : platform::TickCount());
}

void TdatMobile::DataModuleDestroy() {
  fMobileModelNames.clear();
  fMobileDesignNames.clear();
  fMobileDesignFiles.clear();
  fBgImagesFNames.clear();
  fBgImages.clear();
  fSkyBoxes.clear();
  fUserBgImages.clear();
  fUserSkyBoxes.clear();
  fScreenModes.reset();
}

// aProblem follows the program's name and aHeld follows "the folder that holds", so both must be
// fragments that complete those sentences, without a full stop.
std::string TdatMobile::Advice(const char* aValue, const std::string& aProblem,
                               const std::string& aHeld) const {
  return "Quillmar Mobiles " + aProblem + ". Set the value \"" + aValue + "\" of the key \"" +
         platform::RootName(TRegistryRoot::rkLocalMachine) + "\\" + settings::kSettingsKey +
         "\" in " + fEnvironment.machineSettingsPlace + " to the folder that holds " + aHeld +
         ", or install Quillmar Mobiles again.";
}

std::string TdatMobile::DataFilesAdvice() const {
  return Advice(kDataPath, "cannot read its data files", "them");
}

// A value found in the machine key wins and is not tested with aHolds. Otherwise the first install
// folder that aHolds accepts is returned, so the order of the folders matters. The result may lack
// its trailing delimiter, which callers add.
std::string TdatMobile::ReadLocation(const char* aName,
                                     const std::function<bool(const std::string&)>& aHolds) const {
  platform::TRegistryValue value;
  if (fEnvironment.registry->QueryValue(TRegistryRoot::rkLocalMachine, settings::kSettingsKey,
                                        aName, value) != platform::TRegistryStore::TQuery::qFound) {
    // A list given in the environment replaces the system's folders even when it is empty; then
    // none is tried.
    const std::vector<std::string> folders = fEnvironment.installFolders
                                                 ? *fEnvironment.installFolders
                                                 : platform::OwnInstallFolders(kProductName);
    for (const std::string& folder : folders) {
      if (aHolds(folder)) {
        return folder;
      }
    }
  }
  // The machine key's value, which also raises what is wrong with it or its absence.
  return fRegistry.ReadString(TRegistryRoot::rkLocalMachine, settings::kSettingsKey, aName);
}

std::string TdatMobile::DataDir() const {
  const auto holdsData = [](const std::string& aFolder) {
    std::vector<std::string> mobiles;
    // The pattern has no wildcard, so the search serves as a test of whether the folder has an
    // entry "Mobiles".
    platform::FindFiles(IncludeTrailingDelimiter(aFolder, platform::PathDelimiter()) + "Mobiles",
                        platform::faDirectory, mobiles);
    return !mobiles.empty();
  };
  return IncludeTrailingDelimiter(ReadLocation(kDataPath, holdsData), platform::PathDelimiter());
}

std::string TdatMobile::DocsDir() const {
  return Folder(DataDir(), "Documents");
}

std::string TdatMobile::EnvironmentDir() const {
  return Folder(DataDir(), "Environment");
}

std::string TdatMobile::SkyBoxesDir() const {
  return Folder(EnvironmentDir(), "SkyBoxes");
}

std::string TdatMobile::BgImagesDir() const {
  return Folder(EnvironmentDir(), "BgImages");
}

// Without a user folder the result is empty, since extending an empty path would give a relative
// one, "Environment" in the current folder. userDataDir must end with the delimiter.
std::string TdatMobile::UserSkyBoxesDir() const {
  return fEnvironment.userDataDir.empty()
             ? ""
             : Folder(Folder(fEnvironment.userDataDir, "Environment"), "SkyBoxes");
}

std::string TdatMobile::UserBgImagesDir() const {
  return fEnvironment.userDataDir.empty()
             ? ""
             : Folder(Folder(fEnvironment.userDataDir, "Environment"), "BgImages");
}

// The set is searched by exact spelling, so aFileName must be given as the list holds it; a name
// not in the set is taken for an installed one.
std::string TdatMobile::BgImagesDirOf(const std::string& aFileName) const {
  return fUserBgImages.count(aFileName) > 0 ? UserBgImagesDir() : BgImagesDir();
}

std::string TdatMobile::SkyBoxesDirOf(const std::string& aName) const {
  return fUserSkyBoxes.count(aName) > 0 ? UserSkyBoxesDir() : SkyBoxesDir();
}

std::string TdatMobile::MobilesDir() const {
  return Folder(DataDir(), "Mobiles");
}

std::string TdatMobile::MobileDesignsDir() const {
  return Folder(MobilesDir(), "Designs");
}

// Builds the new list aside and replaces the two member lists only at the end, so an error while
// searching leaves the old ones whole. The name at an index belongs to the file at the same index.
void TdatMobile::FindMobileDesigns() {
  constexpr std::string_view kExtension = ".mobile";
  // Name and file; the user's folder second, so that its design takes the place of the data
  // folder's one of the same name.
  std::vector<std::pair<std::string, std::string>> designs;
  for (const std::string& folder : {MobileDesignsDir(), fEnvironment.userDesignsDir}) {
    if (folder.empty()) {
      continue;
    }
    std::vector<std::string> files;
    platform::FindFiles(folder + "*.mobile", platform::faAnyFile & ~platform::faDirectory, files);
    for (const std::string& file : files) {
      // The mask's "*" also matches "x.mobilex" on some systems; the name must end so.
      if (file.size() <= kExtension.size() ||
          !SameText(file.substr(file.size() - kExtension.size()), std::string(kExtension))) {
        // This also drops a file called just ".mobile", whose 7 characters would leave an empty
        // name. "Sun.mobile" has 10, so its first 3 become the name "Sun".
        continue;
      }
      const std::string name = file.substr(0, file.size() - kExtension.size());
      std::erase_if(designs, [&](const auto& aDesign) { return SameText(aDesign.first, name); });
      designs.emplace_back(name, folder + file);
    }
  }
  // Sorting folds case for all of Unicode while the replacement above folds ASCII letters only, so
  // "Étoile" and "étoile" can both be present and compare equal; the stable sort then keeps the
  // data folder's first.
  std::stable_sort(designs.begin(), designs.end(), [](const auto& a, const auto& b) {
    return CompareFoldedText(a.first, b.first) < 0;
  });
  fMobileDesignNames.clear();
  fMobileDesignFiles.clear();
  for (const auto& [name, file] : designs) {
    fMobileDesignNames.push_back(name);
    fMobileDesignFiles.push_back(file);
  }
}

// At most one name can match, because FindMobileDesigns removes equal ones by the same comparison.
// An empty result means the name is unknown, which KeepMobileDesign takes as free.
std::string TdatMobile::MobileDesignFileName(const std::string& aName) const {
  for (size_t i = 0; i < fMobileDesignNames.size(); ++i) {
    if (SameText(fMobileDesignNames[i], aName)) {
      return fMobileDesignFiles[i];
    }
  }
  return "";
}

std::string TdatMobile::KeepMobileDesign(const designs::TMobileDesign& aDesign) {
  const std::string& folder = fEnvironment.userDesignsDir;
  if (folder.empty()) {
    throw Exception("EInOutError",
                    "The mobile cannot be kept: there is no folder for the user's own designs.");
  }
  const std::string base = aDesign.name.empty() ? std::string("Design") : aDesign.name;
  // A name must be free both in the list, which covers the data folder's designs that a new file
  // would otherwise displace, and on disk, where a file may have appeared since the last search.
  // With "Sun" and "Sun (2)" taken, i goes from 2 to 3 and "Sun (3)" is used.
  std::string name = base;
  for (int i = 2;
       !MobileDesignFileName(name).empty() || platform::FileExists(folder + name + ".mobile");
       ++i) {
    name = base + " (" + std::to_string(i) + ")";
  }
  const std::string file = folder + name + ".mobile";
  designs::TMobileDesign kept = aDesign;
  // The list takes its names from the files, so the name inside the design has to follow the one
  // chosen here. The caller's design keeps its old name; the returned one is what finds the file.
  kept.name = name;
  kept.warning.clear();
  std::string error;
  // The file is written only if the folder could be made, so error holds the reason of the step
  // that failed.
  if (!platform::CreateFolders(folder, error) ||
      !platform::WriteNewFile(file, designs::WriteMobileDesign(kept), error)) {
    throw Exception("EInOutError", "The mobile cannot be kept as \"" + file + "\": " + error + ".");
  }
  // Without a new search MobileDesignFileName would not know the name returned here.
  FindMobileDesigns();
  return name;
}

std::string TdatMobile::PhysicsLibraryFileName() const {
  const auto holdsLibrary = [this](const std::string& aFolder) {
    return platform::FileExists(IncludeTrailingDelimiter(aFolder, platform::PathDelimiter()) +
                                fEnvironment.physicsLibraryFileName);
  };
  return IncludeTrailingDelimiter(ReadLocation(kODEPath, holdsLibrary), platform::PathDelimiter()) +
         fEnvironment.physicsLibraryFileName;
}

const std::vector<std::string>& TdatMobile::ScreenModesNames() const {
  // A static empty list, so that the returned reference stays valid when there is no mode list.
  static const std::vector<std::string> kNone;
  return fScreenModes ? fScreenModes->ModeNames() : kNone;
}

void TdatMobile::SwitchScreenMode() {
  if (fScreenModes == nullptr) {
    // Without a list the display was never switched, so it is in its original mode already.
    if (fActScreenMode != -1) {
      RaiseIndexError(fActScreenMode);
    }
    return;
  }
  fScreenModes->ChangeScreenMode(fActScreenMode);
}

// Without a mode list this raises even for -1, which SwitchScreenMode accepts: there is no entry
// to take a size from.
int TdatMobile::ScreenWidth() const {
  if (fScreenModes == nullptr) {
    RaiseIndexError(fActScreenMode);
  }
  return static_cast<int>(fScreenModes->GetModes(fActScreenMode).PelsWidth);
}

int TdatMobile::ScreenHeight() const {
  if (fScreenModes == nullptr) {
    RaiseIndexError(fActScreenMode);
  }
  return static_cast<int>(fScreenModes->GetModes(fActScreenMode).PelsHeight);
}

std::string TdatMobile::GetHelpFileName() const {
  // The French name is written as UTF-8 bytes, and its literal is split because a hex escape takes
  // in every hex digit after it, and the "a" of "ais" is one.
  static const struct {
    const char* language;
    const char* document;
  } kDocuments[] = {
      {"Dansk", "Help_da.pdf"},
      {"Deutsch", "Help_de.pdf"},
      {"English", "Help_en.pdf"},
      {"Fran\xC3\xA7"
       "ais",
       "Help_fr.pdf"},
      {"Italiano", "Help_it.pdf"},
  };
  for (const auto& entry : kDocuments) {
    // The comparison is exact, case included. DocsDir is called only on a match, so an unlisted
    // language gives an empty name without looking for the data folder.
    if (fLanguage == entry.language) {
      return DocsDir() + entry.document;
    }
  }
  return "";
}

// Only puts the path together, as in Mobiles, aMobileName, Models, aMeshName; whether the file
// exists is not checked, and aMeshName must bring its extension.
std::string TdatMobile::GetMobileMeshFileName(const std::string& aMobileName,
                                              const std::string& aMeshName) const {
  return Folder(Folder(MobilesDir(), aMobileName), "Models") + aMeshName;
}

}  // namespace qm::data
