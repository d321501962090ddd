/*
 * Binds named animation events to member functions that switch props, animators and the man's
 * state during a date action. Bind registers the hooks on the object's animator; when a clip fires
 * one, the hook looks its targets up afresh, from the GameManager to the man, to the spot he
 * stands in, to that spot's girl. A link that is missing makes that part of the hook do nothing.
 * The hooks come largely in pairs that a clip has to fire in order, and those that end a scene go
 * through CompleteAction, which hands over to ManController::DoneAction.
 */
#include "base/AnimEvent.h"

#include <utility>

#include "appearance/GirlFriendAppearance.h"
#include "base/BaseManager.h"
#include "base/ManController.h"
#include "base/SpeenCoinModul.h"
#include "core/GameManager.h"
#include "eng/anim/Animator.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "runner/PlayerController.h"

namespace {

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Flips the object's own state, so the result depends on how often the event has fired before.
void Toggle(const eng::Ref<eng::GameObject>& go) {
  if (go) go->SetActive(!go->activeSelf());
}

void Run(const eng::Ref<eng::Animator>& a, bool on) {
  if (a) a->SetBool("Run", on);
}

}  // namespace

void AnimEvent::Awake() {
  if (auto* animator = GetComponent<eng::Animator>()) Bind(*animator);
}

void AnimEvent::Bind(eng::Animator& animator) {
  using Hook = void (AnimEvent::*)();
  // The names must match the event names in the clips letter for letter, odd spellings included.
  const std::pair<const char*, Hook> hooks[] = {
      {"CompleteAction", &AnimEvent::CompleteAction},
      {"TurnOff", &AnimEvent::TurnOff},
      {"RunUpSizePLayerAnim", &AnimEvent::RunUpSizePLayerAnim},
      {"OffGlass", &AnimEvent::OffGlass},
      {"OnGlassMove", &AnimEvent::OnGlassMove},
      {"ActiveBed", &AnimEvent::ActiveBed},
      {"UnActiveBed", &AnimEvent::UnActiveBed},
      {"ActiveCarbinAnim", &AnimEvent::ActiveCarbinAnim},
      {"UnActiveCarbinAnim", &AnimEvent::UnActiveCarbinAnim},
      {"ActiveKayalkAnim", &AnimEvent::ActiveKayalkAnim},
      {"UnActiveKayalk", &AnimEvent::UnActiveKayalk},
      {"StartDanceOnBed", &AnimEvent::StartDanceOnBed},
      {"StopDanceOnBed", &AnimEvent::StopDanceOnBed},
      {"SetPatinRunnerPlayer", &AnimEvent::SetPatinRunnerPlayer},
      {"ActivePatinShoe", &AnimEvent::ActivePatinShoe},
      {"StartFishing", &AnimEvent::StartFishing},
      {"ActiveFish", &AnimEvent::ActiveFish},
      {"DoneFishing", &AnimEvent::DoneFishing},
      {"ActivePhone", &AnimEvent::ActivePhone},
      {"UnActivePhone", &AnimEvent::UnActivePhone},
      {"ActiveCaffe", &AnimEvent::ActiveCaffe},
      {"UnactiveCaffe", &AnimEvent::UnactiveCaffe},
      {"ActiveCaffeNPC", &AnimEvent::ActiveCaffeNPC},
      {"UnacticCaffeNPC", &AnimEvent::UnacticCaffeNPC},
      {"ActiveRose", &AnimEvent::ActiveRose},
      {"ActiveMayAnh", &AnimEvent::ActiveMayAnh},
      {"ActiveGlassBar", &AnimEvent::ActiveGlassBar},
  };
  eng::Ref<AnimEvent> self(this);
  for (const auto& [name, hook] : hooks)
    animator.AddEventHook(name, std::function<void()>([self, hook = hook] {
                            // The Ref is tested on each call, so an event that arrives after this
                            // component is gone does nothing. The member pointer is copied into
                            // the closure because the table ends with Bind.
                            if (self) (self.Get()->*hook)();
                          }),
                          this);
}

