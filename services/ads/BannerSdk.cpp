/*
 * Turns the network's answers into the events of banner views and app-open adverts. A filled
 * banner load goes straight on screen through ShowLoaded, whereas an app-open load yields a handle
 * that the game shows later, once. Both take their consent wording from BannerSdk, so SetPrivacy
 * has to come before an overlay is built to affect it. Callbacks that can outlive a view hold it
 * weakly and check that it still exists.
 */
#include "services/ads/BannerSdk.h"

#include <cmath>

#include "eng/core/Log.h"
#include "eng/platform/Screen.h"
#include "services/ads/AdNetwork.h"
#include "services/ads/AdOverlay.h"

namespace services {

namespace {
constexpr const char* kSourceName = "GlowAdNetwork";

// The counter is shared by banners, rectangles and app-open adverts, so ids run response-1,
// response-2 and so on without repeating in one process.
ResponseInfo NewResponse(const char* sourceId) {
  static int next = 1;
  return {"response-" + std::to_string(next++), sourceId, kSourceName};
}

AdValue PaidValue(AdFormat format) {
  // Converts dollars to millionths: 0.0004 becomes 400. Rounding rather than truncating stops a
  // product that lands just under a whole number from losing one.
  return {std::llround(AdNetwork::Current().RevenueFor(format) * 1e6), "USD"};
}
}  // namespace

std::string ResponseInfo::ToString() const {
  return "{ResponseId: " + responseId + ", AdSource: " + adSourceName + " (" + adSourceId + ")}";
}

BannerSdk& BannerSdk::Current() { return eng::World::Current().Module<BannerSdk>(); }

void BannerSdk::Initialize(std::function<void()> onComplete) {
  // Even with nothing to wait for, the completion is put off to the frame loop, so callers never
  // see it run inside Initialize. The flag is set first, so the callback can rely on
  // initialized().
  AdNetwork::Current().After(0, [this, onComplete = std::move(onComplete)] {
    initialized_ = true;
    if (onComplete) onComplete();
  });
}

void BannerSdk::SetPrivacy(bool ccpaDoNotSell, bool gdprConsent, const std::string& consentVersion) {
  ccpa_ = ccpaDoNotSell;
  gdprConsent_ = gdprConsent;
  consentVersion_ = consentVersion;
}

// 160 dpi is the density at which one unit equals one pixel; a 320 dpi screen gives 2.
float BannerSdk::Density() { return eng::Screen::dpi() / 160.0f; }

// --- Banner views ------------------------------------------------------------------------------

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size, AdPosition position) {
  // Uses new because the constructor is private and out of make_shared's reach. Shared ownership
  // is required, since LoadAd and ShowLoaded call weak_from_this.
  return std::shared_ptr<BannerView>(new BannerView(std::move(unitId), size, position));
}

BannerView::~BannerView() {
  if (overlay_) overlay_->Dismiss();
}

float BannerView::GetWidthInPixels() const {
  if (size_ == AdSize::AdaptiveBanner) return static_cast<float>(eng::Screen::width());
  return 300 * BannerSdk::Density();
}
float BannerView::GetHeightInPixels() const {
  // At a density of 2 a medium rectangle measures 600 by 500 pixels, and an adaptive banner is 100
  // high.
  return (size_ == AdSize::AdaptiveBanner ? 50.0f : 250.0f) * BannerSdk::Density();
}

// An overlay reads its place only while being built, so one on screen is replaced. No load,
// impression or paid event is repeated. Without an overlay the position simply waits for the next
// fill.
void BannerView::SetPosition(int xDp, int yDp) {
  positionDp_ = {static_cast<float>(xDp), static_cast<float>(yDp)};
  if (overlay_) {
    overlay_->Dismiss();
    overlay_ = nullptr;
    ShowLoaded();
  }
}

