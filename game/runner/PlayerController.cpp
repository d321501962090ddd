/*
 * Carries the player character through a run: steering, animation, weight, track events and the
 * ways the run ends. Touches move the target newPos, and TurnHandle smooths the child TF_Player
 * toward it, while the launch moves the root. Physics callbacks find a handler by the volume's
 * tag, and the handlers change speed, turn limits, animation and body. FixedUpdate eases the
 * weight, which decides whether glass, obstacles and the launch ramp let her pass. Sequences that
 * wait hold a Ref, and those that could end or move a later run also compare reloadGeneration_,
 * which ReloalRunnerPlayer raises.
 */
#include "runner/PlayerController.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "ads/AdsController.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/SoundLightManager.h"
#include "eng/anim/Animator.h"
#include "eng/async/Awaitables.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Collision.h"
#include "eng/platform/Screen.h"
#include "eng/render/ParticleSystem.h"
#include "eng/render/SkinnedMeshRenderer.h"
#include "eng/render/VirtualCamera.h"
#include "eng/tween/Tween.h"
#include "level/GlassModul.h"
#include "level/JumpModul.h"
#include "level/MasterLevel.h"
#include "level/Obstacle.h"
#include "level/Platform.h"
#include "progress/Helper.h"
#include "runner/Food.h"
#include "runner/Gate.h"
#include "runner/HairColorMachine.h"
#include "runner/RagdollActive.h"
#include "runner/RunnerFeedback.h"
#include "ui/LoobyUI.h"
#include "ui/UIManager.h"

namespace {

constexpr float kLineSpeedFactor = 5.7142859f;  // the line mode's sensitivity over the normal one
constexpr float kSamePosition = 1e-10f;         // squared distance under which the child has not moved
constexpr float kGlassFloorLimit = 70;          // a fixed limit, not weightCanJump
constexpr float kGrowthEnd = 0.59f;             // the growth's last step is the first to reach it
constexpr float kSkateLift = 0.15f;             // how much the skates raise her
constexpr float kNoMaxSpeed = std::numeric_limits<float>::infinity();

void Play(const eng::Ref<eng::ParticleSystem>& ps) {
  if (ps) ps->Play();
}

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void SetChannel(const eng::Ref<eng::SkinnedMeshRenderer>& mesh, int channel, float weight) {
  if (mesh) mesh->SetBlendShapeWeight(channel, weight);
}

}  // namespace

// Prefers the helper held by GameManager and falls back on HP(). The result can still be null, so
// callers test it.
Helper* PlayerController::Store() const {
  GameManager* gm = GM();
  if (gm && gm->helper) return gm->helper.Get();
  return HP();
}

// --- Steering and animation ------------------------------------------------------------------

void PlayerController::StartWalk() {
  ActiveAnimation(BoolAniParameter::Walk);
  // From here on ActiveAnimation leaves the Walk bool alone, until FinishRunner or
  // DontPassObstacle lowers this flag.
  _isWalking = true;
}

void PlayerController::Start() {
  CurrentTurnMaxLimit = TurnLimit;
  CurrentTurnMinLimit = -TurnLimit;
  AdsController* ads = ADS();
  // Without an AdsController the offline constant is used. A swipe speed of 7 gives 7 for normal
  // steering and about 40 on the line.
  const float swipe = ads ? ads->swipe_speed : AdsController::kOfflineSwipeSpeed;
  MouseNormalSpeed = swipe;
  MouseLineSpeed = swipe * kLineSpeedFactor;
  HookAnimationEvents();
}

void PlayerController::HookAnimationEvents() {
  // A second call for the same animator returns here, so its events are not hooked twice. When the
  // animator has changed, the hooks on the old one are removed first, by the same owner pointer
  // they were added with.
  if (!_anim || hookedAnimator_ == _anim) return;
  if (hookedAnimator_) hookedAnimator_->RemoveEventHooks(this);
  hookedAnimator_ = _anim;
  // The animator may still fire events after this component is gone, so the hooks hold a Ref and
  // test it instead of using a bare this.
  eng::Ref<PlayerController> self(this);
  _anim->AddEventHook(
      "LetsDiameter", [self] { if (self) self->LetsDiameter(); }, this);
  _anim->AddEventHook(
      "ActiveAnimation",
      [self](const eng::AnimationEvent& e) {
        if (!self) return;
        // The number comes from animation data. A value such as 11 would make ActiveAnimation
        // clear the present state and then set a bool with an empty name.
        if (e.intParameter < 0 || e.intParameter >= kBoolAniParameterCount) {
          eng::Log::Warning("PlayerController: animation event ActiveAnimation with ", e.intParameter,
                            ", which names no bool parameter");
          return;
        }
        self->ActiveAnimation(static_cast<BoolAniParameter>(e.intParameter));
      },
      this);
}

void PlayerController::Update() {
  GameManager* gm = GM();
  if (!gm || gm->_isShowPopup) return;

  // The distance is measured from where the touch began, not from frame to frame, so a slow swipe
  // also starts the run once it has gone farther than minDisToPlay. Touches up to StartTime are
  // ignored.
  if (gm->CurrentGameState == GameState::Lobby && eng::Input::touchCount() > 0 && eng::Time::time() > StartTime) {
    currTouch = eng::Input::GetTouch(0);
    if (currTouch.phase == eng::TouchPhase::Began) {
      touchStartPoint = currTouch.position;
    } else if (currTouch.phase == eng::TouchPhase::Moved) {
      touchMovePoint = currTouch.position;
      if (glm::distance(touchStartPoint, touchMovePoint) > minDisToPlay) LetPlay();
    }
  }

  // The swipe that starts the run is also its first drag.
  if (gm->CurrentGameState == GameState::Ingame && TF_Player) {
    // Input first, so that this frame's drag is already in the target when TurnHandle moves her
    // toward it.
    InputHandle();
    TurnHandle();
  }
}

