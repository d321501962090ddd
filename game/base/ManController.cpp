/*
 * Drives the man through the base: joystick input is read in Update and spent in FixedUpdate on
 * walking, the tutorial marker and feeding coins to the spot he stands in. Entering a spot's
 * trigger sets currentCoinModul, which the feeding loop, the date actions and the animation events
 * share; leaving clears it. Action and DoneAction bracket a date scene and must come in that
 * order, as the second undoes what the first stored. The gate's trigger ends the base through
 * ResetBase and FinishReset, which put him and the spots back for the next visit.
 */
#include "base/ManController.h"

#include <algorithm>

#include "ads/AdsController.h"
#include "appearance/GirlFriendAppearance.h"
#include "base/BaseManager.h"
#include "base/NavMeshAgent.h"
#include "base/ObjectPooler.h"
#include "base/PlayAction.h"
#include "base/SpeenCoinModul.h"
#include "base/Tutorial.h"
#include "core/GameManager.h"
#include "core/GirlsManager.h"
#include "core/SoundLightManager.h"
#include "eng/anim/Animator.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/LineRenderer.h"
#include "eng/render/ParticleSystem.h"
#include "eng/tween/Tween.h"
#include "eng/ui/FloatingJoystick.h"
#include "progress/Helper.h"
#include "runner/PlayerController.h"
#include "ui/InGameUI.h"
#include "ui/OptionPanel.h"
#include "ui/RateUsPanel.h"
#include "ui/UIManager.h"

namespace {

// Saved girls use the slots 0 to 3, and the slot number as text is the key of their data.
constexpr int kRosterSize = 4;
constexpr int kTutorialLevels = 4;  // the tutorial shows while the stored level is below this

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The base is played while the game state is Win; in any other state input, walking and feeding
// stand still.
bool InBase(GameManager* gm) { return gm && gm->CurrentGameState == GameState::Win; }

}  // namespace

// --- Lifecycle -------------------------------------------------------------------------------

void ManController::Awake() {
  // Kept for FinishReset, which returns him to this pose.
  originPos = transform().position();
  originRot = transform().eulerAngles();
}

void ManController::OnEnable() {
  Show(ArrowDir, true);
  if (AI) AI->SetEnabled(true);
  Helper* store = HP();
  const bool on = store && store->GetLevel() < kTutorialLevels;
  TutSetUp(on);
  if (tut && tut->PosArrow) {
    // Played after TutSetUp, which has just activated the marker's object.
    if (on) tut->PosArrow->Play();
    else tut->PosArrow->Stop();
  }
}

void ManController::TutSetUp(bool isOn) {
  _isShowTut = isOn;
  if (!tut) return;
  if (tut->lineRenderer) tut->lineRenderer->gameObject().SetActive(isOn);
  if (tut->PosArrow) tut->PosArrow->gameObject().SetActive(isOn);
}

void ManController::Update() {
  if (InBase(GM())) GetInput();
}

void ManController::GetInput() {
  // Without a joystick the axes keep what was last written to them.
  if (joystick) {
    x = joystick->Horizontal();
    y = joystick->Vertical();
  }
  const eng::Vec3 v{x, 0, y};
  // The result has length 0 or 1, so the stick gives direction but not speed: (0.3, 0.4) becomes
  // (0.6, 0.8). Lengths near zero are cut off because they have no usable direction.
  currentVelocity = eng::Magnitude(v) < 0.00001f ? eng::Vec3(0) : eng::Normalized(v);
}

void ManController::FixedUpdate() {
  if (!InBase(GM())) return;
  Guide();
  MovePlayer();
  Using();
  ::BaseManager* base = BaseManager();
  if (ArrowDir && base && base->TF_NextLevelGate) ArrowDir->transform().LookAt(base->TF_NextLevelGate->position());
}

void ManController::Guide() {
  if (!_isShowTut || !tut) return;
  ::BaseManager* base = BaseManager();
  if (!base) return;
  eng::Transform* marker = tut->PosArrow ? &tut->PosArrow->transform() : nullptr;
  // First stage: point at the chosen spot until the store reports its action as done. Both flags
  // then rise together, and from the next step on the marker points at the gate.
  if (!_speenTut) {
    // An index past the list (a scene with fewer spots) has nothing to point at.
    if (currentTutSpeenCoin < 0 || currentTutSpeenCoin >= int(base->speenCoinModuls.size())) return;
    SpeenCoinModul* s = base->speenCoinModuls[size_t(currentTutSpeenCoin)].Get();
    if (!s) return;
    if (marker) marker->SetPosition(s->transform().position());
    tut->ShowTut(s->transform());
    if (HP()->IsHasMakeLove(s->gameType)) _speenTut = _isDoneTut = true;
  } else if (_isDoneTut && base->TF_NextLevelGate) {
    if (marker) marker->SetPosition(base->TF_NextLevelGate->position());
    tut->ShowTut(*base->TF_NextLevelGate);
  }
}

