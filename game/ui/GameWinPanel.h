#pragma once
// GameWinPanel: the level's coins, taken as they are or multiplied by the lucky bar after a
// rewarded advert; either way they fly into the counter and the game goes on into the base.
// While it is open a medium-rectangle advert is shown on it.
#include <cstdint>

#include "eng/async/Routine.h"
#include "eng/core/Ref.h"
#include "ui/UIController.h"

namespace eng {
class Transform;
class TweenAnimation;
}  // namespace eng
namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui
class LuckyBar;

class GameWinPanel : public UIController {
 public:
  eng::Ref<eng::Transform> mrecTransform;  // where the MREC is placed
  eng::Ref<eng::ui::Button> AdsCollectCoin, NormalCollectCoin;
  eng::Ref<eng::ui::Text> MultiCollectCoinText, CoinCollectionText, LevelText;
  eng::Ref<LuckyBar> bar;

 private:
  std::int32_t BaseCoin = 0;  // the level's reward, fixed at opening

 public:
  eng::Ref<eng::TweenAnimation> Tween;  // sweeps the bar's pointer; paused for the advert

  /// Requests the rewarded advert; its close pays BaseCoin × the multiplier if it paid.
  void OnClickAdsCollectCoin();
  /// Pays BaseCoin as it is.
  void OnClickNormalCollectCoin();

  std::int32_t baseCoin() const { return BaseCoin; }
  bool mrecShowed() const { return mrecBannerShowed; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  eng::Routine ShowMrecBannerIEnumerator();
  void SetButtons(bool interactable);
  void WriteMultiText();

  bool mrecBannerShowed = false;
  eng::RoutineHandle mrec_;
};