void PlayerController::LetPlay() {
  UIManager* ui = UIM();
  if (ui && ui->_LoobyUI) {
    ui->_LoobyUI->LetPlay();
  } else if (GameManager* gm = GM()) {
    gm->EnterInGameState();  // no lobby panel in this scene: the run starts all the same
  }
}

void PlayerController::InputHandle() {
  if (eng::Input::touchCount() == 0) {
    newPos = TF_Player->localPosition();  // the target freezes where the child is now
    return;
  }
  currenTouch = eng::Input::GetTouch(0);
  if (currenTouch.phase != eng::TouchPhase::Moved) return;
  const float dx = currenTouch.deltaPosition.x;
  if (followType == FollowPathType::Normal)
    NormalController(dx * DragPerPixel());
  else
    LineController(dx * DragPerPixel());
}

// Turns one pixel of drag into a steering amount. With a dragReferenceWidth of 1080, a pixel on a
// 540 wide screen counts twice, so a drag across the full width is worth the same on the line at
// any resolution. Normal steering also multiplies by width over height, 0.5625 on a 1080 by 1920
// screen. A constant frame time is used instead of the real one, since the touch delta already
// grows with a longer frame. The floor of 1 on both sizes prevents a division by zero.
float PlayerController::DragPerPixel() const {
  const float width = float(std::max(eng::Screen::width(), 1));
  const float height = float(std::max(eng::Screen::height(), 1));
  const float pixels = dragReferenceWidth > 0 ? dragReferenceWidth / width : 1.0f;
  if (followType == FollowPathType::Normal) return pixels * kSteerFrameSeconds * MouseNormalSpeed * width / height;
  return pixels * kSteerFrameSeconds * MouseLineSpeed;
}

void PlayerController::NormalController(float newPosX) {
  // Clamping the target means that drag past the edge is not stored up: when the finger turns
  // back, the target leaves the edge at once.
  newPos.x = eng::Clamp(newPos.x + newPosX, CurrentTurnMinLimit, CurrentTurnMaxLimit);
}

void PlayerController::LineController(float newRot) {
  newRotation.y = 0;
  // The drag is subtracted, so a drag to the right lowers z. The tilt adds up over successive
  // drags and stops at RotateLimit on either side.
  newRotation.z = eng::Clamp(newRotation.z - newRot, -RotateLimit, RotateLimit);
  RotateHandle();
}

void PlayerController::RotateHandle() {
  if (TF_Player) TF_Player->SetRotation(eng::QuatFromEuler(newRotation));
}

void PlayerController::TurnHandle() {
  eng::Transform& child = *TF_Player;
  // During a jump a tween owns the height, so the target copies the child's present y and the
  // smoothing does not pull her down. Otherwise the target height is 0, which also brings her back
  // after a small lift.
  newPos.y = _isJumping ? child.localPosition().y : 0.0f;
  newPos.z = 0;
  child.SetLocalPosition(eng::SmoothDamp(child.localPosition(), newPos, vel, smothTime, kNoMaxSpeed,
                                         eng::Time::deltaTime()));
  const eng::Vec3 at = child.position();
  m_LastPosition.y = at.y;  // the facing ignores height
  const eng::Vec3 moved = at - m_LastPosition;
  // Standing still gives no direction to face, the line mode keeps the body straight, and
  // _isAniming leaves it to the turn started by GateAnim.
  if (followType == FollowPathType::Normal && eng::SqrMagnitude(moved) >= kSamePosition && !_isAniming &&
      TF_PLayerBody) {
    // The movement is in world space, so the root's travel along the road counts too, and she
    // leans into a turn instead of facing fully sideways.
    const eng::Vec3 facing = eng::Lerp(TF_PLayerBody->forward(), moved, eng::Clamp01(smoothTimeRotate));
    // Two opposite vectors can blend to almost nothing, which gives no direction to look along.
    if (eng::SqrMagnitude(facing) > kSamePosition) TF_PLayerBody->SetRotation(eng::LookRotation(facing));
  }
  // Updated even when the facing was skipped, so the next step is measured from here and not from
  // where the skipping began.
  m_LastPosition = at;
}

// Treats the animator's bools as one state: the others go off before the wanted one goes on, so a
// caller need not know which was set before. The launch sets Fly directly instead, to keep the
// state underneath.
void PlayerController::ActiveAnimation(BoolAniParameter parameter) {
  if (!_anim) return;
  for (int i = 0; i < kBoolAniParameterCount; ++i) {
    const auto p = static_cast<BoolAniParameter>(i);
    if (p == BoolAniParameter::Walk && _isWalking) continue;  // a run keeps Walk on under everything
    _anim->SetBool(BoolAniParameterName(p), false);
  }
  _anim->SetBool(BoolAniParameterName(parameter), true);
}

void PlayerController::TriggerAnimation(TriggerAniParameter parameter) {
  if (_anim) _anim->SetTrigger(TriggerAniParameterName(parameter));
}

// Needed after the limits narrow. NormalController clamps only when a drag arrives, so without
// this the smoothing would go on steering her to a target outside the new limits.
void PlayerController::ClampTarget() { newPos.x = eng::Clamp(newPos.x, CurrentTurnMinLimit, CurrentTurnMaxLimit); }

// Undoes ChangeTurnLimit and the lane limits. The target is clamped at once while the child slides
// over 0.2 seconds: with a TurnLimit of 2, a child at 3 slides to 2 and one at 1 stays there.
void PlayerController::BackOriginTurnLimit() {
  CurrentTurnMaxLimit = TurnLimit;
  CurrentTurnMinLimit = -TurnLimit;
  ClampTarget();
  if (TF_Player)
    eng::Tweens::LocalMoveX(*TF_Player, eng::Clamp(TF_Player->localPosition().x, CurrentTurnMinLimit, CurrentTurnMaxLimit),
                            0.2f);
}

// Counts from TurnLimit and not from the present limits, so repeated calls do not add up: 2 plus 1
// gives -3 to 3 however often it is called. A caller that then narrows a side has to clamp the
// target itself.
void PlayerController::ChangeTurnLimit(float addToTurnLimit) {
  CurrentTurnMaxLimit = TurnLimit + addToTurnLimit;
  CurrentTurnMinLimit = -(TurnLimit + addToTurnLimit);
}

