/*
 * Runs one spot through its states and keeps the store in step. Init restores the saved state;
 * after that UpProcess drives the spot, taking coins while it is locked and filling the ring
 * otherwise. Every change goes through EnterNewState, which first undoes the display of the old
 * state, then builds and stores the new one. A full ring brings a girl in or starts a date action,
 * which passes through an interstitial to the man; ActionEventComplete brings the labels back
 * afterwards.
 */
#include "base/SpeenCoinModul.h"

#include <algorithm>
#include <memory>

#include "ads/AdsController.h"
#include "appearance/GirlFriendAppearance.h"
#include "base/BaseManager.h"
#include "base/ManController.h"
#include "base/Tutorial.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GirlsManager.h"
#include "core/SoundLightManager.h"
#include "eng/anim/Animator.h"
#include "eng/async/Awaitables.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"
#include "eng/render/LineRenderer.h"
#include "eng/render/VirtualCamera.h"
#include "eng/ui/Image.h"
#include "eng/ui/Text.h"
#include "progress/Helper.h"
#include "services/attribution/Attribution.h"
#include "ui/DisplayCoin.h"
#include "ui/InGameUI.h"
#include "ui/OptionPanel.h"
#include "ui/UIManager.h"

namespace {

constexpr float kStayLevels = 10;       // a girl's stay, in levels, for the stay ring
constexpr float kDrainStep = 0.08f;     // ring fill lost per drain tick
constexpr float kDrainTick = 0.05f;     // seconds of game time between drain ticks

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

eng::AudioClipRef PopClip(SoundLightManager* sound) { return sound ? sound->Pop : nullptr; }

}  // namespace

float SpeenCoinModul::Fill() const { return ProcessImage ? ProcessImage->fillAmount() : 0.0f; }

void SpeenCoinModul::SetFill(float f) {
  if (ProcessImage) ProcessImage->SetFillAmount(f);
}

void SpeenCoinModul::WriteText(const std::string& s) {
  if (Text) Text->SetText(s);
}

// --- Restoring and states --------------------------------------------------------------------

void SpeenCoinModul::Init() {
  gameObject().SetActive(true);
  originSize = transform().localScale();
  // While this flag is set, entering Ready restores the spot's own saved girl instead of taking
  // one from the queue.
  _isInit = true;
  Helper* store = HP();
  CurrenPrice = store->GetPriceLeft(gameType);
  // The stored number is clamped before the cast, so 5 is read as 2.
  EnterNewState(static_cast<StateSpeenCoin>(std::clamp(store->GetStateOfGame(gameType), 0, 2)));
  _isInit = false;
}

GirlFriendAppearance* SpeenCoinModul::MakeGirl() {
  // One girl object serves the spot for good: leaving Ready only hides her, and the next stay
  // dresses the same object anew.
  if (Girl) return Girl.Get();
  GameManager* gm = GM();
  if (!gm || !gm->PerfabNPCModel || !TF_IdleNPC) {
    eng::Log::Warning("SpeenCoinModul: no girl template or stand for ", PLayGirlGameName(gameType));
    return nullptr;
  }
  eng::GameObject* go = eng::Instantiate(gm->PerfabNPCModel, TF_IdleNPC->position(), TF_IdleNPC->rotation());
  GirlFriendAppearance* girl = go ? go->GetComponent<GirlFriendAppearance>() : nullptr;
  if (!girl) {
    eng::Log::Warning("SpeenCoinModul: the girl template has no look component");
    return nullptr;
  }
  Girl = girl;
  if (gameType == PLayGirlGame::Golf) Show(girl->GolfStick, true);
  return girl;
}