void ManController::MovePlayer() {
  // Written even with the stick at rest, since the zero velocity is what stops him.
  if (rb) rb->SetVelocity(currentVelocity * MoveSpeed);
  if (x == 0 && y == 0) {
    if (animator) animator->SetBool("IsWalking", false);
    return;
  }
  if (UIManager* ui = UIM()) Show(ui->HowToMoveGO, false);
  if (animator) animator->SetBool("IsWalking", true);
  movement = {currentVelocity.x * MoveSpeed, 0, currentVelocity.z * MoveSpeed};
  // A deflection too small for GetInput leaves no direction to look in, so his rotation is kept.
  if (eng::Magnitude(movement) <= 0) return;
  const eng::Quat want = eng::LookRotation(movement, eng::kVec3Up);
  transform().SetRotation(eng::RotateTowards(transform().rotation(), want, TurnSpeed * eng::Time::fixedDeltaTime()));
}

// --- Spots and the feeding loop --------------------------------------------------------------

void ManController::OnTriggerEnter(eng::Collider& other) {
  if (other.CompareTag("SpeenCoin")) EnterSpeenCoin(other);
  else if (other.CompareTag("NextLevel")) ResetBase();
}

void ManController::OnTriggerExit(eng::Collider& other) {
  if (other.CompareTag("SpeenCoin")) ExitSpeenCoin();
}

void ManController::EnterSpeenCoin(eng::Collider& trigger) {
  SpeenCoinModul* spot = trigger.GetComponentInParent<SpeenCoinModul>();
  // Hiding him (the bed scene) drops the trigger's pair without a leave message: showing him
  // again inside the spot he never left must not start a second visit, or the action replays.
  if (spot && spot == currentCoinModul.Get()) return;
  currentCoinModul = spot;
  if (!spot) return;
  // The tween can outlive him, so its callback holds a Ref and tests it. The grow time doubles as
  // the waiting time: feeding starts when the tween completes, not on entry.
  eng::Ref<ManController> self(this);
  eng::Tweens::Scale(spot->transform(), spot->originSize + eng::Vec3(1, 1, 1) * sizeAdd, waitTimeToSpeep)
      .SetEase(type)
      .OnComplete([self] {
        if (self) self->_isUsing = true;
      });
}

void ManController::ExitSpeenCoin() {
  SpeenCoinModul* spot = currentCoinModul.Get();
  if (spot) {
    // A grow still running ends now (setting _isUsing, cleared below), so it cannot outlast the
    // shrink and leave the spot enlarged.
    eng::Tweens::Kill(&spot->transform(), true);
    eng::Tweens::Scale(spot->transform(), spot->originSize, 0.1f).SetEase(type);
  }
  if (UIManager* ui = UIM(); ui && ui->_InGameUI && ui->_InGameUI->optionPanel)
    ui->_InGameUI->optionPanel->gameObject().SetActive(false);
  _isUsing = false;
  if (spot) {
    spot->DownProcess();
    spot->Save();
  }
  // Cleared last, after the spot has been wound down and saved. A coin that lands while this is
  // null feeds nothing.
  currentCoinModul = nullptr;
}

void ManController::Using() {
  if (!_isUsing) return;
  auxTimer -= eng::Time::fixedDeltaTime();
  // The timer runs down only while feeding. With a fireRate of 0.1 and steps of 0.02, a coin
  // leaves about every fifth step. When Shoot returns false, feeding ends until a spot is entered
  // again.
  if (auxTimer <= 0 && !Shoot()) _isUsing = false;
}