void PlayerController::ReloalRunnerPlayer() {
  // Raised before anything is reset, so that a sequence still waiting from the last run finds a
  // different number when it wakes and stops.
  ++reloadGeneration_;
  if (ragdoll) ragdoll->ActiveRagdoll(false);
  Show(crrPatinShose, false);
  if (TF_Player) m_LastPosition = transform().position() + eng::kVec3Right * TF_Player->position().x;
  GameManager* gm = GM();
  if (gm) gm->SwitchNewSpeed(gm->NormalSpeed, 0);

  // The launch is the one sequence that moves the root; a run that is over must not carry it.
  eng::Tweens::Kill(&transform());
  for (eng::Transform* t : {TF_Player.Get(), TF_PLayerBody.Get()}) {
    if (!t) continue;
    // Killed before the reset, because a tween still running would write its own value over the
    // zero on its next update.
    eng::Tweens::Kill(t);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(eng::kQuatIdentity);
  }
  // The steering target and its smoothing go back to the middle with her: a target left at the
  // last run's x would slide her there at the first drag.
  newPos = {0, 0, 0};
  vel = {0, 0, 0};
  newRotation = {0, 0, 0};

  weightTarget = 0;
  GirlBodyInformation record;
  record.GirlSkinIndex = 1;
  record.GirlDressIndex = -1;
  record.GirlHairIndex = -1;
  record.GirlButtSize = record.GirlChestSize = record.GirlFriendWeight = 0;
  record.GirlHairColorIndex = 0;
  Helper* store = Store();
  // Without a store, or below level 1, she starts at weight 0; from level 1 on the start is drawn
  // between MinWeight and MaxWeight. Target and record get the same number, so there is no gap to
  // ease at the start.
  if (store && store->GetLevel() >= 1) {
    weightTarget = eng::Random::Range(MinWeight, MaxWeight);
    record.GirlFriendWeight = weightTarget;
  }
  SetUpGirl(record);
  if (_anim) {
    // Weight is written after Rebind, so that rebinding cannot undo it.
    _anim->Rebind();
    _anim->SetFloat("Weight", weightTarget);
  }
}

// --- The per-step routine --------------------------------------------------------------------

void PlayerController::FixedUpdate() {
  if (!_isPlaying) return;
  // A reference into the body record, so the easing below changes the very weight that the glass,
  // obstacle and launch checks read.
  float& weight = bodyInfor.GirlFriendWeight;
  if (_anim) _anim->SetFloat("Weight", weight);
  const float step = eng::Time::fixedDeltaTime();
  if (weight != weightTarget && isRunning) {
    // The clamped _timeAccel is the share of the remaining gap closed in this step: at 0.1 a gap
    // of 20 shrinks by 2, and at 1 the weight lands exactly on the target. It grows with each step
    // taken here, so the change starts gently and speeds up.
    weight += (weightTarget - weight) * eng::Clamp(_timeAccel, 0.0f, 1.0f);
    _timeAccel += step * UpWeightSpeed;
    SetChannel(_BodyMesh, kBodyWeight, weight);
    SetChannel(_CurretDressMesh, kDressWeight, weight + kDressWeightExtra);
  }
  // Tested after the weight has moved in this step. Exactly 70 still holds; anything above it
  // breaks the floor.
  if (currentGlass && weight > kGlassFloorLimit) {
    // Cleared before the wait: the steps that follow must not break it again.
    GlassModul* glass = currentGlass.Get();
    currentGlass = nullptr;
    glass->DestructionGlass();
    eng::Run(GlassFloorSequence(eng::Ref<PlayerController>(this), reloadGeneration_));
    return;  // this step's last part runs when the fall has begun
  }
  // The running machine lowers the target, and the easing above follows it on later steps. With a
  // DownWeightSpeed of 5 and steps of 0.02 seconds the target drops by 0.1 a step, down to
  // MinWeight.
  if (isRunning) weightTarget = std::max(weightTarget - DownWeightSpeed * step, MinWeight);
}

eng::Task PlayerController::GlassFloorSequence(eng::Ref<PlayerController> self, int generation) {
  co_await eng::Delay(200);
  if (!self || self->reloadGeneration_ != generation) co_return;  // a new run has begun
  if (self->TF_PLayerBody) {
    eng::Transform& body = *self->TF_PLayerBody;
    eng::Tweens::LocalMoveY(body, body.position().y - 10.0f, 3.0f);
  }
  if (GameManager* gm = self->GM()) gm->EnterLoseState();
  if (self->isRunning)
    self->weightTarget = std::max(self->weightTarget - self->DownWeightSpeed * eng::Time::deltaTime(), self->MinWeight);
}

// --- Dispatch --------------------------------------------------------------------------------

