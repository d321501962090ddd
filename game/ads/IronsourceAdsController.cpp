#include "ads/IronsourceAdsController.h"

void IronsourceAdsController::Awake() {
  SingletonPersistent<IronsourceAdsController>::Awake();
  // A copy that destroyed itself stops here.
  if (Instance() != this) return;
}
