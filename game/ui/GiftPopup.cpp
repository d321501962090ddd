/*
 * Plays one step of progress towards an album picture each time the pop-up is enabled. Advance
 * stores the step, animates the bar from the old percentage to the new one, then either reveals
 * the collect button or closes the pop-up. Both ways out, OnClickOke and Collection, clear the
 * _isShowPopup flag that Advance set.
 */
#include "ui/GiftPopup.h"

#include <memory>
#include <string>

#include "core/GameManager.h"
#include "eng/async/Awaitables.h"
#include "eng/core/GameObject.h"
#include "eng/tween/Tween.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Text.h"
#include "progress/Helper.h"
#include "ui/ArtAlbumManager.h"
#include "ui/ButtonItem.h"
#include "ui/LoobyUI.h"
#include "ui/UIManager.h"

void GiftPopup::Awake() {
  eng::Ref<GiftPopup> self(this);
  if (Btn_CollectIt)
    Btn_CollectIt->onClick.AddListener([self] {
      if (self) self->Collection();
    });
}

int GiftPopup::CurrentIDArt() const {
  UIManager* ui = UIM();
  return ui && ui->_LoobyUI ? ui->_LoobyUI->CurrentIDArt : -1;
}

void GiftPopup::Show(float percent) {
  // The image covers what is missing: 25 percent gives a fill of 0.75. The text drops fractions,
  // so 31.9 in mid-animation reads "31%".
  if (FillImg) FillImg->SetFillAmount((100.0f - percent) / 100.0f);
  if (percentText) percentText->SetText(std::to_string(int(percent)) + "%");
}

void GiftPopup::OnEnable() { eng::Run(Advance(eng::Ref<GiftPopup>(this))); }

// Static with its own Ref, because the pop-up may go away during a wait; self is tested again
// before it is used after one.
eng::Task GiftPopup::Advance(eng::Ref<GiftPopup> self) {
  if (GameManager* gm = self->GM()) gm->_isShowPopup = true;
  if (self->Btn_CollectIt) self->Btn_CollectIt->gameObject().SetActive(false);
  Helper* store = self->HP();
  const int id = self->CurrentIDArt();
  // Shared with the tween's two lambdas, which read and write this same value.
  auto p = std::make_shared<float>(float(store->GetPercentArtUnlock(id)));
  self->Show(*p);
  // Stored before the first wait, so the step counts even if the animation never finishes. The old
  // value was read and shown first to give the bar its starting point.
  store->AddPercentArtUnlock(id);
  co_await eng::Delay(kFirstWaitMs);
  if (!self) co_return;
  const float target = float(store->GetPercentArtUnlock(id));
  eng::Tween fill = eng::Tweens::To([p] { return *p; },
                                    [p, self](float v) {
                                      *p = v;
                                      if (self) self->Show(v);
                                    },
                                    target, kFillSeconds);
  co_await fill;
  co_await eng::Delay(kLastWaitMs);
  if (!self) co_return;
  store = self->HP();
  if (store->GetPercentArtUnlock(id) == 100) {
    if (self->Btn_CollectIt) self->Btn_CollectIt->gameObject().SetActive(true);
  } else {
    self->OnClickOke();
  }
}

void GiftPopup::OnClickOke() {
  if (GameManager* gm = GM()) gm->_isShowPopup = false;
  _Active(false);
}

void GiftPopup::Collection() {
  if (GameManager* gm = GM()) gm->_isShowPopup = false;
  const int id = CurrentIDArt();
  HP()->UnlockArtID(id);
  // The album's own button for the picture; a picture the album does not list is still won.
  UIManager* ui = UIM();
  ArtAlbumManager* album = ui && ui->_LoobyUI ? ui->_LoobyUI->artAlbum.Get() : nullptr;
  // The picture id doubles as the index into the album's buttons, hence the range check, which
  // also turns away -1.
  if (album && id >= 0 && id < int(album->buttons.size()) && album->buttons[std::size_t(id)])
    album->buttons[std::size_t(id)]->OnClickUnlockArt();
  _Active(false);
}