namespace {

using Handler = void (*)(PlayerController&, eng::Collider&);

// Ties a volume's tag to what it does. The handlers capture nothing, so they convert to plain
// function pointers, and the player and the collider come in as arguments. A new kind of volume
// needs one more row here, plus a row in the exit table if leaving it must undo something.
struct Route {
  std::string_view tag;
  Handler handler;
};

// Volumes entered, acted on only during the run.
const Route kEnter[] = {
    {"Force", [](PlayerController& p, eng::Collider& c) { p.Jump(c); }},
    {"StopForce", [](PlayerController& p, eng::Collider&) { p.EndJump(); }},
    {"Curve", [](PlayerController& p, eng::Collider&) { p.EnterSlide(); }},
    {"RunningMachine", [](PlayerController& p, eng::Collider& c) { p.EnterRunningMachine(c.gameObject().transform()); }},
    {"RoadLeft", [](PlayerController& p, eng::Collider& c) { p.EnterRoadTwoSide(true, c); }},
    {"RoadRight", [](PlayerController& p, eng::Collider& c) { p.EnterRoadTwoSide(false, c); }},
    {"Line", [](PlayerController& p, eng::Collider& c) { p.EnterLine(c); }},
    {"Diameter", [](PlayerController& p, eng::Collider&) { p.TriggerAnimation(TriggerAniParameter::PatinActive); }},
    {"Umbrella", [](PlayerController& p, eng::Collider& c) { p.AtachUmbrella(c.gameObject()); }},
    {"Glass", [](PlayerController& p, eng::Collider& c) { p.OnEnterGlass(c); }},
    {"TutHit",
     [](PlayerController&, eng::Collider& c) {
       if (auto* obstacle = c.GetComponentInParent<Obstacle>(/*includeInactive=*/true)) obstacle->SignActive();
     }},
    {"Food", [](PlayerController& p, eng::Collider& c) { p.FoodHandle(c); }},
    {"Gate", [](PlayerController& p, eng::Collider& c) { p.GateHandle(c); }},
    {"HairColor", [](PlayerController& p, eng::Collider& c) { p.HairColorHandle(c); }},
    {"Dress",
     [](PlayerController& p, eng::Collider& c) {
       p.SwapItem(c);
       RunnerFeedback::Passed(FeedbackSpot::Stand, p.transform());
     }},
    {"JumpObstacle", [](PlayerController& p, eng::Collider& c) { p.JumpOverObstacle(c); }},
    {"Finish Flag", [](PlayerController& p, eng::Collider&) { p.WaitToWin(); }},
    {"ToTheMoon",
     [](PlayerController& p, eng::Collider& c) {
       c.SetEnabled(false);  // the ramp fires once
       p.LetFly(c.gameObject());
     }},
    {"LeavSecondRoad", [](PlayerController& p, eng::Collider&) { p.JumpDown(); }},
};

// Volumes left, acted on in every state.
const Route kExit[] = {
    {"Curve", [](PlayerController& p, eng::Collider&) { p.ExitSlide(); }},
    {"Diameter", [](PlayerController& p, eng::Collider&) { p.ExitDiameter(); }},
    {"RoadTwo", [](PlayerController& p, eng::Collider&) { p.BackOriginTurnLimit(); }},
    {"RoadLeft", [](PlayerController& p, eng::Collider&) { p.BackOriginTurnLimit(); }},
    {"RoadRight", [](PlayerController& p, eng::Collider&) { p.BackOriginTurnLimit(); }},
    {"Glass", [](PlayerController& p, eng::Collider&) { p.OnExitGlass(); }},
    {"Line", [](PlayerController& p, eng::Collider&) { p.ExitLine(); }},
    {"RunningMachine", [](PlayerController& p, eng::Collider&) { p.ExitRunningMachine(); }},
};

// Takes the first row whose tag matches exactly, case and spaces included. An unknown tag gives
// null, which both callers treat as nothing to do.
template <std::size_t N>
Handler Find(const Route (&routes)[N], std::string_view tag) {
  for (const Route& r : routes)
    if (r.tag == tag) return r.handler;
  return nullptr;
}

}  // namespace

void PlayerController::OnTriggerEnter(eng::Collider& other) {
  GameManager* gm = GM();
  // Once the run is won or lost, the volumes she still slides or falls through must not start
  // jumps, gates or a second ending.
  if (!gm || gm->CurrentGameState != GameState::Ingame) return;
  const std::string& tag = other.gameObject().tag;
  if (tag == "Lose") {
    LoseZone();
    return;
  }
  if (Handler h = Find(kEnter, tag)) h(*this, other);
}

void PlayerController::OnTriggerExit(eng::Collider& other) {
  // Leaving undoes what entering set, such as turn limits, speed and the line mode, so it has to
  // work even when the run ended inside the volume.
  if (Handler h = Find(kExit, other.gameObject().tag)) h(*this, other);
}

void PlayerController::OnCollisionEnter(eng::Collision& collision) {
  GameManager* gm = GM();
  if (!gm || gm->CurrentGameState != GameState::Ingame) return;
  eng::GameObject& touched = collision.collider().gameObject();
  // The Glass tag has two meanings: as a solid body it is a wall and handled here, while as a
  // trigger it is a floor and goes through the enter table to OnEnterGlass.
  if (touched.tag == "Obstacle")
    DontPassObstacle();
  else if (touched.tag == "Glass")
    EnterWallGlass(touched);
}

// --- Track events ----------------------------------------------------------------------------

void PlayerController::Jump(eng::Collider& other) {
  if (!TF_Player) return;
  // A lane slide or an earlier landing may still be moving the child, and would compete with the
  // rise.
  eng::Tweens::Kill(TF_Player.Get());
  _isJumping = true;
  jumpModul_ = other.GetComponentInParent<JumpModul>(/*includeInactive=*/true);
  GameManager* gm = GM();
  if (gm) gm->SwitchNewSpeed(gm->JumpingSpeed, -1);
  ActiveAnimation(BoolAniParameter::Jumping);

  eng::Ref<PlayerController> self(this);
  // The peak is counted from the root, not from the child, so a launch in mid-air does not stack:
  // with the root at 0 and a JumpHeight of 5 she peaks at 5 even if she starts at 3. The fall is
  // chained to the end of the rise and takes JumpTime again, unless EndJump cuts it short.
  eng::Tweens::MoveY(*TF_Player, transform().position().y + JumpHeight, JumpTime)
      .SetEase(typeJump)
      .OnComplete([self] {
        if (!self || !self->TF_Player) return;
        float bottom = self->transform().position().y;
        if (self->jumpModul_ && self->jumpModul_->BottomJumpModul)
          bottom = self->jumpModul_->BottomJumpModul->position().y;
        else
          eng::Log::Warning("PlayerController: the jump pad has no BottomJumpModul; landing at the road's height");
        eng::Tweens::MoveY(*self->TF_Player, bottom, self->JumpTime).SetEase(self->typeFall).OnComplete([self] {
          if (!self) return;
          // Come down past the pads' far end with no landing met: the road under her is the next
          // segment's, not the pit, so she lands on it (left at the pit's depth she ran on under
          // the road and never reached the finish).
          if (self->_isJumping && self->PastJumpSegment()) {
            self->EndJump();
            return;
          }
          // No landing yet and the pads still go on, so only the speed returns to normal;
          // _isJumping stays up until another pad or EndJump takes over.
          if (GameManager* gm = self->GM()) gm->SwitchNewSpeed(gm->NormalSpeed, -1);
        });
      });

  // The volume at a pad segment's rear end launches without feedback.
  if (other.gameObject().name != "RearPos") {
    if (gm) gm->HapticAndSoundFeedBack(50, Clip(&SoundLightManager::Bounce));
    if (JumpFeedBackVFX) {
      JumpFeedBackVFX->transform().SetPosition(other.transform().position());
      JumpFeedBackVFX->Play();
    }
  }
}

