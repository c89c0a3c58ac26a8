#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/exception.h"
#include "data/material_libraries.h"
#include "data/screen_mode_list.h"
#include "designs/mobile_design.h"
#include "registry/registry.h"
#include "scene/scene_data.h"
#include "settings/settings_table.h"

namespace qm::scene {
class TfraMobile;
}

namespace qm::data {

// Where the saver shows the mobile: on the primary monitor only (the others stay plain) or on
// every monitor of the desktop.
enum TMonitorMode { mdPrimaryMonitor = 0, mdEveryMonitor = 1 };

// What the data module needs from the program that makes it.
struct TdatMobileEnvironment {
  platform::TRegistryStore* registry = nullptr;
  platform::TDisplaySettings* display = nullptr;
  // The physics library's file name within the folder that "ODEPath" names.
  std::string physicsLibraryFileName = "ode-Single.dll";
  // Where the machine-wide settings are kept, for the messages ("the registry", a file).
  std::string machineSettingsPlace = "the registry";
  // The application's error display; it is handed an error that ends the creation.
  std::function<void(const Exception&)> showError;
  // Told of a stored setting that is not used (a value out of its range), once per setting in
  // the module's life; when empty, nothing is told (the Windows saver shows no box for it).
  std::function<void(const std::string&)> warn;
  // Whether edges are smooth where nothing is stored: asked by every LoadSettings (the answer
  // may take a look at the OpenGL driver, so the program keeps it); when empty, the frame's
  // own value stands.
  std::function<bool()> smoothEdgesByDefault;
  // The user's own data folder, with its trailing delimiter, whose Environment/SkyBoxes and
  // Environment/BgImages join the installed ones (the user's winning on a name, whatever its
  // case); empty for none.
  std::string userDataDir;
  // The user's own designs folder, with its trailing delimiter, whose NAME.mobile files join
  // the data folder's Mobiles/Designs in the list of mobiles (the user's winning on a name,
  // whatever its case) and where Keep writes; empty for none.
  std::string userDesignsDir;
  // Where the data files and the physics library are looked for when the machine-wide key
  // has no "DataPath" or no "ODEPath" (a copied or per-user installation): the first of these
  // folders, each with its trailing delimiter, that holds a "Mobiles" folder or the physics
  // library. When not given, the program's own ones (platform::OwnInstallFolders).
  std::optional<std::vector<std::string>> installFolders;
  // The language of the system's interface (a Windows language identifier, 0 for none), whose
  // language, where the options speak it, is the "Language" where neither the user's key nor
  // the machine's has one. When not given, the system's (platform::UserInterfaceLanguage).
  std::optional<std::uint16_t> displayLanguage;
};

// The options' name of the language of a Windows language identifier ("Deutsch" for 0x0407
// and 0x0807), by its primary language; empty for one the options do not speak.
std::string LanguageOfLanguageId(std::uint16_t aLanguageId);

// The one data module: knows where the data files lie and how their names are formed, holds
// the catalogues the options offer (models, background images, skyboxes, display modes) and
// the five material libraries, and loads the physics library when it is made.
class TdatMobile final : public scene::TSceneData {
 public:
  // Runs the creation steps (DataModuleCreate). An error on the way ends them and goes to the
  // environment's error display; the module stays usable with what was made up to then.
  explicit TdatMobile(TdatMobileEnvironment aEnvironment);
  // Frees the catalogues (DataModuleDestroy); the display goes back to its original mode.
  ~TdatMobile() override;
  TdatMobile(const TdatMobile&) = delete;
  TdatMobile& operator=(const TdatMobile&) = delete;

