#pragma once
// LuckyBar: the win panel's multiplier pointer. Its 2D trigger meets the bar's zones, tagged
// "x2" to "x5", as the authored tween sweeps it across them.
#include <cstdint>

#include "eng/core/Component.h"

class LuckyBar : public eng::Behaviour {
 public:
  std::int32_t MultiTime = 2;  // the current multiplier

 protected:
  void OnTriggerEnter2D(eng::Collider2D& other) override;
};
