/*
 * Runs three advert formats over the AdNetwork, each with its own loading policy. Rewarded videos
 * keep themselves stocked: Init starts the first load, and a failed load, a failed show or a close
 * leads to the next. Interstitials load only when the game asks, and banners go on screen as soon
 * as they fill. The ready and loading flags carry the state between calls and are updated before
 * the matching event is raised, so a listener may call straight back in.
 */
#include "services/ads/MediationSdk.h"

#include <cctype>

#include "eng/core/Log.h"
#include "services/ads/AdNetwork.h"
#include "services/ads/AdOverlay.h"

namespace services {

namespace {
constexpr const char* kNetworkName = "GlowAdNetwork";
constexpr const char* kInstance = "Bidding";

// Accepts exactly nine hexadecimal digits in either case. The cast is needed because isxdigit is
// undefined for negative char values.
bool IsAppKey(const std::string& key) {
  if (key.size() != 9) return false;
  for (char c : key)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}
}  // namespace

MediationSdk& MediationSdk::Current() { return eng::World::Current().Module<MediationSdk>(); }

bool MediationSdk::Init(const std::string& appKey) {
  // A repeated call succeeds without looking at its key; the first valid one stays in force.
  if (initialized_) return true;
  if (!IsAppKey(appKey)) {
    eng::Log::Error("mediation: the app key '", appKey, "' is not 9 hexadecimal digits; adverts stay off");
    return false;
  }
  appKey_ = appKey;
  initialized_ = true;
  LoadRewarded();
  return true;
}

void MediationSdk::ValidateIntegration() const {
  eng::Log::Info("mediation: integration ", initialized_ ? "valid" : "not started", ", adapter ", kNetworkName,
                 ", consent ", consent_ ? "given" : "not given");
}

void MediationSdk::InitQuality(const std::string& appKey) { quality_ = IsAppKey(appKey); }

void MediationSdk::LoadRewarded() {
  // Allows one load at a time and none while a video is waiting, so repeated calls are harmless.
  if (rewardedLoading_ || rewardedAvailable_) return;
  rewardedLoading_ = true;
  AdNetwork::Current().RequestLoad(AdFormat::Rewarded, [this](bool filled, const std::string&) {
    // Cleared first, otherwise the retry five seconds after a failed load would be stopped by the
    // guard above.
    rewardedLoading_ = false;
    if (filled) {
      rewardedAvailable_ = true;
      rewardedAvailable.Invoke();
    } else {
      // The SDK keeps trying on its own, as the real one does.
      AdNetwork::Current().After(5.0, [this] { LoadRewarded(); });
    }
  });
}

// Revenue of zero or less is left unset rather than reported as 0. The data lives on the stack, so
// listeners must copy what they want to keep after the event.
void MediationSdk::ReportImpression(const char* adUnit, double revenue) {
  ImpressionData data{kNetworkName, kInstance, adUnit, std::nullopt};
  if (revenue > 0) data.revenue = revenue;
  impressionSuccess.Invoke(&data);
}

void MediationSdk::ShowRewardedVideo() {
  AdNetwork& net = AdNetwork::Current();
  if (!rewardedAvailable_) {
    rewardedShowFailed.Invoke("no rewarded video available");
    return;
  }
  // The video is spent before anything else happens: a second show is refused, and the
  // LoadRewarded calls below get past their guard.
  rewardedAvailable_ = false;
  rewardedUnavailable.Invoke();
  if (!net.DecideShow(AdFormat::Rewarded)) {
    rewardedShowFailed.Invoke("the video could not be played");
    LoadRewarded();
    return;
  }
  AdOverlay::Setup setup;
  setup.kind = AdOverlay::Kind::Rewarded;
  setup.personalised = consent_;
  setup.seconds = net.settings().rewardedSeconds;
  setup.advertiser = AdNetwork::Current().Advertiser();
  setup.onRewarded = [this] { rewardedRewarded.Invoke(); };
  setup.onClicked = [this] { rewardedClicked.Invoke(); };
  // How the video ended is ignored here, because the reward has its own event, which comes before
  // this one when the countdown was completed. The next load starts only after the close listeners
  // have run.
  setup.onClosed = [this](OverlayEnd) {
    rewardedClosed.Invoke();
    LoadRewarded();
  };
  AdOverlay::Create(setup);
  rewardedOpened.Invoke();
  ReportImpression("rewarded_video", net.RevenueFor(AdFormat::Rewarded));
}

void MediationSdk::LoadInterstitial() {
  if (interstitialLoading_ || interstitialReady_) return;
  // Counts requests made before the SDK is started, but not those dropped by the guard above.
  ++interstitialLoads_;
  if (!initialized_) {
    interstitialLoadFailed.Invoke("the SDK is not started");
    return;
  }
  interstitialLoading_ = true;
  AdNetwork::Current().RequestLoad(AdFormat::Interstitial, [this](bool filled, const std::string& error) {
    interstitialLoading_ = false;
    // Unlike a rewarded video, an unfilled interstitial is not retried; the game has to call
    // LoadInterstitial again.
    interstitialReady_ = filled;
    if (filled)
      interstitialReady.Invoke();
    else
      interstitialLoadFailed.Invoke(error);
  });
}

void MediationSdk::ShowInterstitial() {
  AdNetwork& net = AdNetwork::Current();
  if (!interstitialReady_) {
    interstitialShowFailed.Invoke("no interstitial loaded");
    return;
  }
  // Used up even if the show then fails, and nothing reloads it from here.
  interstitialReady_ = false;
  if (!net.DecideShow(AdFormat::Interstitial)) {
    interstitialShowFailed.Invoke("the interstitial could not be shown");
    return;
  }
  AdOverlay::Setup setup;
  setup.kind = AdOverlay::Kind::Interstitial;
  setup.personalised = consent_;
  setup.seconds = net.settings().interstitialCloseAfter;
  setup.advertiser = AdNetwork::Current().Advertiser();
  setup.onClicked = [this] { interstitialClicked.Invoke(); };
  setup.onClosed = [this](OverlayEnd) { interstitialClosed.Invoke(); };
  AdOverlay::Create(setup);
  interstitialOpened.Invoke();
  interstitialShowSucceeded.Invoke();
  ReportImpression("interstitial", net.RevenueFor(AdFormat::Interstitial));
}

void MediationSdk::LoadBanner(MediationBannerPosition position) {
  ++bannerLoads_;
  // Kept for DisplayBanner, which reads it when it builds an overlay; a banner already on screen
  // does not move.
  bannerPosition_ = position;
  if (!initialized_) {
    bannerLoadFailed.Invoke("the SDK is not started");
    return;
  }
  AdNetwork::Current().RequestLoad(AdFormat::Banner, [this](bool filled, const std::string& error) {
    bannerLoaded_ = filled;
    if (!filled) {
      bannerLoadFailed.Invoke(error);
      return;
    }
    DisplayBanner();  // a loaded banner is on screen
    bannerLoaded.Invoke();
    ReportImpression("banner", AdNetwork::Current().RevenueFor(AdFormat::Banner));
  });
}

void MediationSdk::DisplayBanner() {
  // Does nothing without a filled load or with a banner already up. HideBanner leaves
  // bannerLoaded_ set, so a hidden banner can come back through here without a new load.
  if (!bannerLoaded_ || banner_) return;
  AdOverlay::Setup setup;
  setup.kind = AdOverlay::Kind::Banner;
  setup.top = bannerPosition_ == MediationBannerPosition::Top;
  setup.personalised = consent_;
  setup.advertiser = AdNetwork::Current().Advertiser();
  setup.onClicked = [this] {
    bannerClicked.Invoke();
    bannerScreenPresented.Invoke();
  };
  banner_ = AdOverlay::Create(setup);
}

void MediationSdk::HideBanner() {
  if (banner_) banner_->Dismiss();
  // Emptied so that the check in DisplayBanner lets the next banner through.
  banner_ = nullptr;
}

}  // namespace services
