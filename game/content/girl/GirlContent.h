#pragma once
// The girl model and everything she wears, as prefabs: the model itself, one prefab per outfit
// and hair style of the shop (their paths are in data/shop.json), the roller skates and the
// umbrella. Each wearable carries its own copy of the skeleton for the stitcher.
#include <array>
#include <string>

#include "content/girl/GirlSkeleton.h"
#include "content/girl/GirlWardrobe.h"
#include "eng/core/GameObject.h"

namespace eng {
class Animator;
class SkinnedMeshRenderer;
}  // namespace eng
class GirlFriendAppearance;

namespace content::girl {

inline constexpr const char* kGirlPrefab = "Girls/Girl";           // a girl with the plain look component
inline constexpr const char* kPatinShosePrefab = "Shoes/PatinShose";
inline constexpr const char* kUmbrellaPrefab = "Shoes/Umbrella";
/// "Clothes/" + the outfit's or hair style's name.
std::string WearablePrefab(const Wearable& w);

struct GirlModel {
  eng::GameObject* avatar = nullptr;
  std::array<eng::Transform*, kBoneCount> bones{};
  eng::SkinnedMeshRenderer* body = nullptr;
  eng::GameObject* bra = nullptr;
  eng::Animator* animator = nullptr;
  Props props;
};

/// Builds the girl under `root`: skeleton, body, underwear, props, animator and shadow. She
/// stands on the root's origin facing its +z, about 1.7 m tall.
GirlModel BuildGirlModel(eng::GameObject& root);
/// Hands the model's parts to `girl` (the fields a scene author sets) with her weight range.
void DressAppearance(GirlFriendAppearance& girl, const GirlModel& model);

/// Builds the model under `root` and adds a T (a GirlFriendAppearance) set up for it. The
/// component wakes once it is dressed.
template <class T>
T* AddGirl(eng::GameObject& root) {
  const bool active = root.activeSelf();
  root.SetActive(false);
  GirlModel model = BuildGirlModel(root);
  T* girl = root.AddComponent<T>();
  DressAppearance(*girl, model);
  root.SetActive(active);
  return girl;
}

/// Builds the prefab of a wearable under `root`: the skeleton copy "Armature" and the mesh.
void BuildWearable(eng::GameObject& root, const Wearable& w);

/// Registers every prefab above. Safe to call again.
void RegisterGirlContent();

}  // namespace content::girl
