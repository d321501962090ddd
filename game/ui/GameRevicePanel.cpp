/*
 * Handles the retry press: it requests an interstitial, opens the lobby, has the level reloaded
 * and hides itself. None of this waits for the advert to close; the close callback only reports an
 * event.
 */
#include "ui/GameRevicePanel.h"

#include "ads/AdsController.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/ui/Button.h"
#include "services/attribution/Attribution.h"
#include "ui/LoobyUI.h"
#include "ui/UIManager.h"

namespace {

void SendInterEligible() { services::Attribution::Current().InAppEvent("af_inters_ad_eligible", {}); }

}  // namespace

void GameRevicePanel::Start() {
  eng::Ref<GameRevicePanel> self(this);
  if (Reset)
    Reset->onClick.AddListener([self] {
      if (self) self->OnClickReset();
    });
}

void GameRevicePanel::OnClickReset() {
  // Filled on the first press and reused afterwards.
  if (!onInterClosed_) onInterClosed_ = SendInterEligible;
  if (AdsController* ads = ADS())
    ads->ShowInterstitial(onInterClosed_, "Inter_retry");
  else
    onInterClosed_();  // no ad facade in this run: no interstitial, so it closes at once
  UIManager* ui = UIM();
  if (ui && ui->_LoobyUI) ui->_LoobyUI->_Active(true);
  SendInterEligible();
  if (GameManager* gm = GM()) {
    // The state is already Lobby when ReLoad runs.
    gm->CurrentGameState = GameState::Lobby;
    gm->ReLoad();
  }
  gameObject().SetActive(false);
}
