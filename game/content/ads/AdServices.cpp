/*
 * Pushes the settings into the advert, network, remote configuration and consent services, then
 * creates the manager components on top of them. The services go first so that a manager which
 * reads one while it is being added finds it already configured. The last step joins the two
 * halves: the remote configuration's load event is routed to the AdsController, which carries on
 * from there.
 */
#include "content/ads/AdServices.h"

#include <string>

#include "ads/AdsController.h"
#include "ads/FireBaseConfig.h"
#include "ads/FireBaseRemoteConfig.h"
#include "ads/FirebaseAnalyticsController.h"
#include "ads/GoogleMobileAdsController.h"
#include "ads/IronsourceAdsController.h"
#include "ads/UMPManager.h"
#include "eng/core/GameObject.h"
#include "eng/platform/Paths.h"
#include "eng/platform/Settings.h"
#include "services/ads/AdNetwork.h"
#include "services/config/RemoteConfig.h"
#include "services/consent/Consent.h"
#include "services/network/NetworkFlips.h"

namespace content {

namespace {

void ConfigureServices() {
  namespace S = eng::Settings;
  services::AdNetwork::Current().Configure(services::AdNetworkSettings::FromSettings());
  // The flips service is configured only when its settings enable it; otherwise it is left
  // untouched.
  if (const auto flips = services::NetworkFlipsSettings::FromSettings(); flips.enabled)
    services::NetworkFlips::Current().Configure(flips);

  services::RemoteConfigSettings config;
  config.url = S::Text("remoteConfig.url", "");
  // Without a server of its own the game reads the document it ships with.
  if (config.url.empty()) config.url = "file://" + eng::Paths::DataFile("remote_config.json");
  // One hour by default, with one week (86400 * 7 = 604800 s) as the upper bound.
  config.minimumFetchIntervalSeconds = S::Number("remoteConfig.minimumFetchIntervalSeconds", 3600, 0, 86400 * 7);
  config.timeoutSeconds = S::Number("remoteConfig.fetchTimeoutSeconds", 10, 0.1, 120);
  services::RemoteConfig::DefaultInstance().Configure(config);

  services::ConsentSettings consent;
  consent.region = S::Text("consent.region", "other");
  services::ConsentInformation::Current().Configure(consent);
}

template <class T>
T* Lasting(const char* name) {
  return eng::GameObject::Create(name)->AddComponent<T>();
}

}  // namespace

void StartAdServices(bool loadingDone) {
  // The controller created below doubles as the mark that this has run, so nothing is configured
  // or created twice.
  if (AdsController::Instance()) return;
  ConfigureServices();

  auto* ads = Lasting<AdsController>("AdsController");
  ads->canShowResumeAppAds = loadingDone;
  Lasting<IronsourceAdsController>("IronsourceAdsController");
  auto* banners = Lasting<GoogleMobileAdsController>("GoogleMobileAdsController");
  banners->isDebug = eng::Settings::Bool("ads.debugUnits", false);
  banners->bannerPosition = BannerPosition::Bottom;

  auto* ump = Lasting<UMPManager>("UMPManager");
  // Only the exact text "EEA" turns this on; an absent or different value leaves it off.
  ump->_isDebug = eng::Settings::Text("consent.debugGeography", "") == "EEA";
  ump->_testDeviceIds = eng::Settings::TextList("consent.testDeviceIds", {});

  eng::GameObject* firebase = eng::GameObject::Create("FireBase");
  firebase->AddComponent<FireBaseConfig>();
  auto* remote = firebase->AddComponent<FireBaseRemoteConfig>();
  // The listener keeps a Ref, not the raw pointer, so a load that completes after the controller
  // is destroyed does nothing.
  eng::Ref<AdsController> facade(ads);
  remote->onFireBaseRemoteConfigLoad.AddListener([facade] {
    if (facade) facade->FireBaseLoad();
  });
}

}  // namespace content
