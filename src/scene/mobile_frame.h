#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/color.h"
#include "base/exception.h"
#include "designs/mobile_design.h"
#include "mobiles/mobile.h"
#include "models/mobile_model.h"
#include "platform/clock.h"
#include "scene/cadencer.h"
#include "scene/scene_data.h"
#include "scene/scene_viewer.h"
#include "scene/wind_generator.h"
#include "scenegraph/camera.h"
#include "scenegraph/cone.h"
#include "scenegraph/dummy_cube.h"
#include "scenegraph/hud_sprite.h"
#include "scenegraph/lens_flare.h"
#include "scenegraph/light_source.h"
#include "scenegraph/scene.h"
#include "scenegraph/shadow_plane.h"
#include "scenegraph/sky_box.h"
#include "scenegraph/sphere.h"
#include "ui/control.h"

namespace qm::scene {

enum TEnvironmentStyle { esMonochrome = 0, esBgImage = 1, esSkyBox = 2 };

// The values of the frame's MobileModel after the four models (models::TMobileModel): the
// mobile generated from MobileSeed, and the design file that MobileDesign names.
enum TMobileChoice { mcGenerated = 4, mcDesign = 5 };

// The model shown where a design cannot be.
inline constexpr models::TMobileModel kDefaultMobileModel = models::mmOndrel;

// A model number that names none of the four models.
class EMobileModelError : public Exception {
 public:
  explicit EMobileModelError(const std::string& aMessage)
      : Exception("EMobileModelError", aMessage) {}
};

// The frame every mode's form embeds: the scene with its viewer and cadencer, the camera, the
// light with its lens flare, the blinding overlay, the shadow plane, the background objects
// and the current mobile. Its properties are the look of the scene; each cadencer tick turns
// the view, updates the light effects, hands out wind and steps the mobile.
class TfraMobile : public ui::TControl {
 public:
  // How the frame builds the mobile of a model.
  using TMobileFactory = std::function<std::unique_ptr<mobiles::TMobile>(
      models::TMobileModel, const mobiles::TMobileData*, scenegraph::TGLScene*,
      scenegraph::TGLDummyCube*)>;

  // The extensions a skybox's face is looked for with, in this order: the first that names a
  // file is taken, and the last, untested, where none does.
  static constexpr const char* kSkyBoxFaceExtensions[] = {".jpg", ".bmp", ".png"};

  // Builds the scene and the first mobile (Ondrel) with the defaults in place. When the first
  // mobile cannot be built, the scene stays up without one and aOnError hears why. The wind
  // draws from aRandom.
  TfraMobile(ui::TComponent* aOwner, TSceneData& aSceneData,
             std::function<void(const Exception&)> aOnError = {},
             TRandomGenerator& aRandom = RandomGenerator(),
             TMobileFactory aMobileFactory = models::CreateMobileModel);
  ~TfraMobile() override;

  // The model: one of the four (models::TMobileModel), mcGenerated or mcDesign. Writing it
  // rebuilds the mobile from its initial pose, even with the same value. A number outside 0 to
  // 5 raises EMobileModelError and changes nothing. When the model's constructor raises, the
  // frame goes back to the model it showed before (if that was another one) and the error goes
  // on to the caller. A design that is not there or cannot be read is no error of the caller:
  // the frame shows the default model instead (MobileModel() then says so) and DesignProblem()
  // tells why.
  int MobileModel() const { return fMobileModel; }
  void SetMobileModel(int aModel);
  mobiles::TMobile* Mobile() const { return fMobile.get(); }
  // The seed of the generated mobile, 0 for the day's (LocalDate); writing it rebuilds a
  // generated mobile.
  std::int32_t MobileSeed() const { return fMobileSeed; }
  void SetMobileSeed(std::int32_t aSeed);
  // The seed the generated mobile is made from now: MobileSeed, or the day's for 0.
  std::uint32_t GeneratedSeed() const;
  // The name of the design of mcDesign; writing it rebuilds a design's mobile.
  const std::string& MobileDesign() const { return fMobileDesign; }
  void SetMobileDesign(const std::string& aName);
  // Shows a design that is given rather than named (a file named on the command line), with
  // MobileModel unchanged. Raises what the mobile's constructor raises.
  void ShowDesign(const designs::TMobileDesign& aDesign);
  // The design of the mobile shown, for a generated mobile or a design; nullptr for a model.
  const designs::TMobileDesign* ShownDesign() const {
    return fShownDesign ? &*fShownDesign : nullptr;
  }
  // Why the last choice of a design shows the default model instead; "" when it shows what
  // was chosen.
  const std::string& DesignProblem() const { return fDesignProblem; }
  // Today's date, for the day's generated mobile.
  std::function<platform::TLocalDate()> LocalDate = platform::LocalToday;

  float ViewDistance() const { return glCamera->Position().z; }
  void SetViewDistance(float aValue);
  float ViewHeight() const { return glCamera->Position().y; }
  void SetViewHeight(float aValue);
  float ViewPosAngle() const { return glSceneTurner->TurnAngle(); }
  void SetViewPosAngle(float aValue) { glSceneTurner->SetTurnAngle(aValue); }
  float ViewFocalLength() const { return glCamera->FocalLength; }
  void SetViewFocalLength(float aValue) { glCamera->FocalLength = aValue; }
  float ViewRotation() const { return fViewRotation; }
  void SetViewRotation(float aValue) { fViewRotation = aValue; }
  float LightPosAngle() const { return glLightTurner->TurnAngle(); }
  void SetLightPosAngle(float aValue) { glLightTurner->SetTurnAngle(aValue); }
  float LightHeight() const { return glCamLight->Position().y; }
  void SetLightHeight(float aValue);
  float LightIntensity() const { return glLight->Diffuse.b * 100.0f; }
  void SetLightIntensity(float aValue);
  bool HasLensflare() const { return glLensFlare->Visible(); }
  void SetHasLensflare(bool aValue) { glLensFlare->SetVisible(aValue); }
  bool IsBlindingActive() const { return glFlareHighlight->Visible(); }
  void SetIsBlindingActive(bool aValue) { glFlareHighlight->SetVisible(aValue); }
  bool HasShadows() const { return glShadowPlane->Visible(); }
  void SetHasShadows(bool aValue) { glShadowPlane->SetVisible(aValue); }
  // Edges drawn multisampled, where the driver can.
  bool SmoothEdges() const { return glViewer->SmoothEdges; }
  void SetSmoothEdges(bool aValue) { glViewer->SmoothEdges = aValue; }

