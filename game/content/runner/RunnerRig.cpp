// The runner's rig:
//   Runner (PlayerController, a dynamic body the path moves: no gravity, nothing it may turn or
//   be pushed by)
//     TF_Player (the hit collider; steered sideways, lifted by jumps, tilted on the rope)
//       RagdollFloor (what the limp limbs land on; only there while she is limp)
//       TF_PLayerBody (the girl model and its animator, the ragdoll switch; limbs on her bones)
//     the effects, and the point her camera looks at
#include "content/runner/RunnerContent.h"

#include <string>

#include "content/runner/CameraSideFollow.h"
#include "content/runner/RunnerData.h"
#include "content/runner/RunnerParts.h"
#include "eng/anim/Animator.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Joint.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/ParticleSystem.h"
#include "eng/render/VirtualCamera.h"
#include "eng/resources/Resources.h"
#include "runner/PlayerController.h"
#include "runner/RagdollActive.h"

namespace content {

namespace {

using eng::Vec3;
using girl::Bone;

// One limb of the ragdoll: its bone, the limb it hangs from, its shape and weight.
struct Limb {
  Bone bone;
  Bone parent;  // == bone for the hips, which hang from nothing
  float radius;
  float length;  // 0: a ball (the head)
  Vec3 centre;   // in the bone's space
  int direction;
  float mass;
};

constexpr Limb kLimbs[] = {
    {Bone::hips, Bone::hips, 0.12f, 0.34f, {0, 0, 0}, 0, 10},
    {Bone::spine, Bone::hips, 0.12f, 0.42f, {0, 0.17f, 0}, 1, 12},
    {Bone::head, Bone::spine, 0.13f, 0, {0, 0.13f, 0}, 1, 5},
    {Bone::upperArm_L, Bone::spine, 0.05f, 0.3f, {0, -0.125f, 0}, 1, 2},
    {Bone::lowerArm_L, Bone::upperArm_L, 0.045f, 0.28f, {0, -0.115f, 0}, 1, 1.5f},
    {Bone::upperArm_R, Bone::spine, 0.05f, 0.3f, {0, -0.125f, 0}, 1, 2},
    {Bone::lowerArm_R, Bone::upperArm_R, 0.045f, 0.28f, {0, -0.115f, 0}, 1, 1.5f},
    {Bone::upperLeg_L, Bone::hips, 0.075f, 0.45f, {0, -0.2f, 0}, 1, 7},
    {Bone::lowerLeg_L, Bone::upperLeg_L, 0.06f, 0.45f, {0, -0.2f, 0}, 1, 4},
    {Bone::upperLeg_R, Bone::hips, 0.075f, 0.45f, {0, -0.2f, 0}, 1, 7},
    {Bone::lowerLeg_R, Bone::upperLeg_R, 0.06f, 0.45f, {0, -0.2f, 0}, 1, 4},
};

eng::Transform& BoneOf(const girl::GirlModel& model, Bone b) { return *model.bones[static_cast<std::size_t>(b)]; }

// Kinematic limbs that follow the animation, their colliders off, until the switch goes on.
RagdollActive* AddRagdoll(const girl::GirlModel& model, eng::GameObject& body, eng::Transform& player,
                          eng::Collider& hit, eng::Rigidbody& mainBody) {
  auto* ragdoll = body.AddComponent<RagdollActive>();
  ragdoll->ani = model.animator;
  ragdoll->MainCollider = &hit;
  ragdoll->mainRigid = &mainBody;
  eng::Rigidbody* limbs[girl::kBoneCount] = {};
  for (const Limb& limb : kLimbs) {
    eng::GameObject& go = BoneOf(model, limb.bone).gameObject();
    auto* rb = go.AddComponent<eng::Rigidbody>();
    rb->isKinematic = true;
    rb->mass = limb.mass;
    rb->drag = 0.2f;
    rb->angularDrag = 3;
    eng::Collider* shape = nullptr;
    if (limb.length <= 0) {
      auto* ball = go.AddComponent<eng::SphereCollider>();
      ball->radius = limb.radius;
      shape = ball;
    } else {
      auto* capsule = go.AddComponent<eng::CapsuleCollider>();
      capsule->radius = limb.radius;
      capsule->height = limb.length;
      capsule->direction = limb.direction;
      shape = capsule;
    }
    shape->center = limb.centre;
    shape->SetEnabled(false);
    limbs[static_cast<int>(limb.bone)] = rb;
    if (limb.parent != limb.bone) {
      auto* joint = go.AddComponent<eng::CharacterJoint>();
      joint->connectedBody = limbs[static_cast<int>(limb.parent)];
      joint->axis = {0, 1, 0};
      joint->swingAxis = {1, 0, 0};
      joint->lowTwistLimit = -25;
      joint->highTwistLimit = 25;
      joint->swing1Limit = 70;
      joint->swing2Limit = 35;
    }
    ragdoll->ragdoll.push_back({rb, shape});
  }
  // The road is drawn, not solid: the limbs land on this instead. It is a body of its own so
  // what it touches is no business of the runner's.
  eng::GameObject* floor = eng::GameObject::Create("RagdollFloor", &player);
  auto* floorBody = floor->AddComponent<eng::Rigidbody>();
  floorBody->isKinematic = true;
  floorBody->useGravity = false;
  auto* slab = floor->AddComponent<eng::BoxCollider>();
  slab->center = {0, -0.1f, 3};  // she slides up to 5 forward as she falls
  slab->size = {3, 0.2f, 12};
  slab->SetEnabled(false);
  ragdoll->ragdoll.push_back({nullptr, slab});
  return ragdoll;
}

eng::Prefab Template(const char* path) {
  eng::Prefab p = eng::Resources::Load(path);
  if (!p) eng::Log::Error("BuildRunner: no prefab \"", path, "\" (is the girl content registered?)");
  return p;
}

PlayerController* BuildRunnerOn(eng::GameObject& root, const RunnerTunables& tunables) {
  root.tag = "Player";
  auto* rb = root.AddComponent<eng::Rigidbody>();
  rb->useGravity = false;
  rb->mass = 50;
  // The path moves her, never a push: contacts are reported, not answered.
  rb->constraints = eng::RigidbodyConstraints::FreezeAll;

  eng::GameObject* player = eng::GameObject::Create("TF_Player", &root.transform());
  auto* hit = player->AddComponent<eng::CapsuleCollider>();
  hit->radius = 0.3f;
  hit->height = 1.6f;
  hit->center = {0, 0.95f, 0};  // clear of the ground under her
  eng::GameObject* body = eng::GameObject::Create("TF_PLayerBody", &player->transform());
  girl::GirlModel model = girl::BuildGirlModel(*body);

  auto* runner = root.AddComponent<PlayerController>();
  girl::DressAppearance(*runner, model);
  runner->RB = rb;
  runner->TF_Player = &player->transform();
  runner->TF_PLayerBody = &body->transform();
  runner->HitCollider = hit;
  runner->_isPlaying = true;
  runner->followType = FollowPathType::Normal;

  runner::Effects fx = runner::AddEffects(root.transform(), player->transform(), body->transform());
  runner->JunkFoodAte = fx.junkFood;
  runner->HealthyFoodAte = fx.healthyFood;
  runner->JumpFeedBackVFX = fx.jumpFeedBack;
  runner->SmokePopVFX = fx.smokePop;
  runner->ButtUpVFX = fx.buttUp;
  runner->SpeedFullScreenVFX = fx.speedFullScreen;

  runner->PatinShose = Template(girl::kPatinShosePrefab);
  runner->Umbrella = Template(girl::kUmbrellaPrefab);
  runner->ragdoll = AddRagdoll(model, *body, player->transform(), *hit, *rb);

  runner::GateProps props = runner::AddGateProps(model, *runner);
  runner->ChestObject = props.ChestObject;
  runner->WaterMelon = props.WaterMelon;
  runner->Orange = props.Orange;
  runner->SlapHand = props.SlapHand;

  ApplyRunnerTunables(*runner, tunables);
  return runner;
}

}  // namespace

PlayerController* BuildRunner(eng::Transform* parent, const RunnerTunables& tunables) {
  eng::GameObject* root = eng::GameObject::Create("Runner", parent);
  // Built inactive: she wakes once every part and value is in place.
  root->SetActive(false);
  PlayerController* runner = BuildRunnerOn(*root, tunables);
  root->SetActive(true);
  return runner;
}

PlayerController* BuildRunner(eng::Transform* parent) { return BuildRunner(parent, LoadRunnerTunables()); }

eng::VirtualCamera* BuildRunnerCamera(PlayerController& runner, eng::Transform* parent, const RunnerTunables& t) {
  // The camera's anchor drifts sideways with her; the point ahead of it turns with her root, so
  // the view leads into curves.
  eng::GameObject* anchor = eng::GameObject::Create("CameraAnchor", &runner.transform());
  auto* side = anchor->AddComponent<CameraSideFollow>();
  side->steering = runner.TF_Player;
  side->share = t.cameraFollowSideways;
  eng::GameObject* ahead = eng::GameObject::Create("CameraLookAt", &anchor->transform());
  ahead->transform().SetLocalPosition(t.cameraLookAhead);
  eng::GameObject* go = eng::GameObject::Create("RunnerCamera", parent);
  auto* camera = go->AddComponent<eng::VirtualCamera>();
  camera->follow = &anchor->transform();
  camera->lookAt = &ahead->transform();
  ApplyRunnerCamera(*camera, t);
  return camera;
}

eng::VirtualCamera* BuildRunnerCamera(PlayerController& runner, eng::Transform* parent) {
  return BuildRunnerCamera(runner, parent, LoadRunnerTunables());
}

void RegisterRunnerContent() {
  eng::Resources::Register(kRunnerPrefab, [](eng::GameObject& root) { BuildRunnerOn(root, LoadRunnerTunables()); });
  runner::RegisterPickups();
}

}  // namespace content
