#pragma once
// The man of the base as a model: a friendly, broad-shouldered figure about 1.85 m tall in a
// holiday shirt and shorts, on his own skeleton (the girls' bone names, so clips read alike),
// with his animator and the props his date actions switch.
#include <array>

#include "content/girl/GirlSkeleton.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
}  // namespace eng

namespace content::base {

inline constexpr float kManScale = 1.09f;  // over the girls' skeleton: about 1.85 m

struct ManProps {
  eng::GameObject *Fish_Rop = nullptr, *Fish = nullptr, *MaiCheo = nullptr, *Phone = nullptr, *Caffe = nullptr,
                  *Rose = nullptr, *MayAnh = nullptr, *GlassBar = nullptr;
  eng::Transform* rodTip = nullptr;  // where the fish is pulled to
};

struct ManModel {
  eng::GameObject* model = nullptr;  // the child with the animator, scaled to his height
  std::array<eng::Transform*, content::girl::kBoneCount> bones{};
  eng::Animator* animator = nullptr;
  ManProps props;
};

/// Builds him under `root`, standing on its origin facing +z; every prop hidden.
ManModel BuildManModel(eng::GameObject& root);

}  // namespace content::base
