#pragma once
// A connection that comes and goes: while switched on, the device drops off the network and
// comes back on a seeded random schedule of real time (spells drawn from exponential
// distributions), through the same forced reachability that --offline uses. Off by default; the
// settings' "network.flips" section or a test switches it on. One per world.
#include <cstdint>
#include <random>

#include "eng/core/World.h"

namespace services {

struct NetworkFlipsSettings {
  bool enabled = false;
  std::uint32_t seed = 1;
  double meanOnlineSeconds = 20;   // real seconds, on average, between a return and the next drop
  double meanOfflineSeconds = 4;   // real seconds, on average, of a spell off the network

  /// From the settings' "network.flips" section: enabled when it holds a "seed" other than 0.
  static NetworkFlipsSettings FromSettings();
};

class NetworkFlips final : public eng::WorldModule {
 public:
  /// The current world's instance (made on first use, switched off).
  static NetworkFlips& Current();
  ~NetworkFlips() override;

  int Order() const override { return 100; }  // before the advert network answers its loads
  void AfterUpdate() override;

  /// Starts (or stops) the schedule from now, online.
  void Configure(const NetworkFlipsSettings& settings);
  const NetworkFlipsSettings& settings() const { return settings_; }

  bool online() const { return online_; }
  /// Spells off the network begun so far.
  int drops() const { return drops_; }

 private:
  double Draw(double mean);
  void Apply() const;

  NetworkFlipsSettings settings_;
  std::mt19937 random_{1};
  bool online_ = true;
  double nextFlip_ = 0;  // realtime seconds
  int drops_ = 0;
};

}  // namespace services
