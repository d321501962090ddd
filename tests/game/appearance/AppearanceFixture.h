#pragma once
// A small girl for the look component: a four-bone skeleton (hips, spine, head, leg) under
// "avatar", a body and an underwear mesh with three blend-shape channels, an animator with the
// floats "Weight" and "Flower", and wearables registered as prefabs, each a copy of the skeleton
// plus one skinned mesh (one vertex per bone). The store holds the wearables in its shop lists
// and the flow manager holds three skin and three hair colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appearance/GirlFriendAppearance.h"
#include "eng/core/GameObject.h"
#include "eng/core/World.h"
#include "eng/render/Material.h"
#include "support/FreshStore.h"

namespace eng {
class Animator;
class SkinnedMeshRenderer;
}  // namespace eng
class GameManager;
class Helper;

namespace appearancetest {

inline const std::vector<std::string> kBones = {"hips", "spine", "head", "leg"};

/// A skeleton copy under `parent` named `rootName`; returns the bones in kBones order.
std::vector<eng::Transform*> MakeSkeleton(eng::Transform& parent, const std::string& rootName);
/// A skinned mesh object `name` under `parent` on `bones`, one vertex per bone, with channels
/// named `channels`, drawn with `material`.
eng::SkinnedMeshRenderer* MakeSkinned(eng::Transform& parent, const std::string& name,
                                      const std::vector<eng::Transform*>& bones, const std::vector<std::string>& channels,
                                      eng::MaterialRef material);
/// Registers a wearable prefab at `path`: root -> Armature + mesh object `meshName`.
void RegisterWearable(const std::string& path, const std::string& meshName, eng::MaterialRef material);

/// An animator with the floats "Weight" and "Flower" (and nothing else) on `object`.
eng::Animator* AddAnimator(eng::GameObject& object);
float ReadFloat(eng::Animator* animator, const std::string& name);
/// girl._anim := animator.
void GiveAnimator(GirlFriendAppearance& girl, eng::Animator* animator);

class AppearanceTest : public ::testing::Test {
 protected:
  AppearanceTest();
  ~AppearanceTest() override;

  /// One frame of `dt` seconds (deferred destroys happen at its end).
  void Frame(float dt = 0.02f) { world.Frame(dt); }
  /// The stitched roots now under the avatar.
  std::vector<eng::GameObject*> Worn() const;
  eng::Transform* Bone(const std::string& name) const;

  FreshStore store;
  eng::World world;
  Helper* hp = nullptr;
  GameManager* gm = nullptr;
  eng::GameObject* root = nullptr;
  GirlFriendAppearance* girl = nullptr;
  eng::SkinnedMeshRenderer* body = nullptr;
  eng::SkinnedMeshRenderer* bra = nullptr;
  eng::Animator* animator = nullptr;
  std::vector<eng::Transform*> bones;
  eng::MaterialRef skins[3], hairColours[3], suitMaterial, hairMaterial;
};

}  // namespace appearancetest
