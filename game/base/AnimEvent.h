#pragma once
// AnimEvent: the animation-event hooks of the man, the girls and the scene pieces of the base
// (and the runner's few). Each hook is registered by name on the animator of its own object, so
// a clip's event of that name calls it.
#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

class AnimEvent : public ComponentCore {
 public:
  eng::Ref<eng::GameObject> CaffeNPC;

  void CompleteAction();
  void TurnOff();
  void RunUpSizePLayerAnim();
  void OffGlass();
  void OnGlassMove();
  void ActiveBed();
  void UnActiveBed();
  void ActiveCarbinAnim();
  void UnActiveCarbinAnim();
  void ActiveKayalkAnim();
  void UnActiveKayalk();
  void StartDanceOnBed();
  void StopDanceOnBed();
  void SetPatinRunnerPlayer();
  void ActivePatinShoe();
  void StartFishing();
  void ActiveFish();
  void DoneFishing();
  void ActivePhone();
  void UnActivePhone();
  void ActiveCaffe();
  void UnactiveCaffe();
  void ActiveCaffeNPC();
  void UnacticCaffeNPC();
  void ActiveRose();
  void ActiveMayAnh();
  void ActiveGlassBar();

  /// Registers every hook above on `animator` under its own name.
  void Bind(eng::Animator& animator);

 protected:
  void Awake() override;
};