bool ManController::Shoot() {
  SpeenCoinModul* spot = currentCoinModul.Get();
  if (!spot) return false;
  Helper* store = HP();
  // Coins fly only to a locked spot with a price left and while he has money. Otherwise the spot's
  // process is advanced without a coin, and as auxTimer is not reset this repeats on every physics
  // step.
  if (spot->CurrentState != StateSpeenCoin::Lock || spot->CurrenPrice <= 0 || store->GetCoin() <= 0) {
    spot->UpProcess(0, UnlockUpdateProcessSpeed);
    return true;
  }
  ObjectPooler* pool = ObjectPooler::Instance.Get();
  const eng::Vec3 from = tfCoinExitPos ? tfCoinExitPos->position() : transform().position();
  eng::GameObject* coin = pool ? pool->SpawnFromPool("Coin", from, eng::kQuatIdentity) : nullptr;
  if (!coin) return false;
  eng::Ref<ManController> self(this);
  eng::Ref<eng::GameObject> flying(coin);
  eng::Tweens::Jump(coin->transform(), spot->transform().position(), CoinJumpPower, 1, CoinJumpDuration)
      .OnComplete([self, flying] {
        if (flying) flying->SetActive(false);
        if (!self || !self->currentCoinModul) return;
        // What it carries is read at landing, and never below nothing.
        const int balance = self->HP()->GetCoin();
        // Several coins can be in the air, so the balance may have shrunk since the throw: with
        // CoinPerJump 10 and 4 left, this one brings 4.
        self->currentCoinModul->UpProcess(std::max(0, std::min(balance, self->CoinPerJump)), 0);
      });
  auxTimer = fireRate;
  return true;
}

// --- The gate --------------------------------------------------------------------------------

void ManController::ResetBase() {
  if (AI) AI->SetEnabled(false);
  eng::Ref<ManController> self(this);
  // The rest of the reset is handed to the advert call as a callback, or run at once when there is
  // no AdsController. He may be gone by then, hence the Ref.
  auto reset = [self] {
    if (self) self->FinishReset();
  };
  if (AdsController* ads = ADS()) ads->ShowInterstitial(reset, "Inter_nextLevel");
  else reset();
}

void ManController::FinishReset() {
  Show(ArrowDir, false);
  TutSetUp(false);
  if (tut && tut->PosArrow) tut->PosArrow->Stop();
  ::BaseManager* base = BaseManager();
  if (base) Show(base->AdsHolder, false);
  Helper* store = HP();
  store->SetNextLevelTutDone();
  if (GirlsManager* girls = GirlManager()) girls->ResetGirlsPos();
  GameManager* gm = GM();
  if (gm) gm->ExitBase();
  if (base) {
    // Makes the reload start at the first spot again instead of where the last one stopped.
    base->Inited = 0;
    base->ReloadOnNextLevel();
  }
  _speenTut = _isDoneTut = false;
  // Has to follow the reload, which recomputes lastUnlock: with 3 spots in play the next tutorial
  // points at index 2.
  currentTutSpeenCoin = base ? base->lastUnlock - 1 : 0;
  if (SoundLightManager* sound = SM()) sound->SwapBackground(sound->RunBG);
  if (tut && tut->lineRenderer) tut->lineRenderer->gameObject().SetActive(false);
  if (animator) animator->SetBool("IsWalking", false);
  // Without a joystick GetInput keeps the old axes, and he would walk off by himself on the next
  // visit.
  x = y = 0;
  currentVelocity = eng::Vec3(0);
  if (rb) rb->SetVelocity(eng::Vec3(0));
  transform().SetPositionAndRotation(originPos, eng::QuatFromEuler(originRot));
  if (gm && gm->playerController) gm->playerController->StartTime = eng::Time::time() + 0.5f;
  AdsController* ads = ADS();
  // Asks for a rating one level ahead: with rating_location 5 the panel opens when the stored
  // level is 4.
  if (ads && ads->rating_popup && store->GetLevel() + 1 == ads->rating_location) {
    eng::Ref<ManController> self(this);
    eng::Tweens::DelayedCall(
        0.2f,
        [self] {
          UIManager* ui = self ? self->UIM() : nullptr;
          if (ui && ui->_RateUsPanel) ui->_RateUsPanel->_Active(true);
        },
        true);
  }
}

// --- The group -------------------------------------------------------------------------------

void ManController::AddNewGirl(GirlFriendAppearance* girlFriend) {
  Helper* store = HP();
  GameManager* gm = GM();
  if (girlFriend && gm) {
    const int a = store->GetNextNewGirl();
    // The slots are used in a ring, so after slot 3 comes slot 0 and the oldest data there is
    // overwritten.
    store->SetNextNewGirl((a + 1) % kRosterSize);
    gm->SaveGirlData(std::to_string(a), girlFriend->bodyInfor);
    if (store->hangdoi.empty()) store->Load();
    if (store->GetTotalGirls() == kRosterSize) store->SwapHangDoi(store->hangdoi.front());
    store->CountGirls(+1);
  } else {
    eng::Log::Warning("ManController: no girl to add to the group");
  }
  // Runs even when no girl was passed, so the group is refreshed from the store either way.
  LoadGirl();
}