namespace {

ManController* Man(GameManager* gm) { return gm ? gm->SugarDaddy.Get() : nullptr; }

SpeenCoinModul* Spot(GameManager* gm) {
  ManController* man = Man(gm);
  return man ? man->currentCoinModul.Get() : nullptr;
}

// Null as soon as the man has no current spot, which is the case once ExitSpeenCoin has cleared
// it.
GirlFriendAppearance* SpotGirl(GameManager* gm) {
  SpeenCoinModul* spot = Spot(gm);
  return spot ? spot->Girl.Get() : nullptr;
}

}  // namespace

void AnimEvent::CompleteAction() {
  if (ManController* man = Man(GM())) man->DoneAction();
}

void AnimEvent::TurnOff() { gameObject().SetActive(false); }

void AnimEvent::RunUpSizePLayerAnim() {
  GameManager* gm = GM();
  if (gm && gm->playerController) gm->playerController->RunAnimUpDown(gm->playerController->indexUpSize);
}

// Exact reverse of OnGlassMove: BossGlass and the girl's Glass appear while Glass1 and Glass2 go.
// Without a base the girl's Glass is left as it is too.
void AnimEvent::OffGlass() {
  ::BaseManager* base = BaseManager();
  if (!base) return;
  Show(base->BossGlass, true);
  if (GirlFriendAppearance* girl = SpotGirl(GM())) Show(girl->Glass, true);
  Show(base->Glass1, false);
  Show(base->Glass2, false);
}

void AnimEvent::OnGlassMove() {
  ::BaseManager* base = BaseManager();
  if (!base) return;
  Show(base->Glass1, true);
  Show(base->Glass2, true);
  Show(base->BossGlass, false);
  if (GirlFriendAppearance* girl = SpotGirl(GM())) Show(girl->Glass, false);
}

// Hides the man and the girl while the bed's own animator plays. His currentCoinModul stays set
// meanwhile, which is how UnActiveBed finds the same girl again.
void AnimEvent::ActiveBed() {
  ::BaseManager* base = BaseManager();
  if (base) Run(base->BedAnim, true);
  GameManager* gm = GM();
  GirlFriendAppearance* girl = SpotGirl(gm);
  if (ManController* man = Man(gm)) man->gameObject().SetActive(false);
  if (girl) girl->gameObject().SetActive(false);
}

void AnimEvent::UnActiveBed() {
  GameManager* gm = GM();
  // Read before the action ends: the girl belongs to the spot the man is in.
  GirlFriendAppearance* girl = SpotGirl(gm);
  // Ends the action while the man is still hidden, so he reappears where DoneAction has put him.
  CompleteAction();
  ::BaseManager* base = BaseManager();
  if (base) Run(base->BedAnim, false);
  if (ManController* man = Man(gm)) man->gameObject().SetActive(true);
  if (girl) {
    girl->gameObject().SetActive(true);
    // Raised after CompleteAction, because DoneAction lowers the action's bool on this same
    // animator and would undo it if that bool were "Bed".
    if (girl->_anim) girl->_anim->SetBool("Bed", true);
  }
}

void AnimEvent::ActiveCarbinAnim() {
  if (::BaseManager* base = BaseManager()) Run(base->CarbinAnim, true);
}

void AnimEvent::UnActiveCarbinAnim() {
  CompleteAction();
  if (::BaseManager* base = BaseManager()) Run(base->CarbinAnim, false);
}

void AnimEvent::ActiveKayalkAnim() {
  ::BaseManager* base = BaseManager();
  ManController* man = Man(GM());
  if (!base) return;
  Run(base->KayalkAnim, true);
  // Hangs him under the kayak's transform so that its animation carries him along.
  if (man && base->KayalkAnim) man->transform().SetParent(&base->KayalkAnim->transform(), true);
  if (man) Show(man->MaiCheo, true);
}

void AnimEvent::UnActiveKayalk() {
  ManController* man = Man(GM());
  if (man) {
    Show(man->MaiCheo, false);
    // Detached before CompleteAction, so the kayak no longer carries him when DoneAction places
    // him at the spot's end point.
    man->transform().SetParent(nullptr, true);
  }
  CompleteAction();
  if (::BaseManager* base = BaseManager()) Run(base->KayalkAnim, false);
}

