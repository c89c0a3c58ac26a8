/*
 * Turns a model number into a newly built mobile that the caller owns. The switch has a case for
 * each enumerator and no default, so a number cast to the enum from outside the range runs on to
 * the exception instead of giving an empty pointer.
 */
#include "models/mobile_model.h"

#include <stdexcept>
#include <string>

#include "models/mobile_calvane.h"
#include "models/mobile_ondrel.h"
#include "models/mobile_pellar.h"
#include "models/mobile_stellor.h"

namespace qm::models {

std::unique_ptr<mobiles::TMobile> CreateMobileModel(TMobileModel aModel,
                                                    const mobiles::TMobileData* aMobileData,
                                                    scenegraph::TGLScene* aGLScene,
                                                    scenegraph::TGLDummyCube* aMobileRoot) {
  switch (aModel) {
    case mmCalvane:
      return std::make_unique<TMobileCalvane>(aMobileData, aGLScene, aMobileRoot);
    case mmPellar:
      return std::make_unique<TMobilePellar>(aMobileData, aGLScene, aMobileRoot);
    case mmStellor:
      return std::make_unique<TMobileStellor>(aMobileData, aGLScene, aMobileRoot);
    case mmOndrel:
      return std::make_unique<TMobileOndrel>(aMobileData, aGLScene, aMobileRoot);
  }
  // IsMobileModel tells beforehand which numbers end here: 4 and -1 do, 3 does not.
  throw std::invalid_argument("no mobile model " + std::to_string(static_cast<int>(aModel)));
}

}  // namespace qm::models
