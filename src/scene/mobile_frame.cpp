/*
 * Builds the scene's object tree once, then changes it through property setters and the cadencer's
 * ticks. A choice of model passes through SetMobileModel, which settles on a design where one is
 * needed, frees the old mobile and builds the new one under glObjMobileRoot. Most look settings
 * live in the scene objects themselves, so a tick reads them from there. The mobile may be missing
 * after a failed build, and the tick and the wind setters allow for that. Background pictures that
 * cannot be read are passed over, while errors of a tick go to OnError.
 */
#include "scene/mobile_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "base/strings.h"
#include "designs/design_error.h"
#include "designs/design_generator.h"
#include "designs/design_hanging.h"
#include "designs/design_layout.h"
#include "designs/design_reader.h"
#include "designs/designed_mobile.h"
#include "platform/file_system.h"
#include "scene/mobile_seed.h"
#include "scenegraph/material_library.h"
#include "ui/dialogs.h"

namespace qm::scene {

namespace {

using scenegraph::TColorVector;

// The height of the point the four models hang from.
constexpr float kMobileRootHeight = 2.4f;

// What a tick's error does unless the frame's owner says otherwise.
void ReportError(const Exception& aError) {
  ui::MessageBeep();
  ui::ShowMessage(aError.Report());
}

// The returned pointer keeps ownership and the parent gets only a raw pointer, so the frame's
// members must hold the object for as long as the scene uses it.
template <typename T>
std::unique_ptr<T> Make(const char* aName, scenegraph::TGLBaseSceneObject& aParent) {
  auto object = std::make_unique<T>();
  object->Name = aName;
  aParent.AddChild(object.get());
  return object;
}

}  // namespace

TfraMobile::TfraMobile(ui::TComponent* aOwner, TSceneData& aSceneData,
                       std::function<void(const Exception&)> aOnError, TRandomGenerator& aRandom,
                       TMobileFactory aMobileFactory)
    : TControl(aOwner),
      OnError(aOnError ? std::move(aOnError) : ReportError),
      fSceneData(&aSceneData),
      fMobileFactory(std::move(aMobileFactory)),
      fWind(aRandom) {
  Name = "fraMobile";
  SetBounds(0, 0, 640, 480);

  glViewer = new TGLSceneViewer(this);
  glViewer->Name = "glViewer";
  glViewer->VSync = true;
  glViewer->BackgroundColor = clBlack;
  glViewer->SetParent(this);
  glViewer->SetAlign(ui::TAlign::alClient);

  glCadencer.Scene = &glScene;
  // Ticks that come 20 ms or more apart exceed this limit, so each of them steps the mobile by
  // 0.01 seconds only.
  glCadencer.MaxDeltaTime = 0.01;
  glCadencer.SleepLength = 20;
  glCadencer.OnProgress = [this](double aDeltaTime, double aNewTime) {
    glCadencerProgress(aDeltaTime, aNewTime);
  };

  scenegraph::TGLBaseSceneObject& root = glScene.Objects();
  glSkyBox = Make<scenegraph::TGLSkyBox>("glSkyBox", root);
  glSkyBox->SetVisible(false);
  glSkyBox->MaterialLibrary = &fSceneData->glMaterialsSkyBox();
  // These six names must match the ones LoadSkyBox gives its materials, since they are the link
  // between a side of the box and its picture.
  glSkyBox->MatNameTop = "top";
  glSkyBox->MatNameBottom = "bottom";
  glSkyBox->MatNameLeft = "left";
  glSkyBox->MatNameRight = "right";
  glSkyBox->MatNameFront = "front";
  glSkyBox->MatNameBack = "back";
  glSkyBox->SetDirection({0.0762716f, 0, 0.997087f});
  glSkyBox->SetUp({0, 1, 0});
  glSkyBox->SetScale({0.1f, 0.1f, 0.1f});
  glBgImage = Make<scenegraph::TGLHUDSprite>("glBgImage", root);
  glBgImage->SetVisible(false);

  glObjMobileRoot = Make<scenegraph::TGLDummyCube>("glObjMobileRoot", root);
  glObjMobileRoot->SetPosition({0, kMobileRootHeight, 0});
  // As a child of the root, the anchor moves along when a design hangs lower than the models do.
  glMobileAnchor = Make<scenegraph::TGLCone>("glMobileAnchor", *glObjMobileRoot);
  glMobileAnchor->SetUp({0, -1, 0});
  glMobileAnchor->BottomRadius = 0.01f;
  glMobileAnchor->Height = 0.01f;
  glMobileAnchor->Material.FrontProperties.Diffuse = {0.5f, 0.5f, 0.5f, 1};
  glMobileAnchor->Material.FrontProperties.Shininess = 50;

  // The camera, its target and the shadow plane hang from this turner, so one angle moves the view
  // around the mobile and keeps the plane behind it. The light has a turner of its own and does
  // not follow.
  glSceneTurner = Make<scenegraph::TGLDummyCube>("glSceneTurner", root);
  glCamera = Make<scenegraph::TGLCamera>("glCamera", *glSceneTurner);
  glObjCamTarget = Make<scenegraph::TGLSphere>("glObjCamTarget", *glSceneTurner);
  glObjCamTarget->SetVisible(false);
  glObjCamTarget->SetPosition({0, 1.6f, 0});
  glObjCamTarget->Radius = 0.005f;
  glCamera->SetPosition({0, 1.6f, 4});
  // The target keeps its height of 1.6 when SetViewHeight moves the camera, so a higher or lower
  // camera looks down or up at it.
  glCamera->TargetObject = glObjCamTarget.get();
  glCamera->FocalLength = 33;
  glCamera->DepthOfView = 100;
  glCamera->NearPlaneBias = 0.2f;
  glViewer->Camera = glCamera.get();

  glShadowPlane = Make<scenegraph::TGLShadowPlane>("glShadowPlane", *glSceneTurner);
  glShadowPlane->SetVisible(false);
  glShadowPlane->SetPosition({0, 1.6f, -0.5f});
  glShadowPlane->SetScale({10, 10, 10});
  glShadowPlane->Width = 1;
  glShadowPlane->Height = 1;
  glShadowPlane->ShadowingObject = glObjMobileRoot.get();
  glShadowPlane->ShadowOptions =
      scenegraph::spoUseStencil | scenegraph::spoScissor | scenegraph::spoTransparent;

  glFlareHighlight = Make<scenegraph::TGLHUDSprite>("glFlareHighlight", root);
  glFlareHighlight->Material.FrontProperties.Diffuse = {1, 1, 1, 1};
  glFlareHighlight->Material.FrontProperties.Emission = {1, 1, 1, 1};
  glFlareHighlight->Material.FrontProperties.Specular = {1, 1, 1, 1};
  glFlareHighlight->Material.BlendingMode = scenegraph::TGLBlendingMode::bmTransparency;
  glFlareHighlight->SetAlphaChannel(0.5f);

  glLightTurner = Make<scenegraph::TGLDummyCube>("glLightTurner", root);
  glCamLight = Make<scenegraph::TGLCamera>("glCamLight", *glLightTurner);
  glCamLight->SetPosition({-0.5f, 2, 2});
  glCamLight->TargetObject = glObjCamTarget.get();
  glCamLight->FocalLength = 50;
  glCamLight->DepthOfView = 100;
  // The light has no position of its own here: moving glCamLight or turning glLightTurner carries
  // it along, and the lens flare below it too.
  glLight = Make<scenegraph::TGLLightSource>("glLight", *glCamLight);
  glLight->LightStyle = scenegraph::TLightStyle::lsOmni;
  glLight->ConstAttenuation = 0.2f;
  glLight->LinearAttenuation = 0.1f;
  glLight->SpotCutOff = 180;
  glShadowPlane->ShadowedLight = glLight.get();
  glLensFlare = Make<scenegraph::TGLLensFlare>("glLensFlare", *glLight);
  glLensFlare->Size = 150;
  glLensFlare->Seed = 1465;
  glLensFlare->Resolution = 24;
  glLensFlare->FlareIsNotOccluded = true;

  // The defaults, the model first: the wind setters reach its parts.
  std::unique_ptr<Exception> firstModelError;
  try {
    SetMobileModel(models::mmOndrel);
  } catch (const Exception& e) {
    // The error is copied because the caught one ends with this handler. It is reported last, when
    // the remaining defaults are in place.
    firstModelError = std::make_unique<Exception>(e);
  }
  SetViewDistance(0.7f);
  SetViewHeight(1.6f);
  SetViewPosAngle(0);
  fViewRotation = 0.1f;
  SetLightPosAngle(0);
  SetLightHeight(1.6f);
  SetLightIntensity(100);
  SetWindStrength(0.5f);
  SetWindDuration(5);
  SetWindPause(15);
  SetWindHomogeneity(85);
  SetBackgroundImage("Wall_Grey.jpg");
  SetSkyBox("Serenity");
  SetEnvironmentStyle(esSkyBox);
  // Resized passes over size changes made before the camera exists, so the first fit has to be
  // made here.
  AdjustRenderSize();
  if (firstModelError) {
    // The scene stays up without a mobile; the user learns why.
    OnError(*firstModelError);
  }
}

TfraMobile::~TfraMobile() {
  // Members are destroyed in reverse order, which would take fWind before the mobile. Freeing it
  // here ends it while the whole frame still exists.
  FreeMobile();
}

// The number is checked before anything is touched, and the design is found before the old mobile
// is freed. Only a failing build therefore needs the way back below.
void TfraMobile::SetMobileModel(int aModel) {
  if (!models::IsMobileModel(aModel) && aModel != mcGenerated && aModel != mcDesign) {
    throw EMobileModelError("There is no mobile model " + std::to_string(aModel) +
                            "; the models are 0 (Calvane), 1 (Pellar), 2 (Stellor), 3 (Ondrel), "
                            "4 (Generated) and 5 (a design).");
  }
  fDesignProblem.clear();
  if (aModel == mcGenerated || aModel == mcDesign) {
    std::optional<designs::TMobileDesign> design = ChosenDesign(aModel);
    if (!design) {
      // What cannot be shown is told, and the default model stands in for it.
      const std::string problem = fDesignProblem;
      // This inner call clears fDesignProblem, so the reason is saved before it and put back after
      // it.
      SetMobileModel(kDefaultMobileModel);
      fDesignProblem = problem;
      return;
    }
    fShownDesign = std::move(design);
  } else {
    fShownDesign.reset();
  }
  // Both values are taken before CreateMobile, which frees the old mobile before it tries to build
  // the new one.
  const int previous = fMobileModel;
  const bool hadMobile = fMobile != nullptr;
  fMobileModel = aModel;
  try {
    CreateMobile(fMobileModel);
  } catch (const Exception&) {
    // Going from 2 to a failing 0 rebuilds 2. A failing rebuild of the same model is not tried
    // again, and a generated or designed mobile is not restored, as its design has been replaced
    // by now.
    if (hadMobile && previous != fMobileModel && models::IsMobileModel(previous)) {
      fMobileModel = previous;
      fShownDesign.reset();
      try {
        CreateMobile(previous);
      } catch (const Exception&) {
        // Nothing more to fall back to; the first error is the one to tell.
      }
    }
    // The inner handler has ended by now, so this passes on the first error, even where the
    // previous model was rebuilt.
    throw;
  }
}

std::optional<designs::TMobileDesign> TfraMobile::ChosenDesign(int aModel) {
  if (aModel == mcGenerated) {
    return designs::GenerateDesign(GeneratedSeed());
  }
  const std::string fileName = fSceneData->MobileDesignFileName(fMobileDesign);
  if (fileName.empty()) {
    fDesignProblem = fMobileDesign.empty()
                         ? std::string("No design is chosen; the default model is shown.")
                         : "There is no design \"" + fMobileDesign +
                               "\" in the designs folders; the default model is shown.";
    return std::nullopt;
  }
  try {
    // Only design errors turn into a reason for the user; other exceptions leave through
    // SetMobileModel to its caller.
    return designs::LoadMobileDesign(fileName);
  } catch (const designs::EDesignError& e) {
    fDesignProblem = e.Message() + "\nThe default model is shown.";
    return std::nullopt;
  }
}

void TfraMobile::SetMobileSeed(std::int32_t aSeed) {
  fMobileSeed = aSeed;
  // With another model shown, the seed is only stored and takes effect when mcGenerated is next
  // chosen.
  if (fMobileModel == mcGenerated) {
    SetMobileModel(mcGenerated);
  }
}

std::uint32_t TfraMobile::GeneratedSeed() const {
  // The qualifier is needed: inside the class the plain name finds this method, not the function
  // of the namespace. An empty LocalDate falls back to the system's date.
  return scene::GeneratedSeed(fMobileSeed, LocalDate ? LocalDate() : platform::LocalToday());
}

void TfraMobile::SetMobileDesign(const std::string& aName) {
  fMobileDesign = aName;
  if (fMobileModel == mcDesign) {
    SetMobileModel(mcDesign);
  }
}

void TfraMobile::ShowDesign(const designs::TMobileDesign& aDesign) {
  fDesignProblem.clear();
  fShownDesign = aDesign;
  // The old mobile goes first and nothing brings it back, so an error while building leaves the
  // frame without a mobile.
  FreeMobile();
  CreateDesignedMobile();
}

void TfraMobile::CreateMobile(int aModel) {
  FreeMobile();
  if (fShownDesign && (aModel == mcGenerated || aModel == mcDesign)) {
    CreateDesignedMobile();
    return;
  }
  // A design may have lowered the root, so a model has to put it back to its full height.
  glObjMobileRoot->SetPosition({0, kMobileRootHeight, 0});
  fMobile = fMobileFactory(static_cast<models::TMobileModel>(aModel), fSceneData, &glScene,
                           glObjMobileRoot.get());
}

// fShownDesign must be set before the call, as it is read here without a check.
void TfraMobile::CreateDesignedMobile() {
  // A design hangs from where the default view shows it whole, its threads as written.
  const float drop = designs::CeilingDrop(*fShownDesign, designs::LayOutDesign(*fShownDesign));
  // A drop of 0.4 puts the root at a height of 2.0.
  glObjMobileRoot->SetPosition({0, kMobileRootHeight - drop, 0});
  fMobile = std::make_unique<designs::TDesignedMobile>(*fShownDesign, fSceneData, &glScene,
                                                       glObjMobileRoot.get());
}

void TfraMobile::FreeMobile() {
  // fMobile is already empty while the old mobile's destructor runs, so Mobile() cannot return a
  // half-destroyed object. Without a mobile, nothing happens.
  std::unique_ptr<mobiles::TMobile> old = std::move(fMobile);
  old.reset();
}

void TfraMobile::SetViewDistance(float aValue) {
  // The distance is the camera's z inside glSceneTurner, so it holds at any view angle.
  const TVector3f p = glCamera->Position();
  glCamera->SetPosition({p.x, p.y, aValue});
}

void TfraMobile::SetViewHeight(float aValue) {
  const TVector3f p = glCamera->Position();
  glCamera->SetPosition({p.x, aValue, p.z});
}

void TfraMobile::SetLightHeight(float aValue) {
  const TVector3f p = glCamLight->Position();
  glCamLight->SetPosition({p.x, aValue, p.z});
}

void TfraMobile::SetLightIntensity(float aValue) {
  // An intensity of 50 gives 0.5 in each channel. LightIntensity reads the value back from the
  // blue part of Diffuse, so there is no separate field to keep in step.
  const float v = aValue / 100.0f;
  glLight->Diffuse = {v, v, v, 1};
  glLight->Ambient = {v, v, v, 1};
  glLight->Specular = {v, v, v, 1};
}

void TfraMobile::SetWindStrength(float aValue) {
  // The mobile is passed as a pointer because there may be none, as after a failed first build.
  fWind.SetWindStrength(aValue, fMobile.get());
}

void TfraMobile::SetWindDuration(float aValue) {
  fWind.SetWindDuration(aValue, fMobile.get());
}

void TfraMobile::SetWindPause(float aValue) {
  fWind.SetWindPause(aValue, fMobile.get());
}

void TfraMobile::SetWindHomogeneity(float aValue) {
  fWind.SetWindHomogeneity(aValue, fMobile.get());
}

void TfraMobile::SetEnvironmentStyle(int aValue) {
  fEnvironmentStyle = aValue;
  glSkyBox->SetVisible(aValue == esSkyBox);
  glBgImage->SetVisible(aValue == esBgImage);
}

void TfraMobile::SetBackgroundImage(const std::string& aValue) {
  if (aValue == fBackgroundImage) {
    return;
  }
  // The name is kept even if loading fails, so setting the same name again does not retry it.
  fBackgroundImage = aValue;
  LoadBackgroundImage(fBackgroundImage);
}

void TfraMobile::LoadBackgroundImage(const std::string& aFileName) {
  try {
    const std::string file = fSceneData->BgImagesDirOf(aFileName) + aFileName;
    scenegraph::TGLTexture& texture = glBgImage->Material.Texture;
    // Reading comes before the other assignments: if it raises, the old picture, its file name and
    // the Disabled flag stay together.
    texture.Image = scenegraph::ReadTextureImage(file);
    texture.ImageFileName = file;
    texture.Disabled = false;
  } catch (const Exception&) {
    // A background that cannot be read leaves the frame as it was, without a message.
  }
}

void TfraMobile::SetSkyBox(const std::string& aValue) {
  if (aValue == fSkyBox) {
    return;
  }
  // FindSkyBoxFace reads fSkyBox rather than an argument, so the name must be stored before the
  // faces are loaded.
  fSkyBox = aValue;
  LoadSkyBox(fSkyBox);
}

void TfraMobile::LoadSkyBox(const std::string& aSkyBoxName) {
  scenegraph::TGLMaterialLibrary& library = fSceneData->glMaterialsSkyBox();
  // Emptying the library first keeps a face of the previous skybox from showing where the new one
  // lacks a picture.
  library.Clear();
  for (const char* face : {"left", "right", "top", "bottom", "front", "back"}) {
    std::string file;
    try {
      file = FindSkyBoxFace(face);
    } catch (const Exception&) {
      // The data location cannot be read: the face gets no picture, like an unreadable one.
    }
    AddSkyBoxMaterial(face, file, library);
  }
}

std::string TfraMobile::FindSkyBoxFace(const std::string& aFaceName) const {
  const std::string folder =
      AppendFolder(fSceneData->SkyBoxesDirOf(fSkyBox), fSkyBox, platform::PathDelimiter());
  const std::span<const char* const> extensions(kSkyBoxFaceExtensions);
  // With both front.bmp and front.png present, front.bmp is taken. With neither, the .png name is
  // returned and the failure shows up when AddSkyBoxMaterial reads it.
  for (const char* extension : extensions.first(extensions.size() - 1)) {
    if (platform::FileExists(folder + aFaceName + extension)) {
      return folder + aFaceName + extension;
    }
  }
  return folder + aFaceName + extensions.back();
}

void TfraMobile::AddSkyBoxMaterial(const std::string& aMaterialName, const std::string& aFileName,
                                   scenegraph::TGLMaterialLibrary& aMaterialLibrary) {
  try {
    // Unlike the background image, the entry is added before the read, so a face without a picture
    // still has its material in the library.
    scenegraph::TGLMaterial& material = aMaterialLibrary.Add(aMaterialName).Material;
    material.Texture.ImageFileName = aFileName;
    material.Texture.Image = scenegraph::ReadTextureImage(aFileName);
    material.Texture.Disabled = false;
    // Without lighting the sky keeps its own brightness, whatever the intensity of the scene's
    // light.
    material.MaterialOptions = scenegraph::moNoLighting;
  } catch (const Exception&) {
    // The face stays without a picture; the others are still added.
  }
}

void TfraMobile::SetMouseMove(std::function<void(ui::TControl&, int, int)> aMouseMoveEvent) {
  glViewer->OnMouseMove = std::move(aMouseMoveEvent);
}

void TfraMobile::AdjustRenderSize() {
  const int w = ClientWidth();
  const int h = ClientHeight();
  // A client area of 640 by 480 has a mean side of 560 and so a scale of 1; 1920 by 1080 gives
  // about 2.68.
  glCamera->SceneScale = static_cast<float>((static_cast<double>(w + h) / 2) / 560);
  for (scenegraph::TGLHUDSprite* sprite : {glFlareHighlight.get(), glBgImage.get()}) {
    sprite->SetPosition({static_cast<float>(w / 2.0), static_cast<float>(h / 2.0), 0});
    sprite->Width = static_cast<float>(w);
    // The sprites are squares as wide as the client area: at 640 by 480 they reach 80 pixels
    // beyond the top and the bottom.
    sprite->Height = static_cast<float>(w);
  }
}

void TfraMobile::Resized() {
  if (glCamera) {  // not while the frame is being made
    AdjustRenderSize();
  }
  TControl::Resized();
}

void TfraMobile::glCadencerProgress(double aDeltaTime, double aNewTime) {
  try {
    // The turn is added per tick, not per second, so its speed depends on the tick rate. It comes
    // before the light effects, which project the light through the turned camera.
    glSceneTurner->SetTurnAngle(glSceneTurner->TurnAngle() + fViewRotation);
    UpdateLightEffects();
    GenerateWind();
    if (fMobile) {
      fMobile->StepSimulation(aDeltaTime);
    }
  } catch (const Exception& e) {
    // An owner may have emptied OnError; the error is then dropped.
    if (OnError) {
      OnError(e);
    }
  }
}

void TfraMobile::GenerateWind() {
  if (fMobile) {
    fWind.GenerateWind(*fMobile);
  }
}

void TfraMobile::UpdateLightEffects() {
  constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
  const int width = glViewer->BufferWidth();
  const int height = glViewer->BufferHeight();
  const float k = LightIntensity() / 100.0f;
  // The shadow's strength needs no screen position, so it is set even for a viewer without an
  // area.
  glShadowPlane->ShadowColor.a = 0.3f * k;
  if (width <= 0 || height <= 0) {
    // A viewer without an area (a host's empty preview, a window being minimised) shows
    // nothing and has no screen to place the light on: the effects keep what they had and
    // follow the light again at the first frame with an area.
    return;
  }
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const scenegraph::TScreenPoint s =
      glCamera->WorldToScreen(glLensFlare->AbsolutePosition(), width, height);
  const float sx = s.position.x;
  const float sy = s.position.y;
  float g = 1.0f;

  // A point behind the camera can also yield coordinates inside the viewer, so inFront is tested
  // as well.
  const bool onScreen = sx >= 0 && sx <= w && sy >= 0 && sy <= h && s.inFront;
  glLensFlare->SetOnScreen(onScreen);
  if (onScreen) {
    // Each sine is 0 at the edges and 1 in the middle. At 640 by 480 and full intensity, a light
    // at (160, 240) gives 0.707 * 1 * 384, cut to a size of 271.
    const float a = std::sin(sx * kHalfPi / (w / 2));
    const float b = std::sin(sy * kHalfPi / (h / 2));
    glLensFlare->Size = static_cast<int>(a * b * static_cast<float>(h * 0.8) * k);
    // The glare fades in with the flare: none at size 0, full once the flare has grown, and
    // no more than full while a larger flare is still shrinking to a smaller size.
    g = glLensFlare->Size != 0
            ? std::min(1.0f, glLensFlare->CurrentSize() / static_cast<float>(glLensFlare->Size))
            : 0.0f;
  }

  // The box is the middle third of the viewer each way, about 213 to 427 across a width of 640. It
  // lies inside the screen, so g has been worked out whenever it is used below.
  const float w6 = w / 6;
  const float h6 = h / 6;
  const bool inBox =
      sx >= w / 2 - w6 && sx <= w / 2 + w6 && sy >= h / 2 - h6 && sy <= h / 2 + h6 && s.inFront;
  if (inBox) {
    // The blend rises from 0 at the box's edge to 1 at its centre and falls again, so the glare
    // meets the 0 outside without a jump. Its alpha is at most 0.8.
    const float blend =
        std::sin((sx - (w / 2 - w6)) * kHalfPi / w6) * std::sin((sy - (h / 2 - h6)) * kHalfPi / h6);
    glFlareHighlight->SetAlphaChannel(0.8f * blend * k * g);
  } else {
    glFlareHighlight->SetAlphaChannel(0.0f);
  }
}

}  // namespace qm::scene
