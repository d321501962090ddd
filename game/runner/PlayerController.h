#pragma once
// PlayerController: the running girl. The root follows the path (moved by GameManager), the
// steering child TF_Player carries the sideways offset, jumps and the tightrope tilt, and the
// body TF_PLayerBody faces the motion and is turned, sunk and thrown by the track events.
#include <cstdint>

#include "appearance/GirlFriendAppearance.h"
#include "eng/async/Routine.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"
#include "eng/input/Input.h"
#include "eng/resources/Resources.h"
#include "eng/tween/Ease.h"
#include "runner/BoolAniParameter.h"
#include "runner/FloatAniParameter.h"
#include "runner/FollowPathType.h"
#include "runner/GateType.h"
#include "runner/TriggerAniParameter.h"

namespace eng {
class Animator;
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace eng
class GlassModul;
class Helper;
class JumpModul;
class Platform;
class RagdollActive;

class PlayerController : public GirlFriendAppearance {
 public:
  // Fields in declaration order; "author" values are set by game/content when the runner is built.
  eng::Ref<eng::Rigidbody> RB;                         // author
  eng::Ref<eng::Transform> TF_Player;                  // author: the steering child
  eng::Ref<eng::Transform> TF_PLayerBody;              // author: the body
  float MouseNormalSpeed = 0;                          // set on the first frame
  float MouseLineSpeed = 0;                            // set on the first frame
  float TurnLimit = 0;                                 // author
  float RotateLimit = 0;                               // author, degrees
  float TurnBlockOnWay = 0;                            // author
  float CurrentTurnMaxLimit = 0;
  float CurrentTurnMinLimit = 0;
  FollowPathType followType = FollowPathType::Normal;  // author
  eng::Ref<Platform> currentPlatform;
  float AddToLimitTurnRoadTwo = 0;                     // author
  float AddToLimitCurve = 0;                           // author
  eng::Ref<eng::ParticleSystem> JunkFoodAte;           // author
  eng::Ref<eng::ParticleSystem> HealthyFoodAte;        // author
  eng::Ref<eng::ParticleSystem> JumpFeedBackVFX;       // author
  eng::Ref<eng::ParticleSystem> SmokePopVFX;           // author
  eng::Ref<eng::ParticleSystem> ButtUpVFX;             // author
  eng::Ref<eng::ParticleSystem> SpeedFullScreenVFX;    // author
  eng::Prefab PatinShose;                              // author: the roller skates
  eng::Prefab Umbrella;                                // author
  eng::Touch currenTouch;
  eng::Vec3 newPos{0, 0, 0};
  eng::Vec3 newRotation{0, 0, 0};  // Euler degrees
  bool _isWalking = false;
  eng::Ref<eng::Collider> HitCollider;  // author
  float StartTime = 0;
  eng::Touch currTouch;
  eng::Vec2 touchStartPoint{0, 0};
  eng::Vec2 touchMovePoint{0, 0};
  float minDisToPlay = 0;  // author, pixels
  bool isRunning = false;
  float DownWeightSpeed = 50;
  float _timeAccel = 0;
  eng::Vec3 vel{0, 0, 0};
  eng::Vec3 m_LastPosition{0, 0, 0};
  float smothTime = 0;         // author, seconds
  float smoothTimeRotate = 0;  // author, 0..1
  bool _isJumping = false;
  float JumpHeight = 0;                     // author
  float JumpTime = 0;                       // author
  eng::Ease typeJump = eng::Ease::OutQuad;  // author
  eng::Ease typeFall = eng::Ease::OutQuad;  // author
  eng::Ref<eng::GameObject> crrUmbella;
  bool _isHasUmbrella = false;
  eng::Ref<eng::GameObject> crrPatinShose;
  eng::Ref<RagdollActive> ragdoll;  // author
  float weightCanJump = 70;
  eng::Ref<GlassModul> currentGlass;
  eng::Ref<eng::GameObject> ChestObject, WaterMelon, Orange, SlapHand;  // author
  bool _isAniming = false;
  float Step = 0;       // author, seconds
  float UpPerStep = 0;  // author
  std::int32_t indexUpSize = 0;
  float ValueTarget = 0;
  eng::AnimationCurve Curve;  // author
  /// Author: pixels across the screen that a drag is counted in, so that the window's size and
  /// the display's density do not change the feel (0: the screen's own pixels).
  float dragReferenceWidth = 0;

