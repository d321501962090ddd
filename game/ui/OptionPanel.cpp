/*
 * Lays a spot's actions out on the panel's buttons by index and binds the first three to the
 * spot's starters.
 */
#include "ui/OptionPanel.h"

#include "base/SpeenCoinModul.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "ui/OptionButton.h"

void OptionPanel::_ActiveOptionPanel(SpeenCoinModul* coinModul) {
  // Set before the loop, because each button's SetUp looks up its advert count through this field.
  CurrenCoinModul = coinModul;
  gameObject().SetActive(true);
  if (!coinModul) return;
  const auto& actions = coinModul->PlayActionList;
  for (size_t i = 0; i < actions.size(); ++i) {
    // More actions than buttons: the rest cannot be offered.
    if (i >= Buttons.size() || !Buttons[i]) {
      eng::Log::Warning("OptionPanel: no button for action ", i, " of ", PLayGirlGameName(coinModul->gameType));
      continue;
    }
    OptionButton& button = *Buttons[i];
    // Must precede the binding below, since SetUp clears eventAction.
    button.SetUp(actions[i], this);
    eng::Ref<SpeenCoinModul> spot(coinModul);
    if (i == 0) button.eventAction = [spot] { if (spot) spot->ActionEvent1(); };
    if (i == 1) button.eventAction = [spot] { if (spot) spot->ActionEvent2(); };
    if (i == 2) button.eventAction = [spot] { if (spot) spot->ActionEvent3(); };
  }
}

void OptionPanel::OnDisable() {
  // SetUp shows only the buttons it fills, so hiding them all keeps a spot with two actions from
  // showing a third left over.
  for (const auto& b : Buttons)
    if (b) b->gameObject().SetActive(false);
}
