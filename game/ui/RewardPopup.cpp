/*
 * Drives the pop-up from one countdown tween. Enabling it writes the reward and starts the count;
 * the end of the count calls RequestAdvert, whose two callbacks record the reward and then pay and
 * close. Refusing kills the tween before it gets that far.
 */
#include "ui/RewardPopup.h"

#include <memory>
#include <string>

#include "ads/AdsController.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"
#include "eng/ui/Button.h"
#include "eng/ui/Text.h"
#include "services/attribution/Attribution.h"
#include "ui/UIManager.h"

void RewardPopup::Awake() {
  eng::Ref<RewardPopup> self(this);
  if (NoThankBtn)
    NoThankBtn->onClick.AddListener([self] {
      if (self) self->OnClickNoThank();
    });
}

void RewardPopup::OnEnable() {
  if (GameManager* gm = GM()) gm->_isShowPopup = true;
  if (CoinTakenAfRw) CoinTakenAfRw->SetText("+" + std::to_string(RewardCoinCount));
  if (NoThankBtn) NoThankBtn->gameObject().SetActive(true);  // hidden by the last countdown's end
  // The tween's getter, setter and the text writer share this value, and they outlive this call,
  // so it is held by shared_ptr.
  auto count = std::make_shared<float>(float(kCountFrom));
  eng::Ref<RewardPopup> self(this);
  // The cast drops the fraction: 4.9 seconds left already reads "4s", and "5s" shows just at the
  // start.
  auto write = [self, count] {
    if (self && self->CountDownText)
      self->CountDownText->SetText("Video starting in " + std::to_string(int(*count)) + "s ...");
  };
  write();
  // A countdown left from an earlier opening would otherwise request a second advert.
  if (t) t.Kill(false);
  t = eng::Tweens::To([count] { return *count; }, [count](float v) { *count = v; }, 0.0f, float(kCountFrom))
          .SetEase(eng::Ease::Linear)
          .SetTarget(this)
          .OnUpdate(write)
          .OnComplete([self] {
            if (self) self->RequestAdvert();
          });
}

void RewardPopup::RequestAdvert() {
  eng::Log::Info("Show Ads");
  // From here on the advert decides how the pop-up closes, so refusing is no longer offered.
  if (NoThankBtn) NoThankBtn->gameObject().SetActive(false);
  auto rewarded = std::make_shared<bool>(false);
  // Tells the check at the end whether onClose already ran inside ShowVideoReward, in which case
  // the pop-up is closed and must not be closed again.
  auto closed = std::make_shared<bool>(false);
  eng::Ref<RewardPopup> self(this);
  auto onReward = [rewarded] {
    *rewarded = true;
    services::Attribution::Current().InAppEvent("af_rewarded_ad_eligible", {});
  };
  auto onClose = [rewarded, closed, self] {
    *closed = true;
    if (!self) return;
    // The payment comes before _Active(false) because the coin effect takes its start point from
    // the refusal control and is handed this object.
    if (*rewarded) {
      UIManager* ui = self->UIM();
      if (ui && self->NoThankBtn)
        ui->CollectEvent(self->RewardCoinCount, ui->CoinLayerPoint(self->NoThankBtn->transform().position()),
                         &self->gameObject());
    }
    // Closed without a reward: nothing is paid, but the pop-up must not stay up with no way out.
    self->_Active(false);
  };
  AdsController* ads = ADS();
  if (ads) ads->ShowVideoReward(onReward, onClose, "RewardCoin");
  else if (UIManager* ui = UIM()) ui->ShowNoAdsAvailable();
  // No advert was shown, so neither action will run: close without paying rather than stay up
  // with the refusal control hidden.
  if (!*closed && !(ads && ads->isShowReward)) _Active(false);
}

void RewardPopup::OnClickNoThank() {
  if (t) t.Kill(false);
  _Active(false);
}

void RewardPopup::OnDisable() {
  if (GameManager* gm = GM()) gm->_isShowPopup = false;
}