void SpeenCoinModul::EnterNewState(StateSpeenCoin newState) {
  // The old state must be undone first, since leaving Ready fills the ring and hides the girl, and
  // the new state then sets both as it needs.
  ExitState(CurrentState);
  Helper* store = HP();
  UIManager* ui = UIM();
  const std::string name(PLayGirlGameName(gameType));
  switch (newState) {
    case StateSpeenCoin::Ready: {
      Show(NhacCu, false);
      // Set before the stay is checked, so that the nested change to NeedGirl below runs the exit
      // of Ready and hides what was just shown.
      CurrentState = StateSpeenCoin::Ready;
      Show(ReadyPlayImg, true);
      if (_isInit) {
        if (GirlFriendAppearance* girl = MakeGirl()) girl->SetUpGirl(GM()->ReadGirlData(name));
        // The countdown comes before the read, so the stay shown and tested is the one after it; 3
        // gives a fill of 0.3.
        store->CountDownTimeLeftPlayGirl(gameType);
        const int s = store->GetTimePlayGirlLeft(gameType);
        if (PlayTimeLeft) PlayTimeLeft->SetText(std::to_string(s));
        if (TimePlayLeft) TimePlayLeft->SetFillAmount(float(s) / kStayLevels);
        if (s == 0) {
          // Her stay is over: she leaves and the spot needs a girl again.
          store->ResetCountDownTime(gameType);
          EnterNewState(StateSpeenCoin::NeedGirl);
          // Going on would store Ready over the NeedGirl state just entered.
          return;
        }
      } else {
        const int s = store->GetTimePlayGirlLeft(gameType);
        if (store->hangdoi.empty()) store->Load();
        // The front of the queue is the slot number of the girl who moves in, used both as her
        // record's key and as her index in the group.
        const int k = store->hangdoi.front();
        const std::string slot = std::to_string(k);
        const GirlBodyInformation record = GM()->ReadGirlData(slot);
        if (TimePlayLeft) TimePlayLeft->SetFillAmount(float(s) / kStayLevels);
        if (GirlFriendAppearance* girl = MakeGirl()) girl->SetUpGirl(record);
        GirlsManager* girls = GirlManager();
        if (girls && k >= 0 && k < int(girls->currentGirlList.size()) && girls->currentGirlList[size_t(k)])
          girls->currentGirlList[size_t(k)]->gameObject().SetActive(false);
        // The record moves from the slot to the spot's name, where Init will look for it. For slot
        // 2 at Bar1 it is read from "2", saved under "Bar1", and only then is "2" deleted.
        GM()->SaveGirlData(name, record);
        store->DeleteGirl(slot);
      }
      Show(CoundownPlayTime, true);
      if (Girl) {
        Girl->gameObject().SetActive(true);
        if (Girl->_anim && !IdleParameter.empty()) Girl->_anim->SetBool(IdleParameter, true);
      }
      if (BackGroundImage && ui) BackGroundImage->sprite = ui->UnlockBGSprite;
      store->SetStateOfGame(gameType, StateSpeenCoin::Ready);
      SetFill(0);
      if (ProcessImage && ui) ProcessImage->sprite = ui->UnlockProcessSprite;
      break;
    }
    case StateSpeenCoin::NeedGirl:
      Show(AdsButton, false);
      CurrentState = StateSpeenCoin::NeedGirl;
      if (ProcessImage && ui) ProcessImage->sprite = ui->UnlockProcessSprite;
      if (BackGroundImage && ui) BackGroundImage->sprite = ui->LockBGSprite;
      if (Text) Text->gameObject().SetActive(true);
      WriteText("x1 <sprite name=\"Girl\">");
      store->SetStateOfGame(gameType, StateSpeenCoin::NeedGirl);
      SetFill(0);
      break;
    case StateSpeenCoin::Lock: {
      store->ResetCountDownTime(gameType);
      CurrentState = StateSpeenCoin::Lock;
      store->SetStateOfGame(gameType, StateSpeenCoin::Lock);
      const int left = store->GetPriceLeft(gameType);
      // A price left of -1 marks a spot with no stored price yet, so the full price is written and
      // owed.
      if (left == -1) {
        store->SetPriceLeft(gameType, Price);
        CurrenPrice = Price;
      } else {
        CurrenPrice = left;
      }
      if (Text) Text->gameObject().SetActive(true);
      builder = std::to_string(CurrenPrice) + " <sprite name=\"Money\">";
      WriteText(builder);
      // A spot authored with no price is free: its ring shows full rather than divide by zero.
      SetFill(Price > 0 ? float(Price - CurrenPrice) / float(Price) : 1.0f);
      if (ProcessImage && ui) ProcessImage->sprite = ui->LockProcessSprite;
      if (BackGroundImage && ui) BackGroundImage->sprite = ui->LockBGSprite;
      break;
    }
  }
}

