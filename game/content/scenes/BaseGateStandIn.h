#pragma once
// BaseGateStandIn: until the base is built, nobody walks the man to the gate; as soon as the coin
// collection has entered the base, this runs the gate's reset so the next run can start.
// Remove it when the base lands.
#include "core/ComponentCore.h"

class BaseGateStandIn : public ComponentCore {
 protected:
  void Update() override;

 private:
  void ResetBase();
  bool asked_ = false;  // the interstitial was asked for and the reset is on its way
};
