#pragma once

#include <memory>

#include "mobiles/mobile.h"

namespace qm::models {

// The four models, in the order of their names in the data module's list.
enum TMobileModel { mmCalvane = 0, mmPellar = 1, mmStellor = 2, mmOndrel = 3 };

// Whether a number names one of the four models.
constexpr bool IsMobileModel(int aValue) {
  return aValue >= mmCalvane && aValue <= mmOndrel;
}

// Builds the mobile of a model under aMobileRoot. Whatever a model's constructor raises (a
// mesh file that cannot be read) goes to the caller; nothing of that mobile stays behind.
std::unique_ptr<mobiles::TMobile> CreateMobileModel(TMobileModel aModel,
                                                    const mobiles::TMobileData* aMobileData,
                                                    scenegraph::TGLScene* aGLScene,
                                                    scenegraph::TGLDummyCube* aMobileRoot);

}  // namespace qm::models
