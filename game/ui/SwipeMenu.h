#pragma once
// SwipeMenu: a horizontal scroll view of equal items that, once the player's flick has slowed,
// pulls the nearest item into place and enlarges it.
#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

namespace eng {
class Transform;
}
namespace eng::ui {
class ScrollRect;
class RectTransform;
class HorizontalLayoutGroup;
}  // namespace eng::ui

class SwipeMenu : public ComponentCore {
 public:
  // Set by the scene author.
  eng::Ref<eng::ui::ScrollRect> _ScrollRect;
  eng::Ref<eng::ui::RectTransform> contentPanel;
  eng::Ref<eng::ui::RectTransform> sampleListItem;  // one item, for its width
  eng::Ref<eng::ui::HorizontalLayoutGroup> HLG;     // the content's row, for its spacing
  float SnappedForce = 100;  // canvas units per second per second the pull gains

  static constexpr float kFlickSpeed = 200;  // canvas units per second: faster is still a flick
  static constexpr float kEnlarged = 1.3f;

  // Read access for tests and tools.
  bool IsSnapped() const { return isSnapped; }
  eng::Transform* GetCurrentItem() const { return CurrentItem.Get(); }

 protected:
  void FixedUpdate() override;

 private:
  bool isSnapped = false;
  float SnappedSpeed = 0;
  eng::Ref<eng::Transform> CurrentItem;
};
