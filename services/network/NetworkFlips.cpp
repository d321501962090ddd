/*
 * Switches the process's forced reachability on and off at random times. Configure starts online
 * and draws the end of that spell; once AfterUpdate finds nextFlip_ reached, it flips online_,
 * draws the next spell's length and applies the new state. Each draw comes from random_, which
 * Configure reseeds, so the order of draws matters for repeating a schedule.
 */
#include "services/network/NetworkFlips.h"

#include <algorithm>

#include "eng/core/Log.h"
#include "eng/platform/Application.h"
#include "eng/platform/Settings.h"

namespace services {

namespace {
double Now() { return eng::World::Current().time().realtime; }
}  // namespace

NetworkFlipsSettings NetworkFlipsSettings::FromSettings() {
  namespace S = eng::Settings;
  NetworkFlipsSettings f;
  const double seed = S::Number("network.flips.seed", 0, 0, 4294967295.0);
  // The seed is cut to a whole number, so 0.5 counts as off and 1.9 seeds with 1.
  f.enabled = seed >= 1;
  f.seed = static_cast<std::uint32_t>(seed);
  f.meanOnlineSeconds = S::Number("network.flips.onlineSeconds", f.meanOnlineSeconds, 0.1, 86400);
  f.meanOfflineSeconds = S::Number("network.flips.offlineSeconds", f.meanOfflineSeconds, 0.1, 86400);
  return f;
}

NetworkFlips& NetworkFlips::Current() { return eng::World::Current().Module<NetworkFlips>(); }

NetworkFlips::~NetworkFlips() {
  // The forced answer is process-wide: a world that goes must not leave its device offline.
  if (settings_.enabled) eng::Application::ClearForcedReachability();
}

void NetworkFlips::Configure(const NetworkFlipsSettings& settings) {
  const bool wasOn = settings_.enabled;
  settings_ = settings;
  // Settings may also be built by hand; the floor keeps 1.0 / mean in Draw finite and positive.
  settings_.meanOnlineSeconds = std::max(0.1, settings_.meanOnlineSeconds);
  settings_.meanOfflineSeconds = std::max(0.1, settings_.meanOfflineSeconds);
  random_.seed(settings_.seed);
  online_ = true;
  drops_ = 0;
  if (!settings_.enabled) {
    // Cleared only if this schedule was on, so reachability forced elsewhere stays.
    if (wasOn) eng::Application::ClearForcedReachability();
    return;
  }
  eng::Log::Info("network: the connection drops on a random schedule (seed ", settings_.seed, ")");
  nextFlip_ = Now() + Draw(settings_.meanOnlineSeconds);
  Apply();
}

// The distribution takes a rate: a mean of 20 s becomes 0.05.
double NetworkFlips::Draw(double mean) { return std::exponential_distribution<double>(1.0 / mean)(random_); }

void NetworkFlips::Apply() const {
  eng::Application::ForceReachability(online_ ? eng::NetworkReachability::ReachableViaLocalAreaNetwork
                                              : eng::NetworkReachability::NotReachable);
}

void NetworkFlips::AfterUpdate() {
  if (!settings_.enabled) return;
  const double now = Now();
  if (now < nextFlip_) return;
  online_ = !online_;
  drops_ += !online_;
  // Counted from now, not from the missed time, so a long frame causes one flip instead of a
  // burst.
  nextFlip_ = now + Draw(online_ ? settings_.meanOnlineSeconds : settings_.meanOfflineSeconds);
  Apply();
}

}  // namespace services
