/*
 * Assembles the game scene's interface in one pass, handing each built piece to the UIManager, to
 * the returned GameUi, or to both. The HUD comes first because the win and revive panels need its
 * level bar. The lobby, shop and album follow, since they draw on the parts gathered so far, and
 * the lobby opens last.
 */
#include "content/ui/GameUi.h"

#include "content/ui/HidesWhileOpen.h"
#include "content/ui/UiKit.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/ui/Button.h"
#include "eng/ui/RectTransform.h"
#include "ui/GameRevicePanel.h"
#include "ui/GameWinPanel.h"
#include "ui/GiftPopup.h"
#include "ui/InGameUI.h"
#include "ui/LoobyUI.h"
#include "ui/RewardPopup.h"
#include "ui/UIManager.h"

namespace content::ui {

GameUi BuildGameUi(UIManager& ui, GameManager& gm) {
  PaintUiSprites();
  GameUi out;
  ui.LevelOpenShop = 3;            // the shop from the fourth level on
  ui.LevelOpenArtCollection = 5;   // the album from the sixth
  ui.WaitToCollect = 0.05f;
  ui.SpeedMoveOut = 0.35f;
  ui.MinSpeed = 0.45f;
  ui.MaxSpeed = 0.8f;
  ui.MinRadius = 150;
  ui.MaxRadius = 300;
  eng::GameObject* levelBar = nullptr;
  out.coins = BuildHud(ui, &levelBar);

  eng::ui::RectTransform* panels = NewCanvas("Panels", 20);
  auto* inGame = panels->gameObject().AddComponent<InGameUI>();
  inGame->_GameWinPanel = out.win = BuildWinPanel(*panels);
  inGame->_GameRevicePanel = out.revive = BuildRevivePanel(*panels);
  ui._InGameUI = inGame;
  // Both panels are built inactive, so `target` is set before their first OnEnable hides the bar.
  for (eng::Component* panel : {static_cast<eng::Component*>(out.win), static_cast<eng::Component*>(out.revive)})
    panel->gameObject().AddComponent<HidesWhileOpen>()->target = levelBar;
  ui._GiftPopup = out.gift = BuildGiftPopup(*panels);
  out.reward = BuildRewardPopup(*panels);
  out.ratingSlot = Stretch(panels, "Rating Slot");  // the rating prompt's panel goes here
  out.tutorial = BuildTutorial(ui);
  BuildCoinLayer(ui);
  BuildNotices(ui);
  BuildNoInternetPanel(ui);

  // Takes `out` by mutable reference and must fill `freeCoins`, which is dereferenced below
  // without a null check.
  out.lobby = BuildLobby(ui, out);
  BuildShop(ui, gm, out);
  BuildAlbum(ui, gm, out);
  // The listener keeps its own Ref, as `out` is a local, and tests it on each click.
  eng::Ref<RewardPopup> reward(out.reward);
  out.freeCoins->onClick.AddListener([reward] {
    if (reward) reward->_Active(true);
  });
  gm.FpsCouter = nullptr;  // the frame-rate counter comes with the settings work
  // The game opens at the lobby.
  out.lobby->_Active(true);
  return out;
}

}  // namespace content::ui
