#pragma once
// ManController: the man of the base. The floating joystick's direction becomes his velocity at
// a fixed speed and he turns towards it; walking into a spot starts the feeding loop (coins
// thrown while it is locked, its ring pushed once it is paid); a full ring there starts a date
// action; the gate ends the base.
#include <cstdint>
#include <string>

#include "core/ComponentCore.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"
#include "eng/tween/Ease.h"

namespace eng {
class Animator;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace eng
namespace eng::ui {
class FloatingJoystick;
}
class GirlFriendAppearance;
class NavMeshAgent;
class SpeenCoinModul;
class Tutorial;
struct PlayAction;

class ManController : public ComponentCore {
 public:
  eng::Ref<eng::ui::FloatingJoystick> joystick;
  eng::Ref<eng::Rigidbody> rb;
  eng::Ref<eng::Animator> animator;  // "IsWalking" and the date actions' bools
  eng::Ref<NavMeshAgent> AI;
  float MoveSpeed = 4;    // world units per second
  float TurnSpeed = 360;  // degrees per second
  eng::Vec3 currentVelocity{0};
  eng::Vec3 movement{0};
  float x = 0, y = 0;  // the joystick's axes, -1..1
  eng::Ref<Tutorial> tut;
  bool _isShowTut = false;
  eng::Vec3 originPos{0};
  eng::Vec3 originRot{0};  // Euler degrees
  eng::Ref<eng::GameObject> Fish_Rop, Fish, MaiCheo, Phone, Caffe, Rose, MayAnh, GlassBar;
  eng::Ref<eng::GameObject> ArrowDir;  // the direction arrow over the man
  std::int32_t currentTutSpeenCoin = 0;
  bool _speenTut = false, _isDoneTut = false;
  eng::Ease type = eng::Ease::OutBack;  // the spot's grow and shrink
  float waitTimeToSpeep = 0.3f;         // seconds
  float sizeAdd = 0.15f;
  eng::Ref<SpeenCoinModul> currentCoinModul;
  bool _isUsing = false;
  float auxTimer = 0;  // seconds until the next throw
  eng::Ref<eng::Transform> tfCoinExitPos;
  float CoinJumpPower = 2;
  float fireRate = 0.1f;          // seconds between throws
  float CoinJumpDuration = 0.4f;  // seconds
  std::int32_t CoinPerJump = 10;
  float UnlockUpdateProcessSpeed = 0.05f;  // ring fill per physics step
  std::string parameter;
  eng::Ref<eng::ParticleSystem> actionVfx;

  /// The runner's girl joins the man's group.
  void AddNewGirl(GirlFriendAppearance* girlFriend);
  /// Starts `action` at the current spot.
  void Action(const PlayAction& action);
  /// Ends it (the animation event "CompleteAction").
  void DoneAction();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  void TutSetUp(bool isOn);
  void GetInput();
  void MovePlayer();
  void Using();
  bool Shoot();  // false when there is nothing to throw at
  void EnterSpeenCoin(eng::Collider& trigger);
  void ExitSpeenCoin();
  void ResetBase();
  void LoadGirl();
  void Guide();
  void FinishReset();
};
