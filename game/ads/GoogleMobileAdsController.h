#pragma once
// GoogleMobileAdsController: the banner advert SDK's wrapper. A full-width banner reloaded every
// `timeReloadCollapAd` seconds of real time (collapsible while no MREC is up), an MREC placed
// over a given object (the win panel's), and an app-open advert shown once over the splash.
#include <chrono>
#include <memory>
#include <string>

#include "ads/BannerPosition.h"
#include "ads/BannerType.h"
#include "core/SingletonPersistent.h"
#include "eng/async/Routine.h"

namespace eng {
class Transform;
}
namespace services {
class AppOpenAd;
class BannerView;
struct AdValue;
struct ResponseInfo;
}  // namespace services

class GoogleMobileAdsController : public SingletonPersistent<GoogleMobileAdsController> {
 public:
  using Clock = std::chrono::system_clock;
  /// The clock an app-open advert's four hours are counted on; a recorded session pins it.
  static inline Clock::time_point (*Now)() = [] { return Clock::now(); };

  BannerPosition bannerPosition = BannerPosition::Bottom;
  bool isDebug = false;         // use the debug ad unit ids
  /// Set when an app-open advert has just closed; the loading bar reads and clears it.
  static inline bool appOpenAdClose = false;

  // Ad unit ids: settings ("ads.units.<kind>.production" / ".debug").
  std::string BannerAdUnitId() const;
  std::string MrecBannerAdUnitId() const;
  std::string AppOpenAdUnitId() const;
  std::string AppOpenAdLiftoffUnitId() const;
  bool AppOpenAdIsAvailable() const;

  virtual void Init();
  void InitMediation();
  virtual void InitBanner();
  void LoadBanner(BannerType type, bool countDownReload);
  void ShowBanner();
  virtual void HideBanner();
  /// Shows a medium rectangle over `mrecTransform` (a UI object of the win panel).
  virtual void InitMrecBanner(eng::Transform* mrecTransform);
  void LoadMrecBanner(eng::Transform* mrecTransform);
  void ShowMrecBanner(eng::Transform* mrecTransform);
  virtual void HideMrecBanner();
  void InitAppOpenAd() { LoadAppOpenAd(); }
  void LoadAppOpenAd();
  void ShowAppOpenAd();

  // What tests and the bot read.
  services::BannerView* bannerView() const { return bannerView_.get(); }
  services::BannerView* mrecBannerView() const { return mrecBannerView_.get(); }
  services::AppOpenAd* appOpenAd() const { return appOpenAd_.get(); }
  bool reloadCountingDown() const { return countDownReloadBannerAd.running(); }
  bool isShowingAppOpenAd() const { return isShowingAppOpenAd_; }
  /// When the loaded app-open advert stops being shown (tests move it).
  Clock::time_point appOpenAdExpireTime{};

 private:
  void StartCountDownReloadAd();
  void StopCountDownReloadAd();
  static eng::Routine CountDownReload(GoogleMobileAdsController* self, float seconds);
  static eng::Task ShowAppOpenLater(eng::Ref<GoogleMobileAdsController> self);
  void ListenToBanner(services::BannerView& view, const char* name, const char* format);
  void ListenToAppOpen(services::AppOpenAd& ad);
  void ReportPaid(const char* who, const char* format, const services::AdValue& v, const services::ResponseInfo& info,
                  bool usdForAttribution);
  std::string UnitId(const char* kind) const;

  std::shared_ptr<services::AppOpenAd> appOpenAd_;
  std::shared_ptr<services::BannerView> bannerView_;
  std::shared_ptr<services::BannerView> mrecBannerView_;
  eng::RoutineHandle countDownReloadBannerAd;
  bool isShowingAppOpenAd_ = false;
};
