/*
 * Runs the game from lobby to road to win or loss, and on to the base and back. StartUpSequence
 * loads the saved data and calls ReLoad, which resets the run and measures the new road;
 * EnterInGameState then sets the runner walking. CurrentGameState decides what the per-frame
 * methods do: on the road LateUpdate moves her from point to point and FixedUpdate reports
 * progress, while after a win LateUpdate watches for idleness instead. CurrentRoad selects which
 * of the two point lists she follows. Work that finishes later holds an eng::Ref to the manager
 * and tests it before use.
 */
#include "core/GameManager.h"

#include <climits>
#include <cmath>
#include <limits>

#include "ads/AdsController.h"
#include "base/BaseManager.h"
#include "base/ManController.h"
#include "core/CameraManager.h"
#include "core/GirlsManager.h"
#include "core/PaddedLevel.h"
#include "core/ShownLevel.h"
#include "core/SoundLightManager.h"
#include "core/VibrationManager.h"
#include "eng/async/Awaitables.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Math.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/input/Input.h"
#include "eng/physics/Collider.h"
#include "eng/platform/Application.h"
#include "eng/render/VirtualCamera.h"
#include "eng/ui/FloatingJoystick.h"
#include "level/MasterLevel.h"
#include "progress/Helper.h"
#include "runner/PlayerController.h"
#include "services/analytics/Analytics.h"
#include "ui/DisplayCoin.h"
#include "ui/GameRevicePanel.h"
#include "ui/GameWinPanel.h"
#include "ui/InGameUI.h"
#include "ui/LoobyUI.h"
#include "ui/RateUsPanel.h"
#include "ui/UIManager.h"

