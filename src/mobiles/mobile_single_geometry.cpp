/*
 * Places the given scene object under the mobile's root, passing a raw pointer there while the
 * part keeps ownership.
 */
#include "mobiles/mobile_single_geometry.h"

#include "mobiles/mobile.h"
#include "scenegraph/dummy_cube.h"

namespace qm::mobiles {

TMobileSingleGeometry::TMobileSingleGeometry(
    TMobile* aOwner, std::unique_ptr<scenegraph::TGLBaseSceneObject> aGeometry)
    : TMobilePart(aOwner), fGeometry(std::move(aGeometry)) {
  aOwner->MobileRoot()->AddChild(fGeometry.get());
}

}  // namespace qm::mobiles
