/*
 * Gives components their route to the managers, through Singleton for the scene's own and
 * SingletonPersistent for sound and ads. Nothing is cached here, so each call asks the singleton
 * again.
 */
#include "core/ComponentCore.h"

#include "ads/AdsController.h"
#include "ads/GoogleMobileAdsController.h"
#include "ads/IronsourceAdsController.h"
#include "base/BaseManager.h"
#include "core/GameManager.h"
#include "core/GirlsManager.h"
#include "core/SoundLightManager.h"
#include "progress/Helper.h"
#include "ui/UIManager.h"

GameManager* ComponentCore::GM() const { return Singleton<GameManager>::Instance(); }
Helper* ComponentCore::HP() const { return Singleton<Helper>::Instance(); }
UIManager* ComponentCore::UIM() const { return Singleton<UIManager>::Instance(); }
GirlsManager* ComponentCore::GirlManager() const { return Singleton<GirlsManager>::Instance(); }
::BaseManager* ComponentCore::BaseManager() const { return Singleton<::BaseManager>::Instance(); }
std::shared_ptr<const eng::AudioClip> ComponentCore::Clip(std::shared_ptr<const eng::AudioClip> SoundLightManager::*member) const {
  // The manager is read once and tested, because SM() can be null. The member pointer picks which
  // clip field to read, and the returned shared_ptr shares ownership, so the clip outlives the
  // manager if a caller still holds it.
  SoundLightManager* sound = SM();
  return sound ? sound->*member : nullptr;
}

SoundLightManager* ComponentCore::SM() const { return SingletonPersistent<SoundLightManager>::Instance(); }
AdsController* ComponentCore::ADS() const { return SingletonPersistent<AdsController>::Instance(); }
IronsourceAdsController* ComponentCore::IRONSOURCEADS() const {
  return SingletonPersistent<IronsourceAdsController>::Instance();
}
GoogleMobileAdsController* ComponentCore::GOOGLEADS() const {
  return SingletonPersistent<GoogleMobileAdsController>::Instance();
}
