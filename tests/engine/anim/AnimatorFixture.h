/*
 * Supplies clips with easily predicted values and a rig to play them on, so a test can read
 * animation state straight from bone transforms. The clips address bones by path, and MakeRig
 * builds a hierarchy with those same names under the animated root. A test makes a clip, puts it
 * in a controller, hands that to MakeRig and then steps the shared world with Frames.
 */
#pragma once
// A small skeleton under an animated object: Girl/avatar/hips/spine.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "eng/anim/Animator.h"
#include "eng/core/GameObject.h"
#include "eng/core/World.h"

namespace animtest {

// Paths start below the animated object, so the root may have any name, but the names in MakeRig
// must match these.
inline constexpr const char* kHips = "avatar/hips";
inline constexpr const char* kSpine = "avatar/hips/spine";

/// A clip that holds hips at x = `hipsX` and turns the spine by `yawDegrees`.
inline eng::AnimationClipRef HoldPose(const std::string& name, float hipsX, float yawDegrees, bool loop = true,
                                      float length = 1.0f) {
  auto clip = std::make_shared<eng::AnimationClip>(name, loop);
  // Equal keys at both ends keep the pose constant while still giving the clip its length.
  for (float t : {0.0f, length}) {
    clip->AddPositionKey(kHips, t, {hipsX, 1, 0});
    clip->AddEulerKey(kSpine, t, {0, yawDegrees, 0});
  }
  return clip;
}

/// Hips x runs from 0 to `length` over the clip, so x reads the clip time.
inline std::shared_ptr<eng::AnimationClip> Ramp(const std::string& name, bool loop, float length = 1.0f) {
  auto clip = std::make_shared<eng::AnimationClip>(name, loop);
  clip->AddPositionKey(kHips, 0, {0, 1, 0});
  clip->AddPositionKey(kHips, length, {length, 1, 0});
  return clip;
}

class AnimatorTest : public ::testing::Test {
 protected:
  struct Rig {
    eng::GameObject* root;
    eng::Transform* hips;
    eng::Transform* spine;
    eng::Animator* animator;
  };

  Rig MakeRig(std::shared_ptr<eng::AnimatorController> controller, const std::string& name = "Girl") {
    Rig r{};
    r.root = eng::GameObject::Create(name);
    auto* avatar = eng::GameObject::Create("avatar", &r.root->transform());
    auto* hips = eng::GameObject::Create("hips", &avatar->transform());
    auto* spine = eng::GameObject::Create("spine", &hips->transform());
    r.hips = &hips->transform();
    r.spine = &spine->transform();
    r.hips->SetLocalPosition({0, 1, 0});
    r.spine->SetLocalPosition({0, 0.3f, 0});
    r.animator = r.root->AddComponent<eng::Animator>();
    r.animator->controller = std::move(controller);
    return r;
  }

  // With the default step, 50 frames make one second, a full pass of a default-length clip.
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }

  static float Yaw(const eng::Transform* t) { return eng::EulerFromQuat(t->localRotation()).y; }

  eng::World world;
};

}  // namespace animtest
