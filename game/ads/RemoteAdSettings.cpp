/*
 * Fetches each setting by key through the supplied `value` function and fills a RemoteAdSettings.
 * Numeric keys pass through `number`, which substitutes the offline value when the entry cannot be
 * parsed or is out of range, and `whole` then cuts the result to an integer. Flags and
 * `is_open_ads` are taken without a range check.
 */
#include "ads/RemoteAdSettings.h"

#include <cmath>

#include "eng/core/Log.h"

RemoteAdSettings ReadRemoteAdSettings(const std::function<services::ConfigValue(const std::string&)>& value) {
  RemoteAdSettings s;
  // Whole seconds or levels: cut toward zero, as the game has always read them. The ranges keep
  // the cut from overflowing and the pacing from running backwards.
  auto number = [&](const char* key, double offline, double min, double max) {
    const std::optional<double> v = value(key).DoubleValue();
    if (!v) {
      eng::Log::Warning("remote configuration: \"", key, "\" is missing or not a number; using ", offline);
      return offline;
    }
    // Written as a negated in-range test so that NaN, which fails both comparisons, also falls
    // back to `offline`.
    if (!(*v >= min && *v <= max)) {
      eng::Log::Warning("remote configuration: \"", key, "\" is ", *v, ", not from ", min, " to ", max, "; using ", offline);
      return offline;
    }
    return *v;
  };
  auto whole = [&](const char* key, int offline, double min, double max) {
    // The range is checked before the cut: 24.9 becomes 24, but -0.5 with a minimum of 0 is
    // refused, not cut to 0.
    return static_cast<int>(std::trunc(number(key, offline, min, max)));
  };
  auto flag = [&](const char* key) { return value(key).BooleanValue(); };

  s.timeReloadCollapAd = static_cast<float>(number("time_reload_collap_ad", 30, 0, 86400));
  s.ads_interval_afk = whole("ads_afk", 20, 0, 86400);
  s.ads_interval = whole("ads_interval", 25, 0, 86400);
  s.rating_location = whole("rating_location", 2, 0, 1e9);
  s.resume_ads = flag("resume_ads");
  s.rating_popup = flag("rating_popup");
  // Sent in tenths.
  s.swipe_speed = static_cast<float>(whole("swipe_speed", 30, 1, 1000)) / 10.0f;
  s.showFps = flag("show_Fps");
  s.show_open_ads_first_open = flag("show_open_ads_first_open");
  s.show_mrec_admob = flag("show_mrec_admob");
  s.show_open_ads = flag("show_open_ads");
  s.ShowUMP = flag("show_UMP");
  s.show_ironsource_banner = flag("show_ironsource_banner");
  s.show_admob_banner = flag("show_admob_banner");
  s.hien_qc = flag("hien_qc");
  const std::optional<std::int64_t> openAds = value("is_open_ads").LongValue();
  if (!openAds) eng::Log::Warning("remote configuration: \"is_open_ads\" is missing or not a whole number; using 0");
  s.is_open_ads = openAds.value_or(0);
  return s;
}
