#pragma once
// One test's world of persistence: a fresh preferences store in its own temporary folder (also
// the data folder, so nothing reaches the player's files) and recorders in place of the
// analytics and attribution files.
#include <filesystem>
#include <string>

#include "eng/platform/Paths.h"
#include "eng/storage/Preferences.h"
#include "services/analytics/Analytics.h"
#include "services/attribution/Attribution.h"

class FreshStore {
 public:
  FreshStore() : dir(eng::Paths::MakeTempDir("glow-store")) {
    eng::Paths::SetDataDir(dir);
    eng::Preferences::Open(dir + "/prefs.sqlite3");
  }
  ~FreshStore() {
    eng::Preferences::Close();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  FreshStore(const FreshStore&) = delete;
  FreshStore& operator=(const FreshStore&) = delete;

  const std::string dir;
  services::ScopedAnalyticsRecorder analytics;
  services::ScopedAttributionRecorder attribution;
};
