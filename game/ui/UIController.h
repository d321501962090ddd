#pragma once
// UIController: the base of the game's panels. Closing fades the panel out; the base activation
// hook counts openings and warns every TimeReOpenShowInter of them.
#include <cstdint>

#include "core/ComponentCore.h"
#include "eng/core/Ref.h"
#include "eng/tween/Tween.h"

namespace eng::ui {
class CanvasGroup;
}

class UIController : public ComponentCore {
 public:
  std::int32_t TimeReOpenShowInter = 0;  // openings between two warnings; 0 turns the counter off
  std::int32_t timeOpen = 0;             // openings since the last warning
  eng::Ref<eng::ui::CanvasGroup> canvas;  // the group the close fade animates

  /// true shows the panel at once (alpha back to 1); false fades `canvas` out over 0.3 s of game
  /// time and then hides the panel's object (at once when there is no `canvas`).
  void _Active(bool active);

  static constexpr float kCloseFade = 0.3f;  // seconds

 protected:
  /// The base activation hook: the open counter. Panels that replace it do not call it.
  void OnEnable() override;
  void CheckOpenTime();

 private:
  eng::Tween fade_;
};
