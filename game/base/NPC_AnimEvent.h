#pragma once
// NPC_AnimEvent: the animation-event hooks of the background figures of the bar and the café.
#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
}  // namespace eng

class NPC_AnimEvent : public ComponentCore {
 public:
  eng::Ref<eng::GameObject> Glass;
  eng::Ref<eng::Transform> GlassAttach;
  eng::Ref<eng::GameObject> CaffeNPC, BarGlass, BarGlassBoss;

  void AttachGlassToHand();
  void DropGlassOnTable();
  void ActiveCaffeNPC();
  void UnacticCaffeNPC();
  void ActiveBarGlass();
  void UnActiveBarGlass();
  void ActiveBarGlassWithBoss();

  /// Registers every hook above on `animator` under its own name.
  void Bind(eng::Animator& animator);

 protected:
  void Awake() override;
};
