/*
 * Turns the open panels into at most one tap per call. Next checks them in a fixed order of
 * precedence and passes the chosen control to Ready, which holds the tap back until its label has
 * stood for `readFrames` frames. The advert choice lives on between calls, so one opening of the
 * win panel keeps one decision.
 */
#include "bot/PanelHands.h"

#include "core/GameManager.h"
#include "core/Singleton.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/ui/Button.h"
#include "eng/ui/RectTransform.h"
#include "ui/GameRevicePanel.h"
#include "ui/GameWinPanel.h"
#include "ui/GiftPopup.h"
#include "ui/InGameUI.h"
#include "ui/RewardPopup.h"
#include "ui/TutorialPanel.h"
#include "ui/UIManager.h"

namespace bot {

namespace {

bool Up(const eng::GameObject* go) { return go && go->activeInHierarchy(); }
bool Up(const eng::Ref<eng::GameObject>& go) { return Up(go.Get()); }
template <class C> bool Up(const eng::Ref<C>& c) { return c && Up(&c->gameObject()); }

UIManager* Ui() { return eng::FindObjectOfType<UIManager>(); }

bool Usable(const eng::Ref<eng::ui::Button>& b) { return Up(b) && b->IsInteractable(); }

}  // namespace

PanelHands::PanelHands(std::uint32_t seed, int advertEvery) : rng_(seed), advertEvery_(advertEvery) {}

// The wait belongs to the label, so a change of control starts it afresh. With `readFrames` at 30,
// a label first seen at frame 100 is tapped at 130 and, if still wanted, at 160.
std::optional<Tap> PanelHands::Ready(const char* what, const eng::GameObject& control, long frame) {
  if (seen_ != what) {
    seen_ = what;
    seenSince_ = frame;
  }
  if (frame - seenSince_ < readFrames) return std::nullopt;
  seenSince_ = frame;  // the next tap on the same panel waits again
  auto* rect = control.GetComponent<eng::ui::RectTransform>();
  if (!rect) return std::nullopt;
  ++taps_[what];
  return Tap{rect->ScreenRect().center(), what};
}

bool PanelHands::Busy() const {
  UIManager* ui = Ui();
  if (!ui) return false;
  return Up(ui->NoInternetPanel) || Up(ui->_GiftPopup) || Up(ui->_TutPopup) || eng::FindObjectOfType<RewardPopup>();
}

std::optional<Tap> PanelHands::Next(long frame) {
  UIManager* ui = Ui();
  if (!ui) return std::nullopt;
  if (Up(ui->NoInternetPanel)) {
    eng::Transform* message = ui->NoInternetPanel->transform().GetChild(0);
    auto* retry = message ? message->gameObject().GetComponentInChildren<eng::ui::Button>() : nullptr;
    if (retry && Up(&retry->gameObject())) return Ready("no internet: retry", retry->gameObject(), frame);
    return std::nullopt;
  }
  if (auto* reward = eng::FindObjectOfType<RewardPopup>(); reward && Usable(reward->NoThankBtn))
    return Ready("reward: no thanks", reward->NoThankBtn->gameObject(), frame);
  if (Up(ui->_GiftPopup)) {
    if (Usable(ui->_GiftPopup->Btn_CollectIt)) return Ready("gift: collect", ui->_GiftPopup->Btn_CollectIt->gameObject(), frame);
    return std::nullopt;  // it closes itself
  }
  if (Up(ui->_TutPopup) && ui->_TutPopup->Target)
    return Ready("hint: pointed button", ui->_TutPopup->Target->gameObject(), frame);
  InGameUI* inGame = ui->_InGameUI.Get();
  if (inGame && Up(inGame->_GameWinPanel)) {
    GameWinPanel& win = *inGame->_GameWinPanel;
    if (!Usable(win.NormalCollectCoin)) return std::nullopt;  // collecting
    // Drawn once per opening, as a draw on each call would soon land on the advert. With
    // `advertEvery` 3, a 1 out of 1 to 3 picks it; zero or less skips the draw, whose range would
    // be invalid.
    if (!winDecided_) {
      winDecided_ = true;
      advertFirst_ = advertEvery_ > 0 && std::uniform_int_distribution<int>(1, advertEvery_)(rng_) == 1;
      advertTried_ = false;
    }
    if (advertFirst_ && !advertTried_ && Usable(win.AdsCollectCoin)) {
      std::optional<Tap> t = Ready("win: advert", win.AdsCollectCoin->gameObject(), frame);
      // Ready gives nothing during the wait, so the advert counts as tried only once its tap is
      // handed out.
      if (t) advertTried_ = true, ++advertTaps_;
      return t;
    }
    return Ready("win: collect", win.NormalCollectCoin->gameObject(), frame);
  }
  // Pop-ups handled above return earlier, so one lying over the win panel causes no second draw.
  winDecided_ = false;
  if (inGame && Up(inGame->_GameRevicePanel) && Usable(inGame->_GameRevicePanel->Reset))
    return Ready("revive: retry", inGame->_GameRevicePanel->Reset->gameObject(), frame);
  // Makes the same panel wait in full when it next opens.
  seen_.clear();
  return std::nullopt;
}

}  // namespace bot
