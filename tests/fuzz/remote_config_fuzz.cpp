// Fuzz entry for the remote configuration's reader: the bytes are a fetched document (and, the
// same bytes, a stored one); every value is read every way, and the game's advert settings are
// read from it. libFuzzer runs it (tools/fuzz/run.sh remote_config); every build makes it, with
// the plain driver where there is no libFuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ads/RemoteAdSettings.h"
#include "eng/core/Log.h"
#include "services/config/ConfigDocument.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetStderr(false);  // a warning per bad key would swamp the fuzzer's own output
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (std::optional<services::StoredConfig> stored = services::ReadStoredConfig(bytes)) {
    if (stored->active && !stored->active->is_object()) std::abort();
    for (const auto& ms : {stored->fetchTimeMs, stored->lastAttemptMs})
      if (ms && (*ms < 0 || *ms > 253402300799000)) std::abort();
  }
  const std::optional<nlohmann::json> doc = services::ParseConfigDocument(bytes);
  if (!doc) return 0;
  if (!doc->is_object()) std::abort();
  for (const auto& [key, json] : doc->items()) {
    const services::ConfigValue v(json, services::ValueSource::Remote);
    (void)v.StringValue();
    (void)v.BooleanValue();
    (void)v.LongValue();
    if (std::optional<double> d = v.DoubleValue(); d && !(*d == *d)) std::abort();
  }
  const RemoteAdSettings s = ReadRemoteAdSettings([&](const std::string& key) {
    auto it = doc->find(key);
    return it == doc->end() ? services::ConfigValue() : services::ConfigValue(*it, services::ValueSource::Remote);
  });
  // What the game paces its adverts and steering by stays in range, whatever was sent.
  if (s.ads_interval < 0 || s.ads_interval_afk < 0 || s.rating_location < 0) std::abort();
  if (!(s.timeReloadCollapAd >= 0) || !(s.swipe_speed > 0 && s.swipe_speed <= 100)) std::abort();
  return 0;
}
