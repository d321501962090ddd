#pragma once
// Yielders: game-time waits by duration, made once per duration and handed out as copies.
#include <map>

#include "eng/async/Awaitables.h"

class Yielders {
 public:
  /// A wait of `seconds` of game time: `co_await Yielders::Get(0.5f)`.
  static eng::WaitForSeconds Get(float seconds) {
    auto it = cache_.find(seconds);
    if (it == cache_.end()) it = cache_.emplace(seconds, eng::WaitForSeconds(seconds)).first;
    return it->second;
  }

 private:
  static inline std::map<float, eng::WaitForSeconds> cache_;
};
