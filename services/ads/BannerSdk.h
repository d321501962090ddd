#pragma once
// The banner advert SDK stand-in: banner views (adaptive full-width banners, collapsible on
// request, and medium rectangles) and app-open adverts, with paid events in micros. Views and
// adverts are shared handles: a load that answers after its view was destroyed is dropped.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "eng/core/Event.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"
#include "eng/core/World.h"

namespace services {

class AdOverlay;

enum class AdSize { AdaptiveBanner, MediumRectangle };
enum class AdPosition { Top, Bottom, TopLeft };

struct AdRequest {
  std::map<std::string, std::string> extras;
};
struct AdValue {
  long long valueMicros = 0;
  std::string currencyCode;
};
struct ResponseInfo {
  std::string responseId, adSourceId, adSourceName;
  std::string ToString() const;
};

class BannerSdk final : public eng::WorldModule {
 public:
  static BannerSdk& Current();
  /// The mediation network kind reported with revenue.
  static constexpr const char* kMediationKind = "googleadmob";

  /// Starts the SDK; `onComplete` runs on the main thread a frame later.
  void Initialize(std::function<void()> onComplete);
  bool initialized() const { return initialized_; }
  /// The mediation adapter's privacy statuses: do-not-sell (CCPA) and GDPR consent.
  void SetPrivacy(bool ccpaDoNotSell, bool gdprConsent, const std::string& consentVersion);
  bool gdprConsent() const { return gdprConsent_; }
  const std::string& consentVersion() const { return consentVersion_; }
  /// Density-independent pixels to screen pixels.
  static float Density();

 private:
  bool initialized_ = false;
  bool ccpa_ = false, gdprConsent_ = false;
  std::string consentVersion_;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(const AdRequest& request);
  /// Takes it off screen for good; later loads are dropped.
  void Destroy();
  /// Top-left corner in density-independent pixels from the screen's top left.
  void SetPosition(int xDp, int yDp);
  float GetWidthInPixels() const;
  float GetHeightInPixels() const;
  ResponseInfo GetResponseInfo() const { return response_; }

  const std::string& unitId() const { return unitId_; }
  AdSize size() const { return size_; }
  const AdRequest& lastRequest() const { return lastRequest_; }
  int loads() const { return loads_; }
  bool destroyed() const { return destroyed_; }
  bool onScreen() const { return static_cast<bool>(overlay_); }
  /// The overlay on screen, or null (valid until the banner is reloaded or destroyed).
  AdOverlay* overlay() const { return overlay_.Get(); }
  eng::Vec2 positionDp() const { return positionDp_; }

  eng::Event<> OnBannerAdLoaded, OnAdImpressionRecorded, OnAdClicked, OnAdFullScreenContentOpened,
      OnAdFullScreenContentClosed;
  eng::Event<std::string> OnBannerAdLoadFailed;
  eng::Event<AdValue> OnAdPaid;

 private:
  BannerView(std::string unitId, AdSize size, AdPosition position);
  void ShowLoaded();
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  eng::Vec2 positionDp_{0, 0};
  AdRequest lastRequest_;
  int loads_ = 0;
  bool destroyed_ = false;
  ResponseInfo response_;
  eng::Ref<AdOverlay> overlay_;
};

class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<std::string> error)>;
  /// Answers after the network's load delay, on the main thread.
  static void Load(std::string unitId, const AdRequest& request, LoadCallback done);

  bool CanShowAd() const { return !destroyed_ && !shown_; }
  void Show();
  void Destroy() { destroyed_ = true; }
  ResponseInfo GetResponseInfo() const { return response_; }
  const std::string& unitId() const { return unitId_; }

  eng::Event<AdValue> OnAdPaid;
  eng::Event<> OnAdImpressionRecorded, OnAdClicked, OnAdFullScreenContentOpened, OnAdFullScreenContentClosed;
  eng::Event<std::string> OnAdFullScreenContentFailed;

 private:
  std::string unitId_;
  bool destroyed_ = false, shown_ = false;
  ResponseInfo response_;
};

}  // namespace services