  // The folders, each ending with the system's delimiter, formed anew from "DataPath" at
  // every call. Raise ERegistryError when "DataPath" cannot be read.
  std::string DataDir() const;
  std::string DocsDir() const;
  std::string EnvironmentDir() const;
  std::string SkyBoxesDir() const override;
  std::string BgImagesDir() const override;
  std::string BgImagesDirOf(const std::string& aFileName) const override;
  std::string SkyBoxesDirOf(const std::string& aName) const override;
  // The user's folders of skyboxes and background images; "" without a user data folder.
  std::string UserSkyBoxesDir() const;
  std::string UserBgImagesDir() const;
  std::string MobilesDir() const;
  // The data folder's designs (Mobiles/Designs), and the user's designs folder ("" for none).
  std::string MobileDesignsDir() const;
  std::string UserDesignsDir() const { return fEnvironment.userDesignsDir; }
  // The physics library's full name, from "ODEPath".
  std::string PhysicsLibraryFileName() const;

  // The catalogues, built once at creation. Entry i of BgImages is the display name of entry i
  // of BgImageFileNames.
  const std::vector<std::string>& MobileModelNames() const { return fMobileModelNames; }
  // The designs of both designs folders by name (the file name without ".mobile"), sorted
  // without regard to case; a user's design hides the data folder's one of the same name. Made
  // at creation and again by FindMobileDesigns.
  const std::vector<std::string>& MobileDesignNames() const { return fMobileDesignNames; }
  void FindMobileDesigns();
  std::string MobileDesignFileName(const std::string& aName) const override;
  // Writes aDesign into the user's designs folder (made where it is missing) as a file of a
  // name no design has yet ("Generated 20270103", "Generated 20270103 (2)" ...), adds it to the
  // list and returns its name. Raises Exception with a message that names the file and says
  // what went wrong when there is no user folder or the file cannot be written.
  std::string KeepMobileDesign(const designs::TMobileDesign& aDesign);
  const std::vector<std::string>& BgImages() const { return fBgImages; }
  const std::vector<std::string>& BgImageFileNames() const { return fBgImagesFNames; }
  const std::vector<std::string>& SkyBoxes() const { return fSkyBoxes; }
  // The names of the display-mode list; empty when the list could not be made.
  const std::vector<std::string>& ScreenModesNames() const;
  // The display-mode list; nullptr when the creation ended before it was made.
  TScreenModeList* ScreenModes() const { return fScreenModes.get(); }

  // The module's own settings.
  const std::string& Language() const { return fLanguage; }
  void SetLanguage(const std::string& aLanguage) { fLanguage = aLanguage; }
  std::int32_t ActScreenMode() const { return fActScreenMode; }
  void SetActScreenMode(std::int32_t aIndex) { fActScreenMode = aIndex; }
  bool DoModeChange() const { return fDoModeChange; }
  void SetDoModeChange(bool aDoModeChange) { fDoModeChange = aDoModeChange; }
  // Where the saver shows the mobile: a TMonitorMode.
  std::int32_t MonitorMode() const { return fMonitorMode; }
  void SetMonitorMode(std::int32_t aMode) { fMonitorMode = aMode; }

  // Reads the stored settings under the user's key and applies them, in the settings table's
  // order: the module's own, then the frame's properties, each with the property's current
  // value as its default (smooth edges first set as the environment says they are by default). In
  // the preview the background shows the plain colour 0x996600 and the stored background is not
  // read. Reading never fails: a setting that the frame cannot take (a model whose files cannot be
  // read) goes to the frame's OnError and the others are still applied.
  void LoadSettings(scene::TfraMobile& aMobileFrame, bool isPreviewMode);
  // Writes every setting of the module and of the frame under the user's key, in the table's
  // order, except one whose default the machine chooses (the row's defaultNote) while nothing
  // was stored for it when the settings were loaded and it still has the value it was loaded
  // with, unless NoteChosenSetting named it. A write that fails raises ERegistryError; the
  // values written before it stay.
  void SaveSettings(scene::TfraMobile& aMobileFrame);
  // Tells the module that the user chose the setting's present value, so that SaveSettings
  // writes it even where it is the machine's default.
  void NoteChosenSetting(const settings::TSettingRow& aRow);

