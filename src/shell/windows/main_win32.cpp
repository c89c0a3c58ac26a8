// The Windows module: the screensaver host starts it with a mode letter, and it shows the
// saver, the preview in the host's window or the options, or asks the system to change the
// screensaver password.

#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/exception.h"
#include "base/strings.h"
#include "data/data_module.h"
#include "options/options_form.h"
#include "platform/file_system.h"
#include "platform/win32/display_settings.h"
#include "platform/win32/registry_store.h"
#include "platform/win32/wgl_window.h"
#include "platform/win32/wide_string.h"
#include "render/edge_smoothing.h"
#include "shell/windows/frame_window.h"
#include "shell/windows/host_window.h"
#include "shell/windows/mode_dispatch.h"
#include "shell/windows/preview_form.h"
#include "shell/windows/program.h"
#include "shell/windows/screensaver_form.h"
#include "ui/application.h"
#include "ui/style.h"
#include "ui/timer.h"

namespace qm::shell {

data::TdatMobile* datMobile = nullptr;

const std::vector<std::string>& Parameters() {
  static const std::vector<std::string> parameters = [] {
    std::vector<std::string> result;
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; i < count; ++i) {
      result.push_back(platform::win32::FromWide(arguments[i]));
    }
    LocalFree(arguments);
    return result;
  }();
  return parameters;
}

namespace {

constexpr const char* kTitle = "Quillmar Mobiles Screensaver";

// Another instance that shows a form is brought to the front, and this one ends.
bool CheckSingleInstance() {
  HWND other = FindWindowW(L"TApplication", platform::win32::ToWide(kTitle).c_str());
  if (other != nullptr) {
    SetForegroundWindow(other);
    return false;
  }
  return true;
}

// The system's dialog that changes the screensaver password, for the host's dialog window
// (the second parameter).
void ChangeScreensaverPassword() {
  HMODULE library = LoadLibraryW(L"mpr.dll");
  if (library == nullptr) {
    throw Exception("Exception", "Error accessing mpr.dll");
  }
  struct TFree {
    HMODULE library;
    ~TFree() { FreeLibrary(library); }
  } freeLibrary{library};
  using TPwdChangePassword = DWORD(WINAPI*)(LPCSTR, HWND, DWORD, LPVOID);
  const auto change = reinterpret_cast<TPwdChangePassword>(
      reinterpret_cast<void*>(GetProcAddress(library, "PwdChangePasswordA")));
  if (change == nullptr) {
    throw Exception("Exception", "Function PwdChangePasswordA in mpr.dll not found");
  }
  const std::vector<std::string>& parameters = Parameters();
  const std::int64_t handle = StrToInt64(parameters.size() >= 2 ? parameters[1] : std::string());
  change("SCRSAVE", HostWindowOf(handle), 0, nullptr);
}

template <class TFormClass>
int RunModeForm(TFormClass*& aReference, bool aIsPreview) {
  if (!CheckSingleInstance()) {
    return 0;
  }
  ui::TApplication& application = ui::Application();
  application.Initialize();
  ui::TrySetStyle("Windows10 SlateGray", true);
  application.SetTitle(kTitle);

  const auto store = platform::win32::CreateRegistryStore();
  const auto display = platform::win32::CreateDisplaySettings();
  data::TdatMobileEnvironment environment;
  environment.registry = store.get();
  environment.display = display.get();
  // The user's own designs, which Keep writes: %APPDATA%\Quillmar Mobiles\Designs.
  if (const std::string appData = platform::UserAppDataFolder(); !appData.empty()) {
    environment.userDesignsDir = appData + "Quillmar Mobiles\\Designs\\";
  }
  // Where nothing is stored, edges are smooth unless the driver is a software one.
  environment.smoothEdgesByDefault = [] {
    return render::TEdgeSmoothing::SmoothByDefault(platform::win32::OpenGLRendererName());
  };
  auto module = std::make_unique<data::TdatMobile>(environment);
  // Without its data and the physics library the module has nothing to show: the user hears
  // what to set up, except in the host's small preview, which stays empty.
  if (!module->StartupProblem().empty()) {
    if (!aIsPreview) {
      MessageBoxW(nullptr, platform::win32::ToWide(module->StartupProblem()).c_str(),
                  platform::win32::ToWide(kTitle).c_str(), MB_OK | MB_ICONERROR);
    }
    return 1;
  }
  datMobile = module.get();

  if constexpr (std::is_same_v<TFormClass, options::TfrmOptions>) {
    auto form = std::make_unique<TFormClass>(nullptr, *datMobile, &ShowFrameInForm);
    // Opened from the host's dialog ("/c:HWND"): the options are that dialog's modal window,
    // and close when it goes.
    if (const HWND owner = HostWindowOf(OptionsOwnerHandle(Parameters()));
        owner != nullptr && IsWindow(owner)) {
      form->PopupParent = owner;
      auto* watch = new ui::TTimer(form.get());
      watch->SetInterval(250);
      watch->OnTimer = [owner, target = form.get()](ui::TTimer&) {
        if (!IsWindow(owner)) {
          target->Close();
        }
      };
      watch->SetEnabled(true);
    }
    aReference = application.CreateForm(std::move(form));
  } else {
    aReference = application.CreateForm(std::make_unique<TFormClass>(nullptr));
  }
  application.Run();
  // A saver or preview that gave up (OpenGL could not start, the saver's data files could not
  // be read) has ended at once.
  int exitCode = 0;
  if constexpr (std::is_base_of_v<TfrmScreensaverBase, TFormClass>) {
    exitCode = aReference->Failed() ? 1 : 0;
  }

  application.DestroyForms();
  aReference = nullptr;
  datMobile = nullptr;
  module.reset();
  return exitCode;
}

options::TfrmOptions* frmOptions = nullptr;
TfrmPreview* frmPreview = nullptr;
TfrmScreensaver* frmScreensaver = nullptr;

}  // namespace
}  // namespace qm::shell

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  using namespace qm::shell;
  try {
    switch (DispatchMode(Parameters())) {
      case TRunMode::rmNone:
        return 0;
      case TRunMode::rmChangePassword:
        ChangeScreensaverPassword();
        return 0;
      case TRunMode::rmPreview:
        if (PreviewHostIsNoWindow()) {
          return 1;
        }
        return RunModeForm(frmPreview, true);
      case TRunMode::rmSaver:
        return RunModeForm(frmScreensaver, false);
      case TRunMode::rmOptions:
        return RunModeForm(frmOptions, false);
    }
  } catch (const std::exception& e) {
    MessageBoxW(nullptr, qm::platform::win32::ToWide(e.what()).c_str(),
                qm::platform::win32::ToWide(kTitle).c_str(), MB_OK | MB_ICONERROR);
    return 1;
  }
  return 0;
}
