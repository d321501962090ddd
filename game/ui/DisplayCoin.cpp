/*
 * Turns the stored balance into a short label: ShortForm picks the suffix, CoinConver feeds it the
 * balance, or 0 without a store.
 */
#include "ui/DisplayCoin.h"

#include <cfenv>
#include <cmath>

#include "eng/ui/Text.h"
#include "progress/Helper.h"

namespace {

// Round half to even, as the default floating-point rounding mode does.
long long RoundEven(float v) { return std::llrint(v); }

}  // namespace

std::string DisplayCoin::ShortForm(int coin) {
  const float f = float(coin);
  // Testing the float lets 999999999, which becomes 1000000000 as a float, read "1B".
  if (f >= 1000000000.0f) return std::to_string(RoundEven(f / 1000000000.0f)) + "B";
  if (coin >= 1000000) return std::to_string(RoundEven(f / 1000000.0f)) + "M";
  if (coin < 1000) return std::to_string(coin);
  // Ties go to even: 2500 gives "2K", 3500 gives "4K".
  return std::to_string(RoundEven(f / 1000.0f)) + "K";
}

std::string DisplayCoin::CoinConver() {
  Helper* store = HP();
  return ShortForm(store ? store->GetCoin() : 0);
}

void DisplayCoin::UpdateCoinText() {
  if (CoinText) CoinText->SetText(CoinConver() + " <sprite name=\"Money\">");
}
