#pragma once
// GameManager: the scene's game flow manager. Owns the game state and the current level, moves
// the runner along the path, changes its speed, pays the level's coins and moves between the
// run, the level-end panels and the base.
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/HairColor.h"
#include "core/Road.h"
#include "core/Singleton.h"
#include "core/Skin.h"
#include "eng/async/Routine.h"
#include "eng/audio/AudioClip.h"
#include "eng/core/Ref.h"
#include "eng/resources/Resources.h"
#include "eng/tween/Tween.h"
#include "progress/GirlBodyInformation.h"

namespace eng {
class GameObject;
class Transform;
}
class GirlFriendAppearance;
class MasterLevel;
class CameraManager;
class ManController;
class PlayerController;
class Helper;

class GameManager : public Singleton<GameManager> {
 public:
  eng::Ref<GirlFriendAppearance> CurrentNewGirl;  // joins the base after the level
  eng::Ref<MasterLevel> _MasterLevel;
  eng::Ref<CameraManager> cameraManager;
  eng::Ref<ManController> SugarDaddy;
  eng::Ref<PlayerController> playerController;
  GameState CurrentGameState = GameState::Lobby;
  std::int32_t CurrentLevel = 0;  // the stored level; the player sees CurrentLevel + 1

 private:
  float CurrentSpeed = 0;  // world units per second along the path

 public:
  float speedTranDuration = 0;  // seconds of a speed change by default
  float NormalSpeed = 8;
  float RunningSpeed = 4;
  float JumpingSpeed = 5.9f;
  float SlideSpeed = 7;
  float DiameterSpeed = 0;
  std::vector<Skin> SkinColor;
  std::vector<::HairColor> HairColor;
  bool _isShowPopup = false;  // while set, the runner ignores touches

 private:
  float LastIdleTime = 0;  // game time of the last touch seen in Win

 public:
  eng::Prefab PerfabNPCModel;
  std::vector<std::int32_t> HairList;  // owned hair style ids
  std::vector<std::int32_t> SuitList;  // owned outfit ids
  eng::Ref<eng::GameObject> FpsCouter;

 private:
  float TotalS = 0;  // straight distance from the first to the last main path point

 public:
  eng::Ref<Helper> helper;
  std::int32_t CurrentPosInPath = 0;
  std::int32_t CurrentPosInPathSecond = 0;

 private:
  float target = 0;    // smoothed yaw in degrees
  float velocity = 0;  // its rate
  Road CurrentRoad = Road::MainRoad;
  eng::Tween speedTran;
  std::int32_t MaxCoin = 5000;

 public:
  float Bn = 0;  // B × C of the last coin count; the level-up stores it as the next B

  void EnterInGameState();
  /// Returns at once; the win panel opens 1.5 s of game time later.
  void EnterWinState();
  void EnterLoseState();
  void EnterBase();
  void ExitBase();
  void ReLoad();
  void ResetLoad();
  /// A `duration` of exactly -1 means `speedTranDuration`. The change starts from the speed
  /// reached now, whatever change was running.
  void SwitchNewSpeed(float newSpeed, float duration);
  void SwitchRoad(Road newRoad);
  int CountCoin();
  void LoadWaerAbleItem();
  /// Vibrates `CuongDo` ms (when haptics are on) and plays `clip` once, if any.
  void HapticAndSoundFeedBack(int CuongDo, eng::AudioClipRef clip);
  void OnEventRunning(eng::Transform* lookAt);
  void OnEventComplete();
  GirlBodyInformation ReadGirlData(std::string i);
  void SaveGirlData(std::string i, const GirlBodyInformation& girlData);

  // Read access to the private state, for the runner's components and for tests.
  float GetCurrentSpeed() const { return CurrentSpeed; }
  Road GetCurrentRoad() const { return CurrentRoad; }
  float GetLastIdleTime() const { return LastIdleTime; }
  float GetTotalS() const { return TotalS; }

 protected:
  // Replaces the singleton's creation hook without calling it: the instance is found by the
  // lookup on first use instead.
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  // The store: the scene's `helper`, or the scene singleton when the author left it unset.
  Helper* Store();
  void IdleCheck();
  void InGameLateUpdate();
  void OpenWinPanel();
  // Free-standing sequences: they keep running if the manager's object is deactivated, and
  // stop quietly if it is destroyed while they wait.
  static eng::Task StartUpSequence(eng::Ref<GameManager> self);
  static eng::Task WinSequence(eng::Ref<GameManager> self);
};
