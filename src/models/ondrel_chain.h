#pragma once

#include <array>
#include <memory>

#include "mobiles/mobile_single_geometry.h"
#include "scenegraph/dummy_cube.h"
#include "scenegraph/torus.h"

namespace qm::models {

// Three small rings hanging one below the other, each turned a quarter turn against its
// neighbour, like the links of a chain. It has no body: the mobile moves it, never turns it.
class TOndrelChain : public mobiles::TMobileSingleGeometry {
 public:
  explicit TOndrelChain(mobiles::TMobile* aOwner);
  ~TOndrelChain() override;

  scenegraph::TGLDummyCube* DummyCube() const {
    return static_cast<scenegraph::TGLDummyCube*>(Geometry());
  }
  scenegraph::TGLTorus* Ring(int aIndex) const { return fRings.at(aIndex).get(); }

 private:
  std::array<std::unique_ptr<scenegraph::TGLTorus>, 3> fRings;
};

}  // namespace qm::models
