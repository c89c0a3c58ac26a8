/*
 * Draws a scene onto a replaceable GL surface at the control's size. Render builds on Draw and
 * swaps the buffers only when Draw reports a picture, so a caller that reads pixels back uses Draw
 * alone. SetSurface and Moved both place the surface on the control's rectangle.
 */
#include "scene/scene_viewer.h"

namespace qm::scene {

void TGLSceneViewer::SetSurface(std::unique_ptr<platform::TGLSurface> aSurface) {
  fSurface = std::move(aSurface);
  // A buffer of the former surface's context means nothing in the new one.
  fSmoothing.Forget();
  if (fSurface) {
    fSurface->Place(FormLeft(), FormTop(), Width(), Height());
  }
}

void TGLSceneViewer::Render(const scenegraph::TGLScene& aScene) {
  if (Draw(aScene)) {
    fSurface->SwapBuffers();
  }
}

void TGLSceneViewer::PrepareFirstFrame(const scenegraph::TGLScene& aScene) {
  if (Camera != nullptr) {
    fRenderer.PrepareSkyBoxes(aScene, *Camera, Width(), Height());
  }
}

bool TGLSceneViewer::Draw(const scenegraph::TGLScene& aScene) {
  if (!fSurface || Camera == nullptr || Width() <= 0 || Height() <= 0) {
    return false;
  }
  // GL calls act on the current context, so this must precede the smoothing and the renderer.
  fSurface->MakeCurrent();
  const scenegraph::TColorVector background{static_cast<float>(RedOf(BackgroundColor)) / 255.0f,
                                            static_cast<float>(GreenOf(BackgroundColor)) / 255.0f,
                                            static_cast<float>(BlueOf(BackgroundColor)) / 255.0f,
                                            1.0f};
  const platform::TGLSurface::TOrigin origin = fSurface->Origin(Width(), Height());
  fSmoothing.Begin(SmoothEdges, fSurface->Samples(), Width(), Height());
  // The smoothing buffer is drawn without the surface's origin, which End receives instead;
  // drawing straight to the surface needs the origin at once.
  if (fSmoothing.Buffered()) {
    fRenderer.Render(aScene, *Camera, Width(), Height(), background);
  } else {
    fRenderer.Render(aScene, *Camera, Width(), Height(), background, origin.left, origin.bottom);
  }
  fSmoothing.End(origin.left, origin.bottom);
  return true;
}

void TGLSceneViewer::MouseMoved(int aX, int aY) {
  if (OnMouseMove) {
    OnMouseMove(*this, aX, aY);
  }
}

void TGLSceneViewer::Moved() {
  if (fSurface) {
    fSurface->Place(FormLeft(), FormTop(), Width(), Height());
  }
  ui::TControl::Moved();
}

}  // namespace qm::scene
