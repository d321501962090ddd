#pragma once
// DisplayCoin: the coin counter label; every change of the balance refreshes it through `ins`.
#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

class DisplayCoin : public ComponentCore {
 public:
  static inline eng::Ref<DisplayCoin> ins;  // the instance created last

  /// Rewrites the counter from the stored balance.
  void UpdateCoinText();

 protected:
  void Awake() override { ins = this; }
};