// Compares positions along the segment's own z axis, so it works whichever way the segment is
// turned. FrontPos has to be a direct child of the jump module, because its local position is read
// as a point in the module's space. With FrontPos at z 20, a child at 21 is past and one at
// exactly 20 is not. Missing references count as not past.
bool PlayerController::PastJumpSegment() const {
  if (!jumpModul_ || !jumpModul_->FrontPos || !TF_Player) return false;
  const eng::Transform& segment = jumpModul_->transform();
  return segment.InverseTransformPoint(TF_Player->position()).z > jumpModul_->FrontPos->localPosition().z;
}

void PlayerController::EndJump() {
  // Lowered so that TurnHandle stops copying the child's height and aims for 0 again, in step with
  // the landing tween below.
  _isJumping = false;
  if (TF_Player) {
    // Stops a rise or fall that is still running, which would otherwise pull against the landing.
    eng::Tweens::Kill(TF_Player.Get());
    eng::Log::Info("End jump");
    eng::Tweens::LocalMoveY(*TF_Player, 0, 0.3f).SetUpdate(true);
  } else {
    eng::Log::Info("End jump");
  }
  if (GameManager* gm = GM()) gm->SwitchNewSpeed(gm->NormalSpeed, -1);
  ActiveAnimation(BoolAniParameter::Walk);
}

void PlayerController::EnterSlide() {
  ActiveAnimation(BoolAniParameter::Slide);
  // ExitSlide takes back the animation, the limits and the speed, so a further effect added here
  // needs its counterpart there.
  ChangeTurnLimit(AddToLimitCurve);
  if (GameManager* gm = GM()) gm->SwitchNewSpeed(gm->SlideSpeed, -1);
}

void PlayerController::ExitSlide() {
  ActiveAnimation(BoolAniParameter::Walk);
  BackOriginTurnLimit();
  if (GameManager* gm = GM()) gm->SwitchNewSpeed(gm->NormalSpeed, -1);
}

void PlayerController::EnterRunningMachine(eng::Transform& MachineTF) {
  // This flag is what lets FixedUpdate ease the weight and burn it down, so both stop again in
  // ExitRunningMachine.
  isRunning = true;
  ActiveAnimation(BoolAniParameter::Running);
  // Lifts the body and not TF_Player, whose height TurnHandle keeps steering back to 0.
  if (TF_PLayerBody) TF_PLayerBody->SetLocalPosition(eng::kVec3Up * MachineTF.localPosition().y);
  if (GameManager* gm = GM()) gm->SwitchNewSpeed(gm->RunningSpeed, -1);
}

void PlayerController::ExitRunningMachine() {
  isRunning = false;
  ActiveAnimation(BoolAniParameter::Walk);
  if (TF_PLayerBody) TF_PLayerBody->SetLocalPosition({0, 0, 0});
  if (GameManager* gm = GM()) gm->SwitchNewSpeed(gm->NormalSpeed, -1);
}

void PlayerController::EnterRoadTwoSide(bool isLeftSide, eng::Collider& other) {
  // Widens both sides first, then the branch below replaces the inner one. With a TurnLimit of 2,
  // an addition of 3 and a TurnBlockOnWay of 1, the left road allows -5 to -1 and the right road 1
  // to 5.
  ChangeTurnLimit(AddToLimitTurnRoadTwo);
  currentPlatform = other.GetComponentInParent<Platform>(/*includeInactive=*/true);
  if (isLeftSide) {
    CurrentTurnMaxLimit = -TurnBlockOnWay;
    if (currentPlatform) Show(currentPlatform->RightLane, false);
  } else {
    CurrentTurnMinLimit = TurnBlockOnWay;
    if (currentPlatform) Show(currentPlatform->LeftLane, false);
  }
  // Narrowing can leave both the target and the child outside. The target is clamped at once and
  // the child slides in: on the left road of that example a child at 0 ends at -1.
  ClampTarget();
  if (TF_Player)
    eng::Tweens::LocalMoveX(*TF_Player, eng::Clamp(TF_Player->localPosition().x, CurrentTurnMinLimit, CurrentTurnMaxLimit),
                            0.1f);
}

