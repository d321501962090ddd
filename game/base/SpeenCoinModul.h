#pragma once
// SpeenCoinModul: one activity spot of the base. It is paid for with thrown coins (Lock), then
// needs a girl from the man's group (NeedGirl), then offers date actions while she stays (Ready).
// Its state, price left, the girl's stay and her record live in the store.
#include <cstdint>
#include <string>
#include <vector>

#include "base/PLayGirlGame.h"
#include "base/PlayAction.h"
#include "base/StateSpeenCoin.h"
#include "core/ComponentCore.h"
#include "eng/async/Routine.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui
class GirlFriendAppearance;

class SpeenCoinModul : public ComponentCore {
 public:
  StateSpeenCoin CurrentState = StateSpeenCoin::Lock;
  PLayGirlGame gameType = PLayGirlGame::Bar1;
  eng::Ref<eng::ui::Image> BackGroundImage;
  eng::Ref<eng::ui::Image> ProcessImage;  // the progress ring, filled 0..1
  eng::Ref<eng::ui::Image> TimePlayLeft;  // the stay left, as a fraction of 10
  eng::Ref<eng::GameObject> UI;           // the labels; hidden while an action plays
  eng::Ref<eng::GameObject> ReadyPlayImg;
  eng::Ref<eng::GameObject> CoundownPlayTime;
  eng::Ref<eng::ui::Text> Text;          // the price left, or the girl requirement
  eng::Ref<eng::ui::Text> PlayTimeLeft;  // the stay left, in levels
  std::int32_t Price = 0;                // coins
  std::int32_t CurrenPrice = 0;          // coins still to pay
  eng::Ref<GirlFriendAppearance> Girl;
  bool _isInit = false;
  eng::Vec3 originSize{1, 1, 1};
  std::string IdleParameter;
  std::vector<PlayAction> PlayActionList;
  eng::Ref<eng::Transform> TF_IdleNPC;
  eng::Ref<eng::Transform> TF_Cam;
  eng::Ref<eng::Transform> TF_PLayerDoneActionPos;
  eng::Ref<eng::GameObject> NhacCu;  // optional prop, hidden while Ready

 private:
  std::string builder;

 public:
  eng::Ref<eng::GameObject> AdsButton;  // the advert offer while it stands here

  /// Restores the spot from the store and shows it.
  void Init();
  void EnterNewState(StateSpeenCoin newState);
  /// The feeding step: `coin` coins of a landed coin (fillAmount 0), or `fillAmount` of ring per
  /// physics step (coin 0).
  void UpProcess(int coin, float fillAmount);
  /// The man left: the ring drains (0.08 every 0.05 s of game time) unless the spot is locked.
  void DownProcess();
  eng::Routine CountDownProcess();
  /// Stores the price left.
  void Save();
  void OnClickAdsUnlock();
  void ActionEvent1();
  void ActionEvent2();
  void ActionEvent3();
  void ActionEventComplete();

  /// The ring's fill, 0..1 (0 without a ring).
  float Fill() const;

 private:
  void ActionEvent(int i);
  void StartAction(int i);
  void ExitState(StateSpeenCoin crrState);
  void ChangeToUnlockState();
  void SetFill(float f);
  void WriteText(const std::string& s);
  GirlFriendAppearance* MakeGirl();
  void StopDrain();

  eng::RoutineHandle drain_;
};
