#pragma once
// Steps every enabled animator once per frame, after Update, routines and tweens.
#include <vector>

#include "eng/core/Ref.h"
#include "eng/core/World.h"

namespace eng {

class Animator;

class AnimatorModule final : public WorldModule {
 public:
  void AfterUpdate() override;
  void Add(Animator* animator);
  void Remove(Animator* animator);

 private:
  std::vector<Animator*> animators_;  // in the order they were enabled
  std::vector<Ref<Animator>> stepping_;
};

}  // namespace eng