void SpeenCoinModul::ExitState(StateSpeenCoin crrState) {
  switch (crrState) {
    case StateSpeenCoin::Ready:
      Show(NhacCu, true);
      // The label goes back to a full stay here because the branch that takes a new girl sets only
      // the fill, not this text.
      if (PlayTimeLeft) PlayTimeLeft->SetText("10");
      SetFill(1);
      Show(ReadyPlayImg, false);
      if (Girl) Girl->gameObject().SetActive(false);
      Show(CoundownPlayTime, false);
      if (TimePlayLeft) TimePlayLeft->SetFillAmount(1);
      break;
    case StateSpeenCoin::NeedGirl:
      if (Text) Text->gameObject().SetActive(false);
      break;
    case StateSpeenCoin::Lock: break;
  }
}

// --- Feeding ---------------------------------------------------------------------------------

void SpeenCoinModul::UpProcess(int coin, float fillAmount) {
  Helper* store = HP();
  switch (CurrentState) {
    case StateSpeenCoin::Lock:
      if (CurrenPrice < coin) {
        // The coin carries more than is left: only the rest is paid.
        store->AddCoin(-CurrenPrice);
        // With 5 left and a coin of 10, 5 is paid and the price reaches 0, but the spot stays
        // locked until a call with coin 0 gets to the zero test below.
        CurrenPrice = 0;
        if (DisplayCoin::ins) DisplayCoin::ins->UpdateCoinText();
        return;
      }
      CurrenPrice -= coin;
      store->AddCoin(-coin);
      if (CurrenPrice == 0) {
        ChangeToUnlockState();
        return;
      }
      if (DisplayCoin::ins) DisplayCoin::ins->UpdateCoinText();
      builder = std::to_string(CurrenPrice) + " <sprite name=\"Money\">";
      WriteText(builder);
      // With a price of 200 and 150 still owed, the ring shows 0.25.
      SetFill(Price > 0 ? float(Price - CurrenPrice) / float(Price) : 1.0f);
      return;
    case StateSpeenCoin::NeedGirl:
      // With no girl in the store the ring does not move, and Ready is not entered from here with
      // nobody to take.
      if (store->GetTotalGirls() == 0) return;
      // The exact comparison relies on the clamp to 1 at the end of this method. The step that
      // fills the ring does not act; the next call does.
      if (Fill() == 1.0f) {
        if (GameManager* gm = GM()) gm->HapticAndSoundFeedBack(50, PopClip(SM()));
        // Ready empties the ring, and the code after the switch then adds this call's step to it.
        EnterNewState(StateSpeenCoin::Ready);
      }
      break;
    case StateSpeenCoin::Ready: {
      const float f = Fill();
      // Places the event camera at this spot shortly before the ring is full. The window is
      // narrow: steps of 0.05 land in it, while steps above 0.1 could jump over it.
      if (f > 0.5f && f < 0.6f && TF_Cam) {
        GameManager* gm = GM();
        if (gm && gm->cameraManager && gm->cameraManager->EventCamera)
          gm->cameraManager->EventCamera->transform().SetPositionAndRotation(TF_Cam->position(), TF_Cam->rotation());
      }
      if (f == 1.0f) {
        if (GameManager* gm = GM(); gm && gm->SugarDaddy) gm->SugarDaddy->_isUsing = false;
        // Several actions open the option panel for a choice; a single one starts directly.
        if (PlayActionList.size() > 1) {
          UIManager* ui = UIM();
          if (ui && ui->_InGameUI && ui->_InGameUI->optionPanel) ui->_InGameUI->optionPanel->_ActiveOptionPanel(this);
        } else {
          ActionEvent(0);
          store->HasMakeLove(gameType);
        }
        // Emptying the ring keeps the next call from starting the action again, and the return
        // skips the usual step.
        SetFill(0);
        return;
      }
      break;
    }
  }
  // A drain still running from an earlier exit would pull against the filling, so it ends first.
  StopDrain();
  SetFill(std::min(1.0f, Fill() + fillAmount));
}

void SpeenCoinModul::StopDrain() {
  if (drain_) StopRoutine(drain_);
  // Clearing the handle keeps a later call from stopping the same routine twice.
  drain_ = {};
}

