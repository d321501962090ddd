// --demo adverts: the advert overlays one after another over the game scene, to look at them
// (and for screenshots): a rewarded video with its countdown from 1 s, watched to the end and
// closed at 6.5 s; the bottom banner from 7 s, reloaded at 8 s as a collapsible one that opens
// large and is folded at 9.5 s; a medium rectangle over the screen's centre from 10.5 s (the
// banner turns normal under it); the consent form from 13.5 s.
#include "Demos.h"
#include "ads/AdsController.h"
#include "ads/GoogleMobileAdsController.h"
#include "ads/IronsourceAdsController.h"
#include "content/Content.h"
#include "content/scenes/MasterScene.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/storage/Preferences.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/RectTransform.h"
#include "services/ads/AdNetwork.h"
#include "services/ads/AdOverlay.h"
#include "services/consent/Consent.h"

namespace demos {

namespace {

class AdvertTour : public eng::Behaviour {
 public:
  eng::Ref<AdsController> ads;
  eng::Ref<IronsourceAdsController> mediation;
  eng::Ref<GoogleMobileAdsController> banners;
  eng::Ref<eng::Transform> mrecAnchor;

 protected:
  void Update() override {
    t_ += eng::Time::unscaledDeltaTime();
    if (At(0.3f)) mediation->SetAdsTrackingAndInitIronsource();
    if (At(1.0f)) ads->ShowVideoReward([] { eng::Log::Info("advert tour: reward earned"); }, nullptr, "XCoin");
    if (At(6.5f))
      if (services::AdOverlay* video = services::AdNetwork::Current().showingFullScreen()) video->Close();
    if (At(7.0f)) banners->InitBanner();
    if (At(9.5f))
      for (const auto& overlay : services::AdNetwork::Current().overlays())
        if (overlay && overlay->expanded()) overlay->Fold();
    if (At(10.5f)) banners->InitMrecBanner(mrecAnchor.Get());
    if (At(13.5f)) {
      banners->HideMrecBanner();
      services::ConsentInformation& consent = services::ConsentInformation::Current();
      consent.Configure({.region = "EEA", .storeFile = ""});
      consent.Update({}, [&consent](services::ConsentError) { consent.LoadAndShowConsentFormIfRequired(nullptr); });
    }
    last_ = t_;
  }

 private:
  bool At(float s) const { return last_ < s && t_ >= s; }
  float t_ = 0, last_ = -1;
};

void BuildAdvertsDemo(eng::Scene& scene) {
  // The demo must not touch the player's save.
  eng::Preferences::OpenInMemory();
  content::RegisterAll();
  content::BuildMasterScene(scene);

  services::AdNetworkSettings s;
  s.scripted = true;  // every load fills, every show goes ahead
  s.loadDelaySeconds = 0.2;
  s.rewardedSeconds = 5;
  s.seed = 3;
  services::AdNetwork::Current().Configure(s);

  auto* tour = eng::GameObject::Create("Advert Tour")->AddComponent<AdvertTour>();
  tour->ads = eng::GameObject::Create("AdsController")->AddComponent<AdsController>();
  tour->mediation = eng::GameObject::Create("IronsourceAdsController")->AddComponent<IronsourceAdsController>();
  tour->banners = eng::GameObject::Create("GoogleMobileAdsController")->AddComponent<GoogleMobileAdsController>();
  tour->ads->show_open_ads = false;
  tour->ads->timeReloadCollapAd = 1;  // the banner's first reload, a collapsible one, at 8 s

  // The MREC's anchor: a UI object at the centre of the screen, as the win panel's would be.
  eng::GameObject* canvas = eng::GameObject::Create("Mrec Anchor Canvas");
  canvas->AddComponent<eng::ui::Canvas>();
  eng::ui::RectTransform* anchor = eng::ui::CreateUiObject("Mrec Anchor", &eng::ui::RequireRect(*canvas));
  anchor->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  anchor->SetAnchoredPosition({0, 0});
  tour->mrecAnchor = &anchor->transform();
}

const DemoRegistration kRegistration("adverts", BuildAdvertsDemo);

}  // namespace

}  // namespace demos
