#pragma once
// DisplayCoin: the coin counter label; every change of the balance refreshes it through `ins`.
#include <string>

#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

namespace eng::ui {
class Text;
}

class DisplayCoin : public ComponentCore {
 public:
  static inline eng::Ref<DisplayCoin> ins;  // the instance created last
  eng::Ref<eng::ui::Text> CoinText;

  /// Rewrites the counter from the stored balance: the short form and the coin sprite.
  void UpdateCoinText();
  /// The stored balance in short form ("999", "2K", "12M", "1B").
  std::string CoinConver();
  /// The short form of `coin`, rounding the float quotient half to even.
  static std::string ShortForm(int coin);

 protected:
  void Awake() override { ins = this; }
  void OnEnable() override { UpdateCoinText(); }
  void FixedUpdate() override { UpdateCoinText(); }
};
