#pragma once

#include <functional>
#include <memory>

#include "base/color.h"
#include "platform/gl_surface.h"
#include "render/edge_smoothing.h"
#include "render/renderer.h"
#include "scenegraph/camera.h"
#include "scenegraph/scene.h"
#include "ui/control.h"

namespace qm::scene {

// A control that shows a scene through a camera on its GL surface, its buffer as large as
// the control.
class TGLSceneViewer : public ui::TControl {
 public:
  explicit TGLSceneViewer(ui::TComponent* aOwner = nullptr) : ui::TControl(aOwner) {}

  scenegraph::TGLCamera* Camera = nullptr;
  TColor BackgroundColor = clBlack;
  bool VSync = true;
  // Edges drawn multisampled: in the surface's own samples where it has them, otherwise in a
  // multisampled buffer of the renderer's where the driver offers one.
  bool SmoothEdges = true;
  // The pointer moved over the control, to (x, y) in its client area.
  std::function<void(ui::TControl& aSender, int aX, int aY)> OnMouseMove;

  void SetSurface(std::unique_ptr<platform::TGLSurface> aSurface);
  platform::TGLSurface* Surface() const { return fSurface.get(); }
  const render::TGLRenderer& Renderer() const { return fRenderer; }
  // The samples per pixel of the last frame drawn (1 when it was not multisampled).
  int Samples() const { return fSmoothing.Samples(); }
  int BufferWidth() const { return Width(); }
  int BufferHeight() const { return Height(); }

  // Draws the scene and shows it; nothing without a surface, a camera or an area.
  void Render(const scenegraph::TGLScene& aScene);
  // Draws the scene into the surface's drawing buffer without showing it, where it can be
  // read back; false when there was nothing to draw into.
  bool Draw(const scenegraph::TGLScene& aScene);
  // Starts decoding the pictures that the next frame of aScene will show at the control's size,
  // while the surface is still being made (the renderer's PrepareSkyBoxes).
  void PrepareFirstFrame(const scenegraph::TGLScene& aScene);
  // Passes a pointer movement on to OnMouseMove.
  void MouseMoved(int aX, int aY);

 protected:
  // Any change of size or place moves the surface along.
  void Moved() override;

 private:
  std::unique_ptr<platform::TGLSurface> fSurface;
  render::TGLRenderer fRenderer;
  render::TEdgeSmoothing fSmoothing;
};

}  // namespace qm::scene