void SpeenCoinModul::DownProcess() {
  if (CurrentState == StateSpeenCoin::Lock) return;
  // Two drains at once would empty the ring at double speed, so the old one is stopped before a
  // new one starts.
  StopDrain();
  drain_ = StartRoutine(CountDownProcess());
}

eng::Routine SpeenCoinModul::CountDownProcess() {
  // The wait comes before each loss. A full ring takes 13 ticks of 0.08, about 0.65 seconds, and
  // the last one passes zero and ends the loop.
  while (Fill() > 0) {
    co_await eng::WaitForSeconds(kDrainTick);
    SetFill(Fill() - kDrainStep);
  }
}

// Shared end of the coin and the advert unlock: the new state is stored on entry, then the price
// left, and last the base is told through ReloadOnNextLevel.
void SpeenCoinModul::ChangeToUnlockState() {
  if (GameManager* gm = GM()) gm->HapticAndSoundFeedBack(50, PopClip(SM()));
  EnterNewState(StateSpeenCoin::NeedGirl);
  Save();
  if (::BaseManager* base = BaseManager()) base->ReloadOnNextLevel();
}

void SpeenCoinModul::Save() { HP()->SetPriceLeft(gameType, CurrenPrice); }

void SpeenCoinModul::OnClickAdsUnlock() {
  eng::Log::Info("VCl");
  AdsController* ads = ADS();
  if (!ads) return;
  // Both callbacks share this flag, which must outlive the click handler. The first only marks the
  // reward; the second unlocks, and only if the mark was set before it ran and the spot still
  // exists.
  auto rewarded = std::make_shared<bool>(false);
  eng::Ref<SpeenCoinModul> self(this);
  ads->ShowVideoReward(
      [rewarded] {
        *rewarded = true;
        eng::Log::Info("ShowedAds");
        services::Attribution::Current().InAppEvent("af_rewarded_ad_eligible", {});
      },
      [rewarded, self] {
        if (*rewarded && self) self->ChangeToUnlockState();
      },
      "UnLock_Play_Modul");
}

// --- Actions ---------------------------------------------------------------------------------

void SpeenCoinModul::ActionEvent1() { ActionEvent(0); }
void SpeenCoinModul::ActionEvent2() { ActionEvent(1); }
void SpeenCoinModul::ActionEvent3() { ActionEvent(2); }

// Expects an index already checked by ActionEvent. The labels and guide line hidden here are
// brought back by ActionEventComplete.
void SpeenCoinModul::StartAction(int i) {
  GameManager* gm = GM();
  ManController* man = gm ? gm->SugarDaddy.Get() : nullptr;
  if (man && man->tut && man->tut->lineRenderer) man->tut->lineRenderer->gameObject().SetActive(false);
  HP()->HasMakeLove(gameType);
  Show(UI, false);
  Show(CoundownPlayTime, false);
  if (man) man->Action(PlayActionList[size_t(i)]);
}

void SpeenCoinModul::ActionEvent(int i) {
  // An action the list does not hold (a button past the list) has nothing to play.
  if (i < 0 || i >= int(PlayActionList.size())) {
    eng::Log::Warning("SpeenCoinModul: ", PLayGirlGameName(gameType), " has no action ", i);
    return;
  }
  eng::Ref<SpeenCoinModul> self(this);
  // The spot may be destroyed while the advert is up, so the continuation holds a Ref and tests it
  // before starting.
  auto go = [self, i] {
    if (!self) return;
    eng::Log::Info("action even ", i);
    self->StartAction(i);
  };
  AdsController* ads = ADS();
  if (!ads) {
    go();
    return;
  }
  try {
    ads->ShowInterstitial(go, "Inter_af_complete_level");
  } catch (...) {
    // If showing the advert throws, the action starts without it.
    if (self) self->StartAction(i);
  }
}

void SpeenCoinModul::ActionEventComplete() {
  Show(UI, true);
  Show(CoundownPlayTime, true);
  GameManager* gm = GM();
  ManController* man = gm ? gm->SugarDaddy.Get() : nullptr;
  // The guide line returns only up to level 2, although StartAction hides it at any level.
  if (HP()->GetLevel() <= 2 && man && man->tut && man->tut->lineRenderer)
    man->tut->lineRenderer->gameObject().SetActive(true);
}