// DoneAction lowers just the bool the action named, so this one stays up until StopDanceOnBed.
// Girl and man are set independently; either may be missing.
void AnimEvent::StartDanceOnBed() {
  GameManager* gm = GM();
  if (GirlFriendAppearance* girl = SpotGirl(gm); girl && girl->_anim) girl->_anim->SetBool("LetDanceInBed", true);
  if (ManController* man = Man(gm); man && man->animator) man->animator->SetBool("LetDanceInBed", true);
}

void AnimEvent::StopDanceOnBed() {
  GameManager* gm = GM();
  if (GirlFriendAppearance* girl = SpotGirl(gm); girl && girl->_anim) girl->_anim->SetBool("LetDanceInBed", false);
  if (ManController* man = Man(gm); man && man->animator) man->animator->SetBool("LetDanceInBed", false);
}

void AnimEvent::SetPatinRunnerPlayer() {
  GameManager* gm = GM();
  if (gm && gm->playerController) gm->playerController->ActiveAnimation(BoolAniParameter::Patin);
}

void AnimEvent::ActivePatinShoe() {
  GameManager* gm = GM();
  if (gm && gm->playerController) gm->playerController->LetsDiameter();
}

void AnimEvent::StartFishing() {
  if (ManController* man = Man(GM())) Show(man->Fish_Rop, true);
}
// Showing Fish also starts the pull, as Fishing::Update moves it only while it is active.
void AnimEvent::ActiveFish() {
  if (ManController* man = Man(GM())) Show(man->Fish, true);
}
// Hides Fish_Rop alone; Fish is switched off by Fishing::OnDisable.
void AnimEvent::DoneFishing() {
  if (ManController* man = Man(GM())) Show(man->Fish_Rop, false);
}
void AnimEvent::ActivePhone() {
  if (ManController* man = Man(GM())) Show(man->Phone, true);
}
void AnimEvent::UnActivePhone() {
  if (ManController* man = Man(GM())) Show(man->Phone, false);
}

// The man's Caffe and the base's CaffeBoss take turns: one shows while the other is hidden, and
// UnactiveCaffe swaps them back.
void AnimEvent::ActiveCaffe() {
  if (ManController* man = Man(GM())) Show(man->Caffe, true);
  if (::BaseManager* base = BaseManager()) Show(base->CaffeBoss, false);
}

void AnimEvent::UnactiveCaffe() {
  if (ManController* man = Man(GM())) Show(man->Caffe, false);
  if (::BaseManager* base = BaseManager()) Show(base->CaffeBoss, true);
}

// The same swap for another pair, this component's own CaffeNPC against the base's CaffeMale.
void AnimEvent::ActiveCaffeNPC() {
  Show(CaffeNPC, true);
  if (::BaseManager* base = BaseManager()) Show(base->CaffeMale, false);
}

void AnimEvent::UnacticCaffeNPC() {
  Show(CaffeNPC, false);
  if (::BaseManager* base = BaseManager()) Show(base->CaffeMale, true);
}

// One event serves for both showing and hiding, so a clip that fires it an odd number of times
// leaves Rose changed.
void AnimEvent::ActiveRose() {
  if (ManController* man = Man(GM())) Toggle(man->Rose);
}

void AnimEvent::ActiveMayAnh() {
  if (ManController* man = Man(GM())) Toggle(man->MayAnh);
}

void AnimEvent::ActiveGlassBar() {
  ManController* man = Man(GM());
  if (!man) return;
  Toggle(man->GlassBar);
  // Read after the toggle, so the base's two glasses get the opposite of the new state. If the man
  // has no GlassBar, held is false and both are shown.
  const bool held = man->GlassBar && man->GlassBar->activeSelf();
  if (::BaseManager* base = BaseManager()) {
    Show(base->BossBarGlass1, !held);
    Show(base->BossBarGlass2, !held);
  }
}
