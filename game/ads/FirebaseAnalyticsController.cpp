/*
 * Turns game happenings into named analytics events and user properties, and keeps the date of the
 * first run in the preferences as local-time text. The event helpers build their parameters and
 * pass through the LogEvent overloads, and the property helpers through SetUserProperty, so those
 * three methods are the way out to the service. Start must settle startDate before the day count
 * is sent, as GetDaysPassed measures from it. FormatDate and ParseDate share one format and have
 * to change together.
 */
#include "ads/FirebaseAnalyticsController.h"

#include <cmath>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/storage/Preferences.h"

namespace {

const char* SourceName(AdsSource s) {
  switch (s) {
    case AdsSource::Full_ad: return "Full_ad";
    case AdsSource::Suggest: return "Suggest";
    case AdsSource::Remove_Ad: return "Remove_Ad";
    case AdsSource::Draw_fail: return "Draw_fail";
  }
  // Reached only by a value outside the enumeration, which then yields an empty name.
  return "";
}

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can hold for non-ASCII bytes.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The device's default date-and-time format, fixed here so that a stored date reads back.
constexpr const char* kDateFormat = "%m/%d/%Y %H:%M:%S";

}  // namespace

std::string FirebaseAnalyticsController::FormatDate(Clock::time_point t) {
  const std::time_t c = Clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&c, &tm);
  std::ostringstream out;
  out << std::put_time(&tm, kDateFormat);
  return out.str();
}

// Accepts text only if the whole of it matches the format, and leaves out untouched on failure.
// The text carries no time zone, so it is read in the zone the device has now.
bool FirebaseAnalyticsController::ParseDate(const std::string& text, Clock::time_point& out) {
  std::tm tm{};
  std::istringstream in(text);
  in >> std::get_time(&tm, kDateFormat);
  if (in.fail()) return false;
  in >> std::ws;
  // Anything but white space after the date is refused, so a time followed by "PM" fails instead
  // of being read as a morning hour.
  if (!in.eof()) return false;
  // get_time does not set the daylight-saving field, and the zero left there would mean standard
  // time. With -1, mktime works it out for that date; otherwise summer times could come back an
  // hour off.
  tm.tm_isdst = -1;
  const std::time_t c = std::mktime(&tm);
  // mktime uses -1 for failure, so the one real instant with that value, a second before the
  // epoch, is refused too.
  if (c == -1) return false;
  out = Clock::from_time_t(c);
  return true;
}

void FirebaseAnalyticsController::Start() {
  // Has to come first: until it runs startDate is the clock's epoch, and the day count would be
  // measured from there.
  SetStartDate();
  SetUserPropertyDaysPlaying();
}

void FirebaseAnalyticsController::SetStartDate() {
  if (eng::Preferences::HasKey("DateInitialized")) {
    const std::string stored = eng::Preferences::GetString("DateInitialized");
    if (ParseDate(stored, startDate)) return;
    // A date the device can no longer read (its format changed) starts the count again.
    eng::Log::Warning("preferences: \"DateInitialized\" holds '", stored, "', which is not a date; using now");
  }
  startDate = Now();
  eng::Preferences::SetString("DateInitialized", FormatDate(startDate));
}

std::string FirebaseAnalyticsController::GetDaysPassed() {
  today = Now();
  // Rounds to the nearest day rather than counting finished ones: 11 hours give 0.46 and "0", 36
  // hours give 1.5 and "2". A clock set back before the first run gives a negative count.
  const double days = std::chrono::duration<double>(today - startDate).count() / 86400.0;
  return std::to_string(static_cast<long long>(std::round(days)));
}

void FirebaseAnalyticsController::SetUserProperty(const std::string& name, const std::string& property) {
  services::Analytics::Current().SetUserProperty(name, property);
}
void FirebaseAnalyticsController::LogEvent(const std::string& name, const services::AnalyticsParam& p) {
  services::Analytics::Current().LogEvent(name, {p});
}
void FirebaseAnalyticsController::LogEvent(const std::string& name, const services::AnalyticsParams& p) {
  services::Analytics::Current().LogEvent(name, p);
}
void FirebaseAnalyticsController::AdsShow(AdsSource source) {
  // The source is a lower-case parameter here, so Remove_Ad is sent as "remove_ad"; AdsViewed uses
  // the same name unchanged as the event name.
  LogEvent("ads_show", services::AnalyticsParam{"source", Lower(SourceName(source))});
}
void FirebaseAnalyticsController::AdsViewed(AdsSource source, int level) {
  LogEvent(SourceName(source), services::AnalyticsParam{"level", "lv" + std::to_string(level)});
}
void FirebaseAnalyticsController::EarnCoin(int value, const std::string& pos) {
  LogEvent("coin_earn", services::AnalyticsParams{{"value", std::to_string(value)}, {"position", pos}});
}
void FirebaseAnalyticsController::SpentCoin(int value, const std::string& pos, const std::string& item) {
  LogEvent("coin_spent", services::AnalyticsParams{{"value", std::to_string(value)}, {"position", pos}, {"item", item}});
}
void FirebaseAnalyticsController::LogEventLevelStart() { LogEvent("level_start", services::AnalyticsParams{}); }
void FirebaseAnalyticsController::LogEventLevelWin(float timestart) {
  // timestart must be an earlier reading of eng::Time::time(): a start at 12.5 and a win at 72.5
  // report 60.
  LogEvent("level_win", services::AnalyticsParam{"time", static_cast<double>(eng::Time::time() - timestart)});
}
void FirebaseAnalyticsController::LogEventLevelLose(float timestart) {
  LogEvent("level_lose", services::AnalyticsParam{"time", static_cast<double>(eng::Time::time() - timestart)});
}
void FirebaseAnalyticsController::LogEventRewardVideoShow(const std::string& place) {
  LogEvent("rewarded_video_show", services::AnalyticsParam{"placement", place});
}
void FirebaseAnalyticsController::LogEventInterstitialShow(const std::string& place) {
  LogEvent("Interstitial_show", services::AnalyticsParam{"placement", place});
}
void FirebaseAnalyticsController::SetUserPropertyLevelReach() { SetUserProperty("level_reach", ""); }
void FirebaseAnalyticsController::SetUserPropertyDaysPlaying() { SetUserProperty("days_playing", GetDaysPassed()); }
void FirebaseAnalyticsController::SetUserPropertyTotalSpent() {
  SetUserProperty("total_spent", std::to_string(eng::Preferences::GetInt("total_spent", 0)));
}
void FirebaseAnalyticsController::SetUserPropertyTotalEarn() {
  // The preference key is "totalEarn" while the property is "total_earn"; the two spellings are
  // separate names and must each stay as they are.
  SetUserProperty("total_earn", std::to_string(eng::Preferences::GetInt("totalEarn", 0)));
}