void ManController::LoadGirl() {
  GirlsManager* girls = GirlManager();
  Helper* store = HP();
  GameManager* gm = GM();
  if (!girls || !gm) return;
  if (girls->currentGirlList.size() < size_t(kRosterSize)) girls->currentGirlList.resize(size_t(kRosterSize));
  if (store->hangdoi.empty()) store->Load();
  // The smallest of the three counts bounds the loop, so neither hangdoi nor Perfabs is read past
  // its end.
  const int total = std::min({store->GetTotalGirls(), int(store->hangdoi.size()), int(girls->Perfabs.size())});
  for (int i = 0; i < total; ++i) {
    // Position i picks the model and k the saved girl: with hangdoi {2, 0}, model 0 gets the data
    // of slot 2 and is listed at index 2, and model 1 gets slot 0.
    const int k = store->hangdoi[size_t(i)];
    // Skips a stored slot outside 0 to 3, which would index past currentGirlList.
    if (k < 0 || k >= kRosterSize) continue;
    GirlFriendAppearance* model = girls->Perfabs[size_t(i)].Get();
    girls->currentGirlList[size_t(k)] = model;
    if (!model) continue;
    model->SetUpGirl(gm->ReadGirlData(std::to_string(k)));
    model->gameObject().SetActive(true);
  }
}

// --- Date actions ----------------------------------------------------------------------------

void ManController::Action(const PlayAction& action) {
  ::BaseManager* base = BaseManager();
  if (base) Show(base->AdsUnlock, false);
  SpeenCoinModul* spot = currentCoinModul.Get();
  GameManager* gm = GM();
  if (gm) gm->OnEventRunning(spot ? &spot->transform() : nullptr);
  if (AI) AI->SetEnabled(false);
  // Stops him before he is placed, so no speed left from walking carries him off the action's
  // position.
  if (rb) rb->SetVelocity(eng::Vec3(0));
  if (action.TF_BossPos) {
    eng::Log::Info("man at ", transform().position().x, ", ", transform().position().z);
    transform().SetPositionAndRotation(action.TF_BossPos->position(), action.TF_BossPos->rotation());
    eng::Log::Info("action at ", action.TF_BossPos->position().x, ", ", action.TF_BossPos->position().z);
  }
  // Remembered so that DoneAction can lower the same bool on him and on the girl. An empty name
  // means a scene without an animator bool.
  parameter = action.AnimParameter;
  if (animator && !parameter.empty()) animator->SetBool(parameter, true);
  if (spot && spot->Girl && spot->Girl->_anim && !parameter.empty()) spot->Girl->_anim->SetBool(parameter, true);
  if (action.Vfx) {
    eng::Log::Info("PLay Vfx");
    actionVfx = action.Vfx;
    if (action.TF_Vfx_Pos) actionVfx->transform().SetPosition(action.TF_Vfx_Pos->position());
    actionVfx->Play();
  }
}

void ManController::DoneAction() {
  ::BaseManager* base = BaseManager();
  // The offer hidden by Action comes back only if there is still something to unlock.
  if (base && !base->_isUnlockfull) Show(base->AdsUnlock, true);
  if (GameManager* gm = GM()) gm->OnEventComplete();
  eng::Log::Info("Done Action");
  SpeenCoinModul* spot = currentCoinModul.Get();
  if (spot) spot->ActionEventComplete();
  if (animator && !parameter.empty()) animator->SetBool(parameter, false);
  if (spot && spot->Girl && spot->Girl->_anim && !parameter.empty()) spot->Girl->_anim->SetBool(parameter, false);
  // A spot without an end point leaves him where the action put him.
  if (spot && spot->TF_PLayerDoneActionPos)
    transform().SetPositionAndRotation(spot->TF_PLayerDoneActionPos->position(), spot->TF_PLayerDoneActionPos->rotation());
  if (AI) AI->SetEnabled(true);
  if (GirlsManager* girls = GirlManager()) girls->gameObject().SetActive(true);
  if (actionVfx) {
    actionVfx->Stop();
    // Forgotten after stopping, so a later action without an effect does not stop this one again.
    actionVfx = nullptr;
  }
}