void PlayerController::EnterLine(eng::Collider& other) {
  ActiveAnimation(BoolAniParameter::RopeWalk);
  newRotation = {0, 0, 0};
  currentPlatform = other.GetComponentInParent<Platform>(/*includeInactive=*/true);
  if (currentPlatform) {
    // Lane 1 is the line that LineFollow aligns her with, so its collider stays on while those of
    // the other lanes go off.
    for (std::size_t i = 0; i < currentPlatform->LineLane.size(); ++i) {
      if (i == 1 || !currentPlatform->LineLane[i]) continue;
      if (auto* box = currentPlatform->LineLane[i]->GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
    }
  }
  if (TF_PLayerBody) {
    // TurnHandle does not turn the body in line mode, so without this she would cross the whole
    // rope at her last steering angle.
    eng::Tweens::Kill(TF_PLayerBody.Get());
    TF_PLayerBody->SetLocalRotation(eng::kQuatIdentity);
  }
  followType = FollowPathType::Line;
}

// Puts the child's world x on the middle line and leaves her height and progress alone. It relies
// on the platform that EnterLine found and does nothing when that has no second lane.
void PlayerController::LineFollow() {
  if (!TF_Player || !currentPlatform || currentPlatform->LineLane.size() < 2 || !currentPlatform->LineLane[1]) return;
  eng::Vec3 at = TF_Player->position();
  at.x = currentPlatform->LineLane[1]->transform().position().x;
  TF_Player->SetPosition(at);
}

void PlayerController::ExitLine() { eng::Run(ExitLineSequence(eng::Ref<PlayerController>(this))); }

eng::Task PlayerController::ExitLineSequence(eng::Ref<PlayerController> self) {
  self->ActiveAnimation(BoolAniParameter::Walk);
  if (self->TF_Player) {
    // Awaited, so that normal steering and its facing return only once she stands upright again.
    eng::Tween turn = eng::Tweens::Rotate(*self->TF_Player, {0, 0, 0}, 0.2f);
    co_await turn;
    if (!self) co_return;
  }
  self->followType = FollowPathType::Normal;
}

// Runs from the animation event of the same name, not from the volume. Entering Diameter only
// fires the PatinActive trigger, so the skates and the speed come at the moment the clip chooses.
void PlayerController::LetsDiameter() {
  if (GameManager* gm = GM()) gm->SwitchNewSpeed(gm->DiameterSpeed, -1);
  // The skates are made once and afterwards only shown and hidden, so a second skating stretch
  // reuses the same object.
  if (!crrPatinShose)
    crrPatinShose = WearShose(PatinShose);
  else
    crrPatinShose->SetActive(true);
  Play(SpeedFullScreenVFX);
  if (TF_Player) TF_Player->SetPosition(TF_Player->position() + eng::kVec3Up * kSkateLift);
}

void PlayerController::ExitDiameter() { eng::Run(ExitDiameterSequence(eng::Ref<PlayerController>(this))); }

eng::Task PlayerController::ExitDiameterSequence(eng::Ref<PlayerController> self) {
  if (GameManager* gm = self->GM()) gm->SwitchNewSpeed(gm->NormalSpeed, -1);
  if (self->SpeedFullScreenVFX) self->SpeedFullScreenVFX->Stop();
  if (self->TF_Player) self->TF_Player->SetPosition(self->TF_Player->position() - eng::kVec3Up * kSkateLift);
  self->ActiveAnimation(BoolAniParameter::Walk);
  self->TriggerAnimation(TriggerAniParameter::PatinUnActive);
  // The skates stay on for half a second after the trigger, while the animator leaves the skating
  // state. The wait is also why self is tested again before they are hidden.
  co_await eng::Delay(500);
  if (!self) co_return;
  Show(self->crrPatinShose, false);
}

void PlayerController::AtachUmbrella(eng::GameObject& umbrella) {
  umbrella.SetActive(false);
  // JumpDown reads this flag to choose between gliding down and falling.
  _isHasUmbrella = true;
  if (crrUmbella)
    crrUmbella->SetActive(true);
  else
    crrUmbella = WearShose(Umbrella);
}

void PlayerController::OnEnterGlass(eng::Collider& other) {
  // Arms the weight check in FixedUpdate. Leaving the glass clears it again, so she can break only
  // the floor she is standing on.
  currentGlass = other.GetComponentInParent<GlassModul>(/*includeInactive=*/true);
  ActiveAnimation(BoolAniParameter::Sneaky_Walk);
}

void PlayerController::OnExitGlass() {
  currentGlass = nullptr;
  ActiveAnimation(BoolAniParameter::Walk);
}

// --- Body changes ----------------------------------------------------------------------------

void PlayerController::FoodHandle(eng::Collider& other) {
  Food* food = other.GetComponentInParent<Food>(/*includeInactive=*/true);
  // Switched off before any check, so that one piece cannot be eaten twice. The component was
  // fetched first, with inactive objects allowed.
  other.gameObject().SetActive(false);
  if (!food) {
    eng::Log::Warning("PlayerController: '", other.gameObject().name, "' is tagged Food but has no Food");
    return;
  }
  const eng::Ref<eng::ParticleSystem>& effect = food->type == FoodType::JunkFood ? JunkFoodAte : HealthyFoodAte;
  if (effect) {
    effect->transform().SetPosition(other.transform().position());
    effect->Play();
  } else {
    eng::Log::Error("Food Ate VFX missing");
  }
  if (SoundLightManager* sound = SM()) sound->PlaySound(food->type == FoodType::JunkFood ? sound->EatJunk : sound->Eat);
  // The feedback gets the change weightTarget really made, which need not equal the food's
  // calories.
  const float before = weightTarget;
  // The type's value is the sign: 10 calories add 10 as junk food and take 10 away as healthy
  // food.
  AtachWeight(food->Calories * float(static_cast<int>(food->type)));
  RunnerFeedback::WeightChanged(weightTarget - before, transform());
}

void PlayerController::GateHandle(eng::Collider& other) {
  Gate* gate = other.GetComponentInParent<Gate>(/*includeInactive=*/true);
  if (!gate) {
    eng::Log::Warning("PlayerController: '", other.gameObject().name, "' is tagged Gate but has no Gate");
    return;
  }
  // Runs while the gate is still active; it is hidden only 0.15 seconds later, and the Ref covers
  // a gate destroyed in the meantime.
  gate->Achievement(*this);
  RunnerFeedback::Passed(gate->data.type == GateType::Skin ? FeedbackSpot::SkinGate : FeedbackSpot::CurveGate, transform());
  eng::Ref<eng::GameObject> passed(&gate->gameObject());
  eng::Tweens::DelayedCall(
      0.15f, [passed] { Show(passed, false); }, /*ignoreTimeScale=*/true);
}

void PlayerController::HairColorHandle(eng::Collider& other) {
  if (auto* machine = other.GetComponentInParent<HairColorMachine>(/*includeInactive=*/true)) {
    machine->Achievement(*this);
    RunnerFeedback::Passed(FeedbackSpot::DyeMachine, transform());
  }
}

// Starts the show for a new size. For the chest she turns round and then moves backwards, and
// AttachSizeToRunnerPlayer turns her forward again after the growth. The bottom needs no turn, so
// it gets only the hand and the effect.
void PlayerController::GateAnim(GateType type, bool _isUp) {
  if (type == GateType::Chest) {
    _isAniming = true;  // she faces back while the chest grows
    if (TF_PLayerBody) {
      eng::Ref<PlayerController> self(this);
      eng::Tweens::Rotate(*TF_PLayerBody, {0, 180, 0}, 0.3f).OnComplete([self] {
        // Set when the turn is complete, so her steps do not reverse while she still faces ahead.
        if (self && self->_anim) self->_anim->SetFloat(FloatAniParameterName(FloatAniParameter::Speed), -1);
      });
    }
    Show(_isUp ? WaterMelon : Orange, true);
    eng::Ref<eng::GameObject> chest = ChestObject;
    eng::Tweens::DelayedCall(
        0.15f, [chest] { Show(chest, true); }, /*ignoreTimeScale=*/true);
  } else if (type == GateType::Butt) {
    Show(SlapHand, true);
    Play(ButtUpVFX);
  }
}

// The index is the body channel, 0 for the bottom and 1 for the chest. The size comes from
// ValueTarget, so a gate must have set it before this is called.
void PlayerController::RunAnimUpDown(int index) { Up(index, ValueTarget); }

void PlayerController::Up(int index, float EndVaule) {
  // Two growths at once would write to the channels in turn, so the earlier one stops first, even
  // when the new one cannot start because the component is inactive.
  if (growth_) StopRoutine(growth_);
  if (!isActiveAndEnabled()) return;
  growth_ = StartRoutine(UpVaule(index, EndVaule));
}

eng::Routine PlayerController::UpVaule(int index, float EndVaule) {
  float t = 0;
  co_await eng::WaitForSeconds(Step);
  while (true) {
    // Only t ends the loop, so UpPerStep has to be above zero. With 0.1 the sixth step, at about
    // 0.6, is the last; the limit just below 0.6 absorbs the rounding of the repeated sums. The
    // final size is the curve's value at that t times EndVaule.
    t += UpPerStep;
    const float value = Curve.Evaluate(t) * EndVaule;
    SetChannel(_BodyMesh, index, value);
    // The outfit orders its channels chest first.
    SetChannel(_CurretDressMesh, index == 0 ? kDressButt : kDressChest, value);
    if (t >= kGrowthEnd) break;
    co_await eng::WaitForSeconds(Step);
  }
  AttachSizeToRunnerPlayer();
}

void PlayerController::AttachSizeToRunnerPlayer() {
  Attach();
  eng::Ref<PlayerController> self(this);
  auto done = [self] {
    if (!self) return;
    if (self->_anim) self->_anim->SetFloat(FloatAniParameterName(FloatAniParameter::Speed), 1);
    // Lowered only after the turn, so that TurnHandle takes over a body that already faces ahead.
    // Without a body the callback runs directly, or the flag would stay up.
    self->_isAniming = false;
  };
  if (TF_PLayerBody)
    eng::Tweens::Rotate(*TF_PLayerBody, {0, 0, 0}, 0.3f).OnComplete(done);
  else
    done();
}

// --- Finish, failure and launch --------------------------------------------------------------

void PlayerController::WaitToWin() {
  if (TF_PLayerBody) {
    eng::Ref<PlayerController> self(this);
    // FinishRunner puts her in Idle straight away, and Win replaces it when this one second turn
    // is complete.
    eng::Tweens::Rotate(*TF_PLayerBody, {0, 180, 0}, 1.0f).OnComplete([self] {
      if (self) self->ActiveAnimation(BoolAniParameter::Win);
    });
  }
  FinishRunner();
  RunnerFeedback::Finished(transform());
  if (SoundLightManager* sound = SoundLightManager::instance.Get())
    sound->FadeAndPlayEffect(sound->_musicSource, 0.3f, sound->Win);
  GameManager* gm = GM();
  if (!gm) return;
  if (gm->cameraManager && gm->cameraManager->RunnerCamera) gm->cameraManager->RunnerCamera->gameObject().SetActive(false);
  // Comes after FinishRunner, so the level has already been raised when the win state begins.
  gm->EnterWinState();
}

void PlayerController::FinishRunner() {
  // Lowered before the Idle call at the end, which would otherwise leave Walk on underneath.
  _isWalking = false;
  Helper* store = Store();
  if (store) {
    store->LevelUp();
    // GameManager keeps its own copy of the level, so it is refreshed from the store after the
    // raise.
    if (GameManager* gm = GM()) gm->CurrentLevel = store->GetLevel();
  }
  ActiveAnimation(BoolAniParameter::Idle);
}

void PlayerController::JumpOverObstacle(eng::Collider& obstalceObj) {
  TriggerAnimation(TriggerAniParameter::Jump);
  // The jump animation plays at any weight, but only a lighter runner gets the box switched off.
  // With a limit of 50, at 49 she clears it, while at 50 the box stays and hitting it leads to
  // DontPassObstacle.
  if (weightCanJump > bodyInfor.GirlFriendWeight) {
    eng::Log::Info("Turn off box");
    if (auto* obstacle = obstalceObj.gameObject().GetComponentInParent<Obstacle>(/*includeInactive=*/true))
      obstacle->UnActiveBox();
  }
}

void PlayerController::DontPassObstacle() {
  // ReloalRunnerPlayer reverses this: it switches the ragdoll off, kills the two body tweens and
  // puts the body back at zero.
  if (ragdoll) ragdoll->ActiveRagdoll(true);
  if (SpeedFullScreenVFX) SpeedFullScreenVFX->Stop();
  if (TF_PLayerBody) {
    eng::Tweens::Rotate(*TF_PLayerBody, {30, 0, 0}, 0.5f);
    eng::Tweens::LocalMoveZ(*TF_PLayerBody, 5, 1.5f).SetUpdate(true);
  }
  _isWalking = false;
  if (GameManager* gm = GM()) gm->EnterLoseState();
}

void PlayerController::LoseZone() {
  if (TF_PLayerBody)
    eng::Tweens::MoveY(*TF_PLayerBody, TF_PLayerBody->localPosition().y - 15.0f, 2.0f).SetUpdate(true);
  if (GameManager* gm = GM()) gm->EnterLoseState();
}

void PlayerController::EnterWallGlass(eng::GameObject& other) {
  // The generation is read now, at the touch, so the sequence can tell after its wait whether a
  // new run has begun.
  eng::Run(WallGlassSequence(eng::Ref<PlayerController>(this), eng::Ref<eng::GameObject>(&other), reloadGeneration_));
}

eng::Task PlayerController::WallGlassSequence(eng::Ref<PlayerController> self, eng::Ref<eng::GameObject> wall,
                                              int generation) {
  // Here weight helps: with a limit of 50, at 51 she breaks the wall and runs on, while at 50 or
  // less the wall stops her and the run is lost.
  if (self->bodyInfor.GirlFriendWeight > self->weightCanJump) {
    if (GlassModul* glass = wall ? wall->GetComponent<GlassModul>() : nullptr)
      glass->DestructionGlass();
    else
      eng::Log::Warning("PlayerController: the glass wall touched has no GlassModul");
    co_return;  // she runs on
  }
  // Stopped before the turn is awaited, so she does not run on through the wall meanwhile.
  if (GameManager* gm = self->GM()) gm->SwitchNewSpeed(0, 0);
  self->ActiveAnimation(BoolAniParameter::Idle);
  if (self->TF_PLayerBody) {
    eng::Tween turn = eng::Tweens::Rotate(*self->TF_PLayerBody, {0, 180, 0}, 0.2f);
    co_await turn;
    if (!self || self->reloadGeneration_ != generation) co_return;
  }
  if (GameManager* gm = self->GM()) gm->EnterLoseState();
}

void PlayerController::LetFly(eng::GameObject& ToTheMoon) {
  eng::Run(LetFlySequence(eng::Ref<PlayerController>(this), eng::Ref<eng::GameObject>(&ToTheMoon), reloadGeneration_));
}

eng::Task PlayerController::LetFlySequence(eng::Ref<PlayerController> self, eng::Ref<eng::GameObject> ramp,
                                           int generation) {
  // Exactly weightCanJump still flies. This and the upper road check come before any change to
  // speed, road or animation, so a refused launch leaves the run as it was.
  if (self->bodyInfor.GirlFriendWeight > self->weightCanJump) co_return;  // too heavy: she runs on
  if (Platform* segment = ramp ? ramp->GetComponentInParent<Platform>(/*includeInactive=*/true) : nullptr)
    if (segment->GlassBox) segment->GlassBox->SetEnabled(false);
  GameManager* gm = self->GM();
  MasterLevel* level = gm ? gm->_MasterLevel.Get() : nullptr;
  if (!level || level->PathPosSecond.empty() || !level->PathPosSecond.front()) {
    // No upper road was built (its templates are missing): lifting her onto it would leave her
    // hanging over an empty road for good. The ramp lets her through on the main road instead.
    eng::Log::Warning("PlayerController: the launch ramp has no upper road to land on; she runs on");
    co_return;
  }
  // Set directly and not through ActiveAnimation, so the other bools keep their values and
  // clearing Fly after the landing brings the earlier state back.
  if (self->_anim) self->_anim->SetBool(BoolAniParameterName(BoolAniParameter::Fly), true);
  if (gm) {
    // The tweens move the root from here on, so the running speed stays 0 until the sequence ends.
    gm->SwitchNewSpeed(0, 7);
    gm->SwitchRoad(Road::SecondRoad);
    if (level) gm->CurrentPosInPath = level->ConnectIndexPos;
  }

  eng::Transform& root = self->transform();
  eng::Tween lift = eng::Tweens::MoveY(root, root.position().y + 15.0f, 2.0f).SetEase(eng::Ease::InExpo);
  co_await lift;
  if (!self || self->reloadGeneration_ != generation) co_return;  // the run is over

  // Fetched again, because the manager or the level may have changed during the lift and the
  // earlier pointers may no longer hold.
  gm = self->GM();
  level = gm ? gm->_MasterLevel.Get() : nullptr;
  if (level && !level->PathPosSecond.empty() && level->PathPosSecond.front())
    eng::Tweens::Jump(self->transform(), level->PathPosSecond.front()->position(), 5, 1, 1);
  // The landing jump takes 1 second and is not awaited; after 0.8 seconds Fly ends and the normal
  // speed is asked for, shortly before she touches down.
  co_await eng::Delay(800);
  if (!self || self->reloadGeneration_ != generation) co_return;

  if (self->_anim) self->_anim->SetBool(BoolAniParameterName(BoolAniParameter::Fly), false);
  gm = self->GM();
  if (gm) gm->SwitchNewSpeed(gm->NormalSpeed, 3);
}

void PlayerController::JumpDown() {
  if (HitCollider) HitCollider->SetEnabled(false);
  // With the umbrella the end of the upper road is no failure: this returns before the stop, the
  // ragdoll and the lose state below.
  if (_isHasUmbrella) {
    ActiveAnimation(BoolAniParameter::UmbrellaDown);  // she glides down the rest of the upper road
    return;
  }
  GameManager* gm = GM();
  if (gm) gm->SwitchNewSpeed(0, 5);
  MasterLevel* level = gm ? gm->_MasterLevel.Get() : nullptr;
  // The waypoint of the main road at her present path index gives the height to fall to. An index
  // out of range or an empty waypoint skips only the fall; the run is still lost.
  if (TF_Player && level && gm->CurrentPosInPath >= 0 && gm->CurrentPosInPath < int(level->PathPos.size()) &&
      level->PathPos[std::size_t(gm->CurrentPosInPath)])
    eng::Tweens::MoveY(*TF_Player, level->PathPos[std::size_t(gm->CurrentPosInPath)]->position().y, 1.0f);
  if (ragdoll) ragdoll->ActiveRagdoll(true);
  if (gm) gm->EnterLoseState();
}
