#pragma once
// The bot's hands on the interface: which control a player would tap now, read from the panels
// that are open. On the win panel it takes the advert button on some levels (seeded) and the
// plain collect on the rest (or after the advert gave nothing); it retries a lost level, collects
// a finished gift, follows a first-time hint, refuses the reward pop-up and retries a lost
// connection. It only looks: the tap itself goes through the finger.
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "eng/core/Math.h"

namespace eng {
class GameObject;
}

namespace bot {

struct Tap {
  eng::Vec2 at;       // screen pixels
  std::string what;   // the control, for the log: "win: advert", "revive: retry", ...
};

class PanelHands {
 public:
  /// One level in `advertEvery` (on average) tries the advert button first.
  PanelHands(std::uint32_t seed, int advertEvery);

  /// The tap the open panels ask for at `frame`, once a panel has been up `readFrames`.
  std::optional<Tap> Next(long frame);
  /// Some panel or pop-up is up that the lobby's swipe must wait for.
  bool Busy() const;
  /// Taps made on the win panel's advert button so far.
  int advertTaps() const { return advertTaps_; }
  /// Every tap handed out so far, by control ("gift: collect", ...).
  const std::map<std::string, int>& taps() const { return taps_; }

  int readFrames = 30;

 private:
  std::optional<Tap> Ready(const char* what, const eng::GameObject& control, long frame);

  std::mt19937 rng_;
  int advertEvery_;
  long seenSince_ = -1;      // frame the current panel was first seen
  std::string seen_;         // which one
  bool winDecided_ = false;  // this opening of the win panel chose its button
  bool advertFirst_ = false, advertTried_ = false;
  int advertTaps_ = 0;
  std::map<std::string, int> taps_;
};

}  // namespace bot
