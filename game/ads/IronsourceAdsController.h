#pragma once
// IronsourceAdsController: the mediation ad controller.
#include "core/SingletonPersistent.h"

class IronsourceAdsController : public SingletonPersistent<IronsourceAdsController> {
 public:
 protected:
  void Awake() override;
};
