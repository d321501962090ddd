#pragma once
// The base of game components that reach the managers.
#include <memory>

#include "eng/audio/AudioClip.h"
#include "eng/core/Component.h"

class GameManager;
class Helper;
class UIManager;
class GirlsManager;
class BaseManager;
class SoundLightManager;
class AdsController;
class IronsourceAdsController;
class GoogleMobileAdsController;

class ComponentCore : public eng::Behaviour {
 protected:
  /// The sound manager's clip `member` (`&SoundLightManager::Pop`), or none before the manager exists.
  std::shared_ptr<const eng::AudioClip> Clip(std::shared_ptr<const eng::AudioClip> SoundLightManager::*member) const;
  // Each is a direct read of the manager's singleton: the scene ones find or create their
  // manager, the cross-scene ones are null until the start-up scene made them.
  GameManager* GM() const;
  Helper* HP() const;
  UIManager* UIM() const;
  GirlsManager* GirlManager() const;
  ::BaseManager* BaseManager() const;
  SoundLightManager* SM() const;
  AdsController* ADS() const;
  IronsourceAdsController* IRONSOURCEADS() const;
  GoogleMobileAdsController* GOOGLEADS() const;
};
