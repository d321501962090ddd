#pragma once
// FirebaseAnalyticsController: the game's analytics vocabulary, and the date of the first run
// for the "days_playing" user property.
#include <chrono>
#include <string>

#include "ads/AdsSource.h"
#include "core/Singleton.h"
#include "services/analytics/Analytics.h"

class FirebaseAnalyticsController : public Singleton<FirebaseAnalyticsController> {
 public:
  using Clock = std::chrono::system_clock;
  static inline Clock::time_point startDate{};
  static inline Clock::time_point today{};
  /// The clock the days are counted on; tests set it.
  static inline Clock::time_point (*Now)() = [] { return Clock::now(); };

  void SetUserProperty(const std::string& name, const std::string& property);
  void LogEvent(const std::string& name, const services::AnalyticsParam& nameParameter);
  void LogEvent(const std::string& name, const services::AnalyticsParams& nameParameter);
  void AdsShow(AdsSource source);
  void AdsViewed(AdsSource source, int level);
  void EarnCoin(int value, const std::string& pos);
  void SpentCoin(int value, const std::string& pos, const std::string& item);
  void LogEventLevelStart();
  void LogEventLevelWin(float timestart);
  void LogEventLevelLose(float timestart);
  void LogEventRewardVideoShow(const std::string& place);
  void LogEventInterstitialShow(const std::string& place);
  void SetUserPropertyLevelReach();
  void SetUserPropertyDaysPlaying();
  void SetUserPropertyTotalSpent();
  void SetUserPropertyTotalEarn();
  static std::string GetDaysPassed();

  /// The text "DateInitialized" holds, and back.
  static std::string FormatDate(Clock::time_point t);
  static bool ParseDate(const std::string& text, Clock::time_point& out);

  void Start() override;

 private:
  void SetStartDate();
};
