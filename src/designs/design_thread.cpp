#include "designs/design_thread.h"

#include <memory>

#include "mobiles/body_helpers.h"
#include "mobiles/mobile.h"
#include "mobiles/mobile_error.h"
#include "physics/ode.h"

namespace qm::designs {

namespace {

std::unique_ptr<scenegraph::TGLPipe> MakePipe(const TVector3f& aTop, const TVector3f& aBottom) {
  if (aTop == aBottom) {
    throw mobiles::EMobileError("A thread needs two different end points.");
  }
  // Along the body's y axis, centred on it; the body starts unrotated and vertical threads
  // are the only ones a layout makes, but any direction is drawn as it is.
  const TVector3f half = (aBottom - aTop) * 0.5f;
  auto pipe = std::make_unique<scenegraph::TGLPipe>();
  pipe->Radius = 0.0005f;
  pipe->Slices = 3;
  pipe->AddNode(half * -1.0f);
  pipe->AddNode(half);
  return pipe;
}

}  // namespace

TDesignThread::TDesignThread(mobiles::TMobile* aOwner, const TVector3f& aTop,
                             const TVector3f& aBottom)
    : TMobilePartSingleODEBodyAndGeom(aOwner, MakePipe(aTop, aBottom)),
      fPipe(static_cast<scenegraph::TGLPipe*>(Geometry())) {
  const TVector3f along = aBottom - aTop;
  physics::dMass mass;
  physics::dMassSetCylinder(&mass, 0.1f, 2, 0.1f, Length(along));
  physics::dBodySetMass(ODEBody(), &mass);
  SetPosition(aTop + along * 0.5f);
  aOwner->SetThreadMaterial(fPipe);
}

void TDesignThread::ApplyAirResistance() {
  mobiles::ApplyLinearDrag(ODEBody(), 8 * 0.0005f);
}

}  // namespace qm::designs