namespace {

constexpr float kTurnSmoothTime = 0.5f;  // seconds for the yaw to settle on a new path point
constexpr float kSamePosition = 1e-10f;  // squared distance under which the root is on its point

void Show(const eng::Ref<eng::VirtualCamera>& camera, bool on) {
  if (camera) camera->gameObject().SetActive(on);
}

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// Truncates toward zero, holding values outside the int range at its ends.
int TruncateToInt(float v) {
  // NaN has to be caught first: it fails both comparisons below and would reach the cast, which is
  // undefined for it.
  if (std::isnan(v)) return 0;
  // The bound is 2^31 because INT_MAX itself has no exact float; the largest float below 2^31
  // still fits an int.
  if (v >= 2147483648.0f) return INT_MAX;
  if (v <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

// An assigned helper wins; the singleton is asked only when there is none.
Helper* GameManager::Store() { return helper ? helper.Get() : HP(); }

// --- Creation and start-up -------------------------------------------------------------------

void GameManager::Awake() {
  eng::Application::SetTargetFrameRate(120);
  // Only a store that is already there: the author's, or the scene's. Reading the manager must
  // not make a store on the side; the first frame loads the queue if none was found here.
  Helper* store = helper ? helper.Get() : eng::FindObjectOfType<Helper>();
  if (store) store->Load();
  CurrentGameState = GameState::Lobby;
}

void GameManager::Start() { eng::Run(StartUpSequence(eng::Ref<GameManager>(this))); }

eng::Task GameManager::StartUpSequence(eng::Ref<GameManager> self) {
  // An empty hangdoi means no queue has been loaded so far. This comes first because the item
  // lists and the level below are read from the store.
  if (Helper* store = self->Store(); store && store->hangdoi.empty()) store->Load();
  if (UIManager* ui = self->UIM()) ui->EnableBtn();
  self->LoadWaerAbleItem();
  self->ReLoad();
  AdsController* ads = self->ADS();
  Show(self->FpsCouter, ads && ads->showFps);
  if (ads && ads->rating_popup && ShownLevel(self->Store()->GetLevel()) == ads->rating_location) {
    co_await eng::Delay(200);
    // The manager may have been destroyed during the delay, so self is tested again before it is
    // used.
    if (!self) co_return;
    UIManager* ui = self->UIM();
    if (ui && ui->_RateUsPanel) ui->_RateUsPanel->_Active(true);
  }
}

// --- Level reload ----------------------------------------------------------------------------

void GameManager::ResetLoad() {
  // EnterBase later hands this girl over to SugarDaddy.
  CurrentNewGirl = playerController.Get();
  CurrentLevel = Store()->GetLevel();
  CurrentRoad = Road::MainRoad;
  CurrentSpeed = NormalSpeed;
  if (playerController) playerController->ReloalRunnerPlayer();
}

void GameManager::ReLoad() {
  ResetLoad();
  if (_MasterLevel) _MasterLevel->LoadRoad();
  UIManager* ui = UIM();
  if (ui) ui->UpdateLevelText();
  if (DisplayCoin::ins) DisplayCoin::ins->UpdateCoinText();
  if (ui) ui->SetProcessRoadPass(0);
  // Stays 0 unless both ends of the road exist, and FixedUpdate reports no progress while it is 0.
  // It is measured after LoadRoad so that it belongs to the new road.
  TotalS = 0;
  if (_MasterLevel && !_MasterLevel->PathPos.empty()) {
    const auto& first = _MasterLevel->PathPos.front();
    const auto& last = _MasterLevel->PathPos.back();
    if (first && last) TotalS = eng::Distance(first->position(), last->position());
  }
  if (ui) ui->CheckInternetConnection();
  // The new road starts somewhere else: cut to her there rather than fly the lens across.
  if (cameraManager && cameraManager->RunnerCamera) cameraManager->RunnerCamera->Snap();
}

// --- State changes ---------------------------------------------------------------------------

void GameManager::EnterInGameState() {
  CurrentGameState = GameState::Ingame;
  if (UIManager* ui = UIM()) ui->DisableBtn();
  services::Analytics::Current().LogEvent("start_level_" + PaddedLevel(ShownLevel(CurrentLevel)),
                                          {{"percent", double(0.4f)}});
  if (playerController) playerController->StartWalk();
}

void GameManager::EnterLoseState() {
  if (playerController) playerController->_isWalking = false;
  // The null clip makes this vibration only; the losing tune is started separately below.
  HapticAndSoundFeedBack(50, nullptr);
  // The game's own addition: a short falling tune under which the music dips, as at the finish.
  if (SoundLightManager* sound = SM()) sound->FadeAndPlayEffect(sound->_musicSource, 0.3f, sound->Lose);
  // Neither LateUpdate nor FixedUpdate acts in this state, so her movement along the path and the
  // progress bar both hold still behind the panel.
  CurrentGameState = GameState::Revice;
  UIManager* ui = UIM();
  if (ui && ui->_InGameUI && ui->_InGameUI->_GameRevicePanel) ui->_InGameUI->_GameRevicePanel->_Active(true);
}

void GameManager::EnterWinState() {
  // Set before the sequence begins its delay, so path following stops at once and not when the
  // panel opens.
  CurrentGameState = GameState::Win;
  eng::Run(WinSequence(eng::Ref<GameManager>(this)));
}

eng::Task GameManager::WinSequence(eng::Ref<GameManager> self) {
  co_await eng::Delay(1500);
  if (!self) co_return;
  AdsController* ads = self->ADS();
  // The first level won never shows an interstitial.
  if (self->Store()->GetLevel() > 1 && ads) {
    // The panel opens from the ad's callback, which may run after the manager is gone, hence the
    // test of self. Without an ads controller it opens directly.
    ads->ShowInterstitial([self] { if (self) self->OpenWinPanel(); }, "Inter_af_complete_level");
  } else {
    self->OpenWinPanel();
  }
}

void GameManager::OpenWinPanel() {
  UIManager* ui = UIM();
  if (ui && ui->_InGameUI && ui->_InGameUI->_GameWinPanel) ui->_InGameUI->_GameWinPanel->_Active(true);
}

void GameManager::EnterBase() {
  UIManager* ui = UIM();
  if (ui) Show(ui->HowToMoveGO, true);
  // Restarts the idle count, so time spent before the base does not count towards the idle ad. The
  // game state is left as it was; IdleCheck runs here only if that is still Win.
  LastIdleTime = eng::Time::time();
  if (SugarDaddy) {
    SugarDaddy->SetEnabled(true);
    SugarDaddy->AddNewGirl(CurrentNewGirl.Get());
    if (SugarDaddy->joystick) SugarDaddy->joystick->gameObject().SetActive(true);
    ::BaseManager* base = BaseManager();
    if (base && base->TF_BossStart) {
      eng::Transform& man = SugarDaddy->transform();
      // His own height is added to the start point's: with the point at y 0 and him at y 1.2, he
      // stays at 1.2.
      man.SetPositionAndRotation(base->TF_BossStart->position() + eng::kVec3Up * man.position().y,
                                 eng::kQuatIdentity);
    }
  }
  if (cameraManager) {
    Show(cameraManager->RunnerCamera, false);
    Show(cameraManager->ChanGaiCamera, true);
  }
}

void GameManager::ExitBase() {
  CurrentGameState = GameState::Lobby;
  UIManager* ui = UIM();
  if (ui && ui->_LoobyUI) ui->_LoobyUI->_Active(true);
  if (SugarDaddy && SugarDaddy->joystick) SugarDaddy->joystick->gameObject().SetActive(false);
  if (cameraManager) {
    Show(cameraManager->RunnerCamera, true);
    Show(cameraManager->ChanGaiCamera, false);
  }
  if (SugarDaddy) SugarDaddy->SetEnabled(false);
}

void GameManager::OnEventRunning(eng::Transform* lookAt) {
  if (cameraManager && cameraManager->EventCamera) {
    cameraManager->EventCamera->lookAt = lookAt;
    Show(cameraManager->EventCamera, true);
  }
  if (SugarDaddy) {
    if (eng::ui::FloatingJoystick* stick = SugarDaddy->joystick.Get()) {
      stick->TurnOfJoystick();
      stick->gameObject().SetActive(false);
    }
    Show(SugarDaddy->ArrowDir, false);
  }
  if (GirlsManager* girls = GirlManager()) girls->gameObject().SetActive(false);
  // The lookup only finds active managers: pin it now, or a read of the manager during the
  // action would make a second one.
  Singleton<GameManager>::Instance();
  gameObject().SetActive(false);  // pauses the per-frame work, the idle check with it
}

void GameManager::OnEventComplete() {
  if (SugarDaddy) Show(SugarDaddy->ArrowDir, true);
  // An inactive manager gets no updates and cannot wake itself, so whoever ends the event has to
  // call this method.
  gameObject().SetActive(true);
  if (cameraManager) Show(cameraManager->EventCamera, false);
  if (SugarDaddy && SugarDaddy->joystick) SugarDaddy->joystick->gameObject().SetActive(true);
}

// --- Per frame -------------------------------------------------------------------------------

void GameManager::LateUpdate() {
  switch (CurrentGameState) {
    case GameState::Win: IdleCheck(); break;
    case GameState::Ingame: InGameLateUpdate(); break;
    default: break;
  }
}

void GameManager::IdleCheck() {
  if (eng::Input::touchCount() > 0) {
    LastIdleTime = eng::Time::time();
    return;
  }
  AdsController* ads = ADS();
  if (!ads) return;  // no ad facade in this run: there is nothing to ask for
  // With ads_interval_afk at 30 and the last touch at time 100, the first request comes when the
  // time reaches 130.
  if (eng::Time::time() - LastIdleTime >= float(ads->ads_interval_afk)) {
    // Asked again every frame until the close action has run.
    eng::Ref<GameManager> self(this);
    ads->ShowInterstitial([self] { if (self) self->LastIdleTime = eng::Time::time(); }, "Inter_afk");
  }
}

void GameManager::InGameLateUpdate() {
  PlayerController* runner = playerController.Get();
  if (!runner) return;
  if (_MasterLevel) {
    const bool main = CurrentRoad == Road::MainRoad;
    auto& points = main ? _MasterLevel->PathPos : _MasterLevel->PathPosSecond;
    // A reference, so the clamp and the increment below write to the manager's own counter. Each
    // road has its own, and the main road's index is not touched here while she is on the upper
    // one.
    std::int32_t& index = main ? CurrentPosInPath : CurrentPosInPathSecond;
    const int count = int(points.size());
    if (count > 0) {
      // An index set past the list (a rejoin index from a different road) heads for its end.
      index = eng::Clamp(index, 0, count - 1);
      if (eng::Transform* point = points[index].Get()) {
        eng::Transform& root = runner->transform();
        const eng::Vec3 goal = point->position();
        // The limit is on the squared distance, so 1e-10 means within 0.00001 units. A frame that
        // finds her on the point only advances the index; movement resumes on the next.
        if (eng::SqrMagnitude(root.position() - goal) < kSamePosition) {
          // At the last point of the main road neither branch applies, and she stays there until
          // another state takes over.
          if (index < count - 1) {
            ++index;
          } else if (!main) {
            // The end of the upper road: back down to the main road.
            Show(runner->crrUmbella, false);
            if (runner->HitCollider) runner->HitCollider->SetEnabled(true);
            runner->ActiveAnimation(BoolAniParameter::Walk);
            CurrentRoad = Road::MainRoad;
          }
        } else {
          const float dt = eng::Time::deltaTime();
          root.SetPosition(eng::MoveTowards(root.position(), goal, CurrentSpeed * dt));
          float yaw = point->localEulerAngles().y;
          // Brings the angle into -180 to 180: a point at 350 becomes -10, so a turn from 0 covers
          // 10 degrees and not 350.
          if (yaw > 180.0f) yaw -= 360.0f;
          // target holds the smoothed yaw reached so far, not the goal, and velocity is the
          // damper's own state. Both must survive between frames for the turn to stay smooth.
          target = eng::SmoothDamp(target, yaw, velocity, kTurnSmoothTime,
                                   std::numeric_limits<float>::infinity(), dt);
          root.SetRotation(eng::AngleAxis(target, eng::kVec3Up));
        }
      }
    }
  }
  // Runs after the root has moved, and also when there is no level or path.
  if (runner->followType == FollowPathType::Line) runner->LineFollow();
}

void GameManager::FixedUpdate() {
  if (CurrentGameState != GameState::Ingame) return;
  // An empty or zero-length road has no progress to show (and must not divide by zero).
  if (!playerController || !_MasterLevel || _MasterLevel->PathPos.empty() || TotalS <= 0) return;
  const auto& last = _MasterLevel->PathPos.back();
  if (!last) return;
  const float left = eng::Distance(playerController->transform().position(), last->position());
  // Both distances are straight lines, not lengths along the path: with TotalS 100 and 25 left,
  // the bar gets 0.75. The value is not clamped here, so it drops below 0 when she is further from
  // the end than the start was.
  if (UIManager* ui = UIM()) ui->SetProcessRoadPass((TotalS - left) / TotalS);
}

// --- Speed, road, coins, items ---------------------------------------------------------------

void GameManager::SwitchNewSpeed(float newSpeed, float duration) {
  // -1 is the marker for the default duration.
  if (duration == -1.0f) duration = speedTranDuration;
  // The old tween has to go first, or two would write CurrentSpeed in the same frames. The new one
  // reads the current speed through its getter, so a change halfway through carries on from there.
  if (speedTran) speedTran.Kill(false);
  eng::Ref<GameManager> self(this);
  speedTran = eng::Tweens::To([self] { return self ? self->CurrentSpeed : 0.0f; },
                              [self](float v) {
                                if (self) self->CurrentSpeed = v;
                              },
                              newSpeed, duration);
  speedTran.SetTarget(this);
}

void GameManager::SwitchRoad(Road newRoad) { CurrentRoad = newRoad; }

int GameManager::CountCoin() {
  int amount = 0;
  Helper* store = Store();
  if (store->GetLevel() == 0) {
    amount = 150;
  } else {
    // With a B of 10 and a C of 20, Bn is 200 and the reward is a random whole number from 140 to
    // 200. Once Bn reaches MaxCoin the reward is exactly MaxCoin, with no random part.
    Bn = store->GetBVariable() * store->GetVariableC();
    if (Bn >= float(MaxCoin))
      amount = MaxCoin;
    else
      amount = TruncateToInt(eng::Random::Range(Bn - 60.0f, Bn));
  }
  return amount;
}

void GameManager::LoadWaerAbleItem() {
  // Cleared first, so that calling this again does not list items twice.
  HairList.clear();
  SuitList.clear();
  Helper* store = Store();
  for (const Item& item : store->Data.HairList.Items)
    if (item._isDefaultUnlock || store->IsItemUnlock("Hair", item.ID)) HairList.push_back(item.ID);
  for (const Item& item : store->Data.ClotherList.Items)
    if (item._isDefaultUnlock || store->IsItemUnlock("Suit", item.ID)) SuitList.push_back(item.ID);
}

void GameManager::HapticAndSoundFeedBack(int CuongDo, eng::AudioClipRef clip) {
  bool vibrated = false;
  try {
    if (VibrationManager* haptics = VibrationManager::Ins.Get()) {
      haptics->Vibrate(CuongDo);
      // Set only after Vibrate returns, so a missing manager and a throwing one both end in the
      // log line. The exception is swallowed so that the sound below still plays.
      vibrated = true;
    }
  } catch (...) {
  }
  if (!vibrated) eng::Log::Info("Cant vibration");
  if (clip) {
    if (SoundLightManager* sound = SM()) sound->PlaySound(clip);
  }
}

// --- Girl records ----------------------------------------------------------------------------

GirlBodyInformation GameManager::ReadGirlData(std::string i) {
  // Reads the same seven values that SaveGirlData writes, all under the key i; a new field has to
  // be added to both methods.
  Helper* store = Store();
  GirlBodyInformation record;
  record.GirlFriendWeight = store->GetGirlWeight(i);
  record.GirlButtSize = store->GetButtSize(i);
  record.GirlChestSize = store->GetChestSize(i);
  record.GirlDressIndex = store->GetGirlDress(i);
  record.GirlHairIndex = store->GetGirlHair(i);
  record.GirlSkinIndex = store->GetGirlSkinColor(i);
  record.GirlHairColorIndex = store->GetGirlHairColor(i);
  return record;
}

void GameManager::SaveGirlData(std::string i, const GirlBodyInformation& girlData) {
  // Overwrites all seven values, so to change just one, start from the record ReadGirlData
  // returns; fields left at their defaults would replace the saved ones.
  Helper* store = Store();
  store->SetGirlDress(i, girlData.GirlDressIndex);
  store->SetGirlHair(i, girlData.GirlHairIndex);
  store->SetGirlSkinColor(i, girlData.GirlSkinIndex);
  store->SetGirlHairColor(i, girlData.GirlHairColorIndex);
  store->SetButtSize(i, girlData.GirlButtSize);
  store->SetChestSize(i, girlData.GirlChestSize);
  store->SetGirlWeight(i, girlData.GirlFriendWeight);
}