void BannerView::LoadAd(const AdRequest& request) {
  if (destroyed_) return;
  ++loads_;
  lastRequest_ = request;
  const AdFormat format = size_ == AdSize::MediumRectangle ? AdFormat::Mrec : AdFormat::Banner;
  // A weak handle lets the owner drop the view while a load is pending; the answer is then
  // ignored.
  std::weak_ptr<BannerView> weak = weak_from_this();
  AdNetwork::Current().RequestLoad(format, [weak, format](bool filled, const std::string& error) {
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    if (!filled) {
      self->OnBannerAdLoadFailed.Invoke(error);
      return;
    }
    self->response_ = NewResponse(format == AdFormat::Mrec ? "mrec-source" : "banner-source");
    self->ShowLoaded();
    self->OnBannerAdLoaded.Invoke();
    // Listeners may destroy the view from inside an event, so the flag is tested again before each
    // later one. The locked handle keeps the object itself alive until the last.
    if (self->destroyed_) return;
    self->OnAdImpressionRecorded.Invoke();
    if (!self->destroyed_) self->OnAdPaid.Invoke(PaidValue(format));
  });
}

void BannerView::ShowLoaded() {
  if (overlay_) overlay_->Dismiss();
  AdOverlay::Setup setup;
  setup.kind = size_ == AdSize::MediumRectangle ? AdOverlay::Kind::Mrec : AdOverlay::Kind::Banner;
  setup.top = position_ == AdPosition::Top;
  setup.personalised = BannerSdk::Current().gdprConsent();
  setup.advertiser = AdNetwork::Current().Advertiser();
  // A collapsible request names the edge it folds towards; an empty one is an ordinary banner.
  if (auto it = lastRequest_.extras.find("collapsible"); it != lastRequest_.extras.end())
    setup.collapsible = size_ != AdSize::MediumRectangle && (it->second == "top" || it->second == "bottom");
  // Only a medium rectangle uses this place and size; a banner is laid out from its edge of the
  // screen.
  setup.topLeftPx = positionDp_ * BannerSdk::Density();
  setup.sizePx = {GetWidthInPixels(), GetHeightInPixels()};
  // A strong handle here would let the overlay keep its own view alive, and the destructor that
  // removes the overlay would not run.
  std::weak_ptr<BannerView> weak = weak_from_this();
  setup.onClicked = [weak] {
    if (auto self = weak.lock()) self->OnAdClicked.Invoke();
  };
  overlay_ = AdOverlay::Create(setup);
}

void BannerView::Destroy() {
  // Set before anything else so that pending loads are dropped and LoadAd refuses new ones.
  destroyed_ = true;
  if (overlay_) overlay_->Dismiss();
  overlay_ = nullptr;
}

// --- App-open adverts --------------------------------------------------------------------------

void AppOpenAd::Load(std::string unitId, const AdRequest&, LoadCallback done) {
  // The callback gets either a handle and no error, or a null handle and the reason.
  AdNetwork::Current().RequestLoad(AdFormat::AppOpen, [unitId, done = std::move(done)](bool filled, const std::string& error) {
    if (!done) return;
    if (!filled) {
      done(nullptr, error);
      return;
    }
    auto ad = std::make_shared<AppOpenAd>();
    ad->unitId_ = unitId;
    ad->response_ = NewResponse("app-open-source");
    done(ad, std::nullopt);
  });
}

void AppOpenAd::Show() {
  AdNetwork& net = AdNetwork::Current();
  if (!CanShowAd()) {
    OnAdFullScreenContentFailed.Invoke("the advert was already shown or destroyed");
    return;
  }
  // Marked before the show is decided, so a failed show uses the handle up too and the game must
  // load another.
  shown_ = true;
  if (!net.DecideShow(AdFormat::AppOpen)) {
    OnAdFullScreenContentFailed.Invoke("the advert could not be shown");
    return;
  }
  AdOverlay::Setup setup;
  setup.kind = AdOverlay::Kind::AppOpen;
  setup.personalised = BannerSdk::Current().gdprConsent();
  setup.seconds = net.settings().interstitialCloseAfter;
  setup.advertiser = net.Advertiser();
  std::weak_ptr<AppOpenAd> weak = weak_from_this();
  setup.onClicked = [weak] {
    if (auto self = weak.lock()) self->OnAdClicked.Invoke();
  };
  // The handle stays alive while its overlay is up, so the close always reaches its listeners.
  auto self = shared_from_this();
  // This strong reference is released once the close callback has run, because End moves the
  // callback out of the overlay.
  setup.onClosed = [self](OverlayEnd) { self->OnAdFullScreenContentClosed.Invoke(); };
  AdOverlay::Create(setup);
  OnAdFullScreenContentOpened.Invoke();
  OnAdImpressionRecorded.Invoke();
  OnAdPaid.Invoke(PaidValue(AdFormat::AppOpen));
}

}  // namespace services