  // Switches the display to the entry ActScreenMode of the display-mode list, or back to the
  // original mode for -1. An index outside the list raises std::out_of_range; a refused mode
  // raises EOSError.
  void SwitchScreenMode();
  // The size in pixels of the entry ActScreenMode; std::out_of_range for an index outside the
  // list, -1 included.
  int ScreenWidth() const;
  int ScreenHeight() const;

  // The help document for Language ("English" and so on, compared exactly), or "".
  std::string GetHelpFileName() const;
  std::string GetMobileMeshFileName(const std::string& aMobileName,
                                    const std::string& aMeshName) const override;

  const scenegraph::TGLMaterialLibrary& glMaterialsCalvane() const override {
    return fLibraries.glMaterialsCalvane;
  }
  const scenegraph::TGLMaterialLibrary& glMaterialsPellar() const override {
    return fLibraries.glMaterialsPellar;
  }
  const scenegraph::TGLMaterialLibrary& glMaterialsStellor() const override {
    return fLibraries.glMaterialsStellor;
  }
  const scenegraph::TGLMaterialLibrary& glMaterialsOndrel() const override {
    return fLibraries.glMaterialsOndrel;
  }
  scenegraph::TGLMaterialLibrary& glMaterialsSkyBox() override {
    return fLibraries.glMaterialsSkyBox;
  }

  const registry::TRegistry& Registry() const { return fRegistry; }

  // Empty when the creation ran to its end and the physics library is loaded. Otherwise a
  // message for the user that says what went wrong and what to set up: nothing can be shown
  // without the data files and the physics library.
  const std::string& StartupProblem() const { return fStartupProblem; }

  // What to tell the user after a data file could not be read (a missing data folder, a file
  // that is gone or damaged): the machine-wide value to set, and where it lives.
  std::string DataFilesAdvice() const;

 private:
  void DataModuleCreate();
  void DataModuleDestroy();
  // "Quillmar Mobiles <aProblem>. Set the value <aValue> ... to the folder that holds <aHeld>,
  // or install Quillmar Mobiles again."
  std::string Advice(const char* aValue, const std::string& aProblem,
                     const std::string& aHeld) const;
  // The folder that the machine-wide value aName names; where the key has no such value, the
  // first install folder for which aHolds is true. Raises the read's ERegistryError when
  // neither gives one.
  std::string ReadLocation(const char* aName,
                           const std::function<bool(const std::string&)>& aHolds) const;

  TdatMobileEnvironment fEnvironment;
  // The stored settings told of as unused already.
  std::set<std::string> fWarnedSettings;
  // The settings whose default the machine chose that were not stored at the last load, with
  // the value they were loaded with; and those the user chose (NoteChosenSetting).
  std::map<std::string, settings::TSettingValue> fMachineDefaults;
  std::set<std::string> fChosenSettings;
  registry::TRegistry fRegistry;
  TMaterialLibraries fLibraries;

  std::vector<std::string> fMobileModelNames;
  std::vector<std::string> fMobileDesignNames;
  // The file of each entry of fMobileDesignNames, in the same order.
  std::vector<std::string> fMobileDesignFiles;
  std::vector<std::string> fBgImagesFNames;
  std::vector<std::string> fBgImages;
  std::vector<std::string> fSkyBoxes;
  // The entries of the catalogues that lie in the user's data folder.
  std::set<std::string> fUserBgImages;
  std::set<std::string> fUserSkyBoxes;
  std::unique_ptr<TScreenModeList> fScreenModes;
  std::int32_t fActScreenMode = 0;
  bool fDoModeChange = false;
  std::int32_t fMonitorMode = 0;
  std::string fLanguage;

  std::string fStartupProblem;
};

// A background image's display name: its file name without the extension (everything from
// the last "." on); a name without "." stays whole.
std::string BgImageDisplayName(const std::string& aFileName);

}  // namespace qm::data
