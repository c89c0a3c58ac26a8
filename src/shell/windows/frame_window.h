#pragma once

#include "scene/mobile_frame.h"
#include "ui/form.h"

namespace qm::shell {

// Gives the frame's 3D view a window of its own inside aForm's window (pointer movements over
// it go to the viewer) and lets the application animate the frame between its messages.
void ShowFrameInForm(scene::TfraMobile& aFrame, ui::TForm& aForm);

// One step of the animation: the cadencer's progress to now, then the picture. Returns the
// milliseconds to wait before the next step.
int AnimateFrame(scene::TfraMobile& aFrame);

}  // namespace qm::shell