  /// The game's own target frame time: a drag is scaled by it rather than by the frame's time,
  /// so the same finger movement steers as far at any frame rate.
  static constexpr float kSteerFrameSeconds = 1.0f / 120.0f;
  /// What one pixel of horizontal drag does now: metres of `newPos.x` in mode Normal, degrees
  /// of tilt in mode Line.
  float DragPerPixel() const;

  // Steering and animation.
  void StartWalk();
  /// Resets the runner for a new level.
  virtual void ReloalRunnerPlayer();
  /// Makes `parameter` the one active bool of the animator (Walk stays on while walking).
  virtual void ActiveAnimation(BoolAniParameter parameter);
  void TriggerAnimation(TriggerAniParameter parameter);
  void NormalController(float newPosX);
  void LineController(float newRot);
  void RotateHandle();
  void BackOriginTurnLimit();
  void ChangeTurnLimit(float addToTurnLimit);

  // Track events.
  void Jump(eng::Collider& other);
  /// Her steering child is beyond the far end of the pad segment she jumped from.
  bool PastJumpSegment() const;
  void EndJump();
  void EnterSlide();
  void ExitSlide();
  void EnterRunningMachine(eng::Transform& MachineTF);
  void ExitRunningMachine();
  void EnterRoadTwoSide(bool isLeftSide, eng::Collider& other);
  void EnterLine(eng::Collider& other);
  /// The tightrope step, after all per-frame work while `followType` is Line.
  virtual void LineFollow();
  void ExitLine();
  /// Called by the skate-on animation's event.
  void LetsDiameter();
  void ExitDiameter();
  void AtachUmbrella(eng::GameObject& umbrella);
  void OnEnterGlass(eng::Collider& other);
  void OnExitGlass();

  // Body changes.
  void FoodHandle(eng::Collider& other);
  void GateHandle(eng::Collider& other);
  void HairColorHandle(eng::Collider& other);
  void GateAnim(GateType type, bool _isUp);
  /// Called by the props' animation event with `indexUpSize`.
  void RunAnimUpDown(int index);
  void Up(int index, float EndVaule);
  /// The growth itself: `index` 0 is the bottom, 1 the chest; steps of `Step` seconds of game
  /// time. Owned: it stops when the runner is disabled.
  eng::Routine UpVaule(int index, float EndVaule);
  void AttachSizeToRunnerPlayer();

  // Finish, failure and launch.
  void WaitToWin();
  void FinishRunner();
  void JumpOverObstacle(eng::Collider& obstalceObj);
  void DontPassObstacle();
  void EnterWallGlass(eng::GameObject& other);
  void LetFly(eng::GameObject& ToTheMoon);
  void JumpDown();

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  void OnCollisionEnter(eng::Collision& collision) override;

 public:
  /// Bumped by every ReloalRunnerPlayer. A waiting sequence that sees it moved stops: it belongs
  /// to a run that is over.
  int ReloadGeneration() const { return reloadGeneration_; }

 private:
  Helper* Store() const;
  // The run's steering input and its smoothing (each frame in Ingame).
  void InputHandle();
  void TurnHandle();
  // The lobby's play action, or the run itself when there is no lobby panel.
  void LetPlay();
  void LoseZone();
  // Keeps the sideways target inside the current range, so the smoothing cannot carry the
  // steering child back out once a tween has moved it in.
  void ClampTarget();
  void HookAnimationEvents();

  static eng::Task ExitLineSequence(eng::Ref<PlayerController> self);
  static eng::Task ExitDiameterSequence(eng::Ref<PlayerController> self);
  static eng::Task GlassFloorSequence(eng::Ref<PlayerController> self, int generation);
  static eng::Task WallGlassSequence(eng::Ref<PlayerController> self, eng::Ref<eng::GameObject> wall, int generation);
  static eng::Task LetFlySequence(eng::Ref<PlayerController> self, eng::Ref<eng::GameObject> ramp, int generation);

  int reloadGeneration_ = 0;
  eng::Ref<JumpModul> jumpModul_;  // the pad segment of the jump in the air
  eng::RoutineHandle growth_;
  eng::Ref<eng::Animator> hookedAnimator_;  // the animator whose events call the runner
};
