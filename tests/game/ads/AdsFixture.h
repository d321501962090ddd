#pragma once
// The lasting advert managers over the stand-in network, with a scripted network (every load
// fills and every show goes ahead unless a test scripts otherwise), a fresh store, recorders in
// place of the analytics and attribution files, and the device online.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/GoogleMobileAdsController.h"
#include "ads/IronsourceAdsController.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/core/World.h"
#include "eng/platform/Application.h"
#include "eng/platform/Screen.h"
#include "services/ads/AdNetwork.h"
#include "services/ads/AdOverlay.h"
#include "services/ads/MediationSdk.h"
#include "support/FreshStore.h"

// The facade, noting when each interstitial was asked for and with which label.
class RecordingAds : public AdsController {
 public:
  struct Ask {
    double at;
    std::string type;
  };
  std::vector<Ask> asks;
  void ShowInterstitial(std::function<void()> onAdClose, std::string type) override {
    asks.push_back({eng::Time::timeAsDouble(), type});
    AdsController::ShowInterstitial(std::move(onAdClose), std::move(type));
  }
};

class AdsTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  AdsTest() {
    eng::Screen::Set(540, 960);
    eng::Application::ForceReachability(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
    services::AdNetworkSettings s;
    s.scripted = true;
    s.loadDelaySeconds = 0.5;
    s.rewardedSeconds = 2;
    s.interstitialCloseAfter = 0.5;
    s.seed = 7;
    network().Configure(s);
    ads = eng::GameObject::Create("AdsController")->AddComponent<RecordingAds>();
    mediation = eng::GameObject::Create("IronsourceAdsController")->AddComponent<IronsourceAdsController>();
    banners = eng::GameObject::Create("GoogleMobileAdsController")->AddComponent<GoogleMobileAdsController>();
    Frames(1);
  }
  ~AdsTest() override {
    eng::Application::ClearForcedReachability();
    eng::Time::SetTimeScale(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kDt);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
  static void Offline() { eng::Application::ForceReachability(eng::NetworkReachability::NotReachable); }
  static services::AdNetwork& network() { return services::AdNetwork::Current(); }
  static services::MediationSdk& sdk() { return services::MediationSdk::Current(); }

  /// Starts the SDKs and waits for the first rewarded video and interstitial to be ready.
  void StartSdks() {
    mediation->SetAdsTrackingAndInitIronsource();
    sdk().LoadInterstitial();
    Seconds(1);
  }
  services::AdOverlay* Showing() const { return network().showingFullScreen(); }
  void CloseShowing() {
    ASSERT_NE(Showing(), nullptr);
    Showing()->Close();
  }
  std::vector<std::string> AttributionNames() const {
    std::vector<std::string> names;
    for (const auto& e : store.attribution->entries()) names.push_back(e.name);
    return names;
  }

  FreshStore store;
  eng::World world;
  RecordingAds* ads = nullptr;
  IronsourceAdsController* mediation = nullptr;
  GoogleMobileAdsController* banners = nullptr;
};
