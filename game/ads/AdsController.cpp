#include "ads/AdsController.h"

// No advert network is wired in yet, so no interstitial is ever shown: the flow continues at once.
// The ad facade work replaces this with the readiness check and the mediation controller.
void AdsController::ShowInterstitial(std::function<void()> onAdClose, std::string /*type*/) {
  if (onAdClose) onAdClose();
}
