#pragma once
// BaseManager: the date base's spots, revealed one at a time (every spot up to the last one
// paid, plus the next one to pay, where the advert-unlock offer stands), and the scene props
// that the date actions' animation events switch.
#include <cstdint>
#include <vector>

#include "core/Singleton.h"
#include "eng/async/Routine.h"
#include "eng/core/Ref.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
}  // namespace eng
namespace eng::ui {
class Button;
}
class SpeenCoinModul;

class BaseManager : public Singleton<BaseManager> {
 public:
  eng::Ref<eng::GameObject> Glass1, Glass2, CaffeBoss, CaffeMale, BossGlass, BossBarGlass1, BossBarGlass2, NPCBarGlass1,
      NPCBarGlass2;
  eng::Ref<eng::Animator> CarbinAnim, BedAnim, KayalkAnim;  // each with a bool "Run"
  eng::Ref<eng::Transform> TF_NextLevelGate;
  eng::Ref<eng::Transform> TF_BossStart;  // the man's start point
  std::vector<eng::Ref<SpeenCoinModul>> speenCoinModuls;  // in unlock order
  eng::Ref<eng::GameObject> AdsHolder;
  eng::Ref<eng::GameObject> AdsUnlock;
  eng::Ref<eng::ui::Button> AdsButton;
  std::int32_t lastUnlock = 0;  // spots in play
  std::int32_t Inited = 0;      // the first spot index the next reload initialises
  bool _isUnlockfull = false;   // no advert offer stands

  void ReloadOnNextLevel();

 protected:
  void Start() override;

 private:
  eng::Routine Init();
};
