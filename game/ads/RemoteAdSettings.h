#pragma once
// The advertising and tuning values that remote configuration supplies, read from its values
// by key. A number that is missing, not a number or out of its range keeps the value a device
// without internet uses, with one warning naming the key. Pure, so that it can be fuzzed alone.
#include <cstdint>
#include <functional>
#include <string>

#include "services/config/ConfigDocument.h"

struct RemoteAdSettings {
  float timeReloadCollapAd = 30;  // seconds
  int ads_interval_afk = 20;      // seconds
  int ads_interval = 25;          // seconds
  int rating_location = 2;        // 1-based level
  float swipe_speed = 3;          // the runner's steering speed
  std::int64_t is_open_ads = 0;
  bool resume_ads = false, rating_popup = false, showFps = false, show_open_ads_first_open = false,
       show_mrec_admob = false, show_open_ads = false, ShowUMP = false, show_ironsource_banner = false,
       show_admob_banner = false, hien_qc = false;
};

/// Reads every value through `value` (a key's configuration value).
RemoteAdSettings ReadRemoteAdSettings(const std::function<services::ConfigValue(const std::string&)>& value);
