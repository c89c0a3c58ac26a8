#pragma once

namespace qm::mobiles {

class TMobile;

// Anything a mobile simulates: a part or a thread. The model (AddPart) or BindThread puts it
// into its owner's list; it never does so itself.
class TMobileBaseObject {
 public:
  explicit TMobileBaseObject(TMobile* aOwner) : fOwner(aOwner) {}
  virtual ~TMobileBaseObject() = default;
  TMobileBaseObject(const TMobileBaseObject&) = delete;
  TMobileBaseObject& operator=(const TMobileBaseObject&) = delete;

  TMobile* Owner() const { return fOwner; }
  bool IsCalmed() { return GetIsCalmed(); }

  // Moves the scene representation to the simulated state.
  virtual void UpdateGeometry() = 0;
  // The forces that act while the mobile has not calmed down yet.
  virtual void ApplySettlingDamping() = 0;
  // Air drag once the mobile is calm.
  virtual void ApplyAirResistance() = 0;
  // The wind once the mobile is calm.
  virtual void ApplyWind() = 0;
  virtual bool GetIsCalmed() = 0;

 private:
  TMobile* fOwner;
};

}  // namespace qm::mobiles