  float WindStrength() const { return fWind.WindStrength(); }
  void SetWindStrength(float aValue);
  float WindDuration() const { return fWind.WindDuration(); }
  void SetWindDuration(float aValue);
  float WindPause() const { return fWind.WindPause(); }
  void SetWindPause(float aValue);
  float WindHomogeneity() const { return fWind.WindHomogeneity(); }
  void SetWindHomogeneity(float aValue);
  float WindPauseCntDown() const { return fWind.WindPauseCntDown(); }

  // The background: the plain colour, the image or the skybox. A number above 2 hides both
  // the image and the skybox, as the plain colour does.
  int EnvironmentStyle() const { return fEnvironmentStyle; }
  void SetEnvironmentStyle(int aValue);
  TColor Backcolor() const { return glViewer->BackgroundColor; }
  void SetBackcolor(TColor aValue) { glViewer->BackgroundColor = aValue; }
  // A file of the background folder; a new name loads it at once. A file that cannot be read
  // is passed over silently and the image stays as it was.
  const std::string& BackgroundImage() const { return fBackgroundImage; }
  void SetBackgroundImage(const std::string& aValue);
  // A folder of the skybox folder; a new name loads its six faces at once. A face that
  // cannot be read is left without a picture and is not drawn.
  const std::string& SkyBox() const { return fSkyBox; }
  void SetSkyBox(const std::string& aValue);

  // The handler of the viewer's pointer movements (the saver ends on them).
  void SetMouseMove(std::function<void(ui::TControl&, int, int)> aMouseMoveEvent);
  // Fits the camera's scene scale and the two screen-space sprites to the client size.
  void AdjustRenderSize();
  // The cadencer's tick: turns the view, updates the light effects, hands out wind and steps
  // the mobile. An error on the way goes to OnError and ends this tick only.
  void glCadencerProgress(double aDeltaTime, double aNewTime);
  // Draws the scene into the viewer's surface.
  void Render() { glViewer->Render(glScene); }

  // What an error of a tick does: by default the system's beep and a message
  // "class name : message".
  std::function<void(const Exception&)> OnError;

  // The components, by their names.
  TGLSceneViewer* glViewer = nullptr;
  scenegraph::TGLScene glScene;
  TGLCadencer glCadencer;
  std::unique_ptr<scenegraph::TGLSkyBox> glSkyBox;
  std::unique_ptr<scenegraph::TGLHUDSprite> glBgImage;
  std::unique_ptr<scenegraph::TGLDummyCube> glObjMobileRoot;
  std::unique_ptr<scenegraph::TGLCone> glMobileAnchor;
  std::unique_ptr<scenegraph::TGLDummyCube> glSceneTurner;
  std::unique_ptr<scenegraph::TGLCamera> glCamera;
  std::unique_ptr<scenegraph::TGLSphere> glObjCamTarget;
  std::unique_ptr<scenegraph::TGLShadowPlane> glShadowPlane;
  std::unique_ptr<scenegraph::TGLHUDSprite> glFlareHighlight;
  std::unique_ptr<scenegraph::TGLDummyCube> glLightTurner;
  std::unique_ptr<scenegraph::TGLCamera> glCamLight;
  std::unique_ptr<scenegraph::TGLLightSource> glLight;
  std::unique_ptr<scenegraph::TGLLensFlare> glLensFlare;

 protected:
  void Resized() override;

 private:
  void CreateMobile(int aModel);
  // The mobile of fShownDesign, its ceiling point where the default view shows it whole
  // (designs::CeilingDrop below the point the models hang from).
  void CreateDesignedMobile();
  // The design of a generated mobile or of a named design file; the reason in
  // fDesignProblem and nullopt when a named one cannot be read.
  std::optional<designs::TMobileDesign> ChosenDesign(int aModel);
  void FreeMobile();
  void UpdateLightEffects();
  void GenerateWind();
  void LoadBackgroundImage(const std::string& aFileName);
  void LoadSkyBox(const std::string& aSkyBoxName);
  std::string FindSkyBoxFace(const std::string& aFaceName) const;
  static void AddSkyBoxMaterial(const std::string& aMaterialName, const std::string& aFileName,
                                scenegraph::TGLMaterialLibrary& aMaterialLibrary);

  TSceneData* fSceneData;
  TMobileFactory fMobileFactory;
  int fMobileModel = models::mmOndrel;
  std::int32_t fMobileSeed = 0;
  std::string fMobileDesign;
  std::optional<designs::TMobileDesign> fShownDesign;
  std::string fDesignProblem;
  std::unique_ptr<mobiles::TMobile> fMobile;
  float fViewRotation = 0.1f;
  TWindGenerator fWind;
  std::string fSkyBox;
  std::string fBackgroundImage;
  int fEnvironmentStyle = esSkyBox;
};

}  // namespace qm::scene
