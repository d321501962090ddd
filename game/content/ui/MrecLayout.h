#pragma once
// MrecLayout: room on a panel for its medium-rectangle advert at any window shape. The advert's
// place sits wholly on screen above the bottom banner; the panel's content shrinks and moves
// into what is left, above the advert on tall windows or beside it on wide ones.
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"

namespace eng::ui {
class RectTransform;
}

namespace content::ui {

class MrecLayout : public eng::Behaviour {
 public:
  /// Centre-anchored boxes moved and scaled together, as laid out for 1080×1920.
  std::vector<eng::Ref<eng::ui::RectTransform>> content;
  eng::Vec2 contentMin{0, 0}, contentMax{0, 0};  // what they cover then, canvas units from the centre
  /// Centre-anchored: the advert is drawn centred on it.
  eng::Ref<eng::ui::RectTransform> mrec;
  float topReserve = 130, topReserveWidth = 400;  // canvas units kept clear at the top right (the coin counter)
  float margin = 30;       // canvas units between the advert, the content and the edges

  struct Plan {
    float scale = 1;           // of the content about the panel's centre
    eng::Vec2 shift{0, 0};     // then added to its positions
    eng::Vec2 advert{0, 0};    // the advert's centre
    bool beside = false;       // the advert to the right of the content, not under it
  };
  /// The layout on a visible canvas of `view` units with an advert of `advertSize` units (zero:
  /// none) over a bottom banner `banner` units tall.
  Plan PlanFor(eng::Vec2 view, eng::Vec2 advertSize, float banner) const;
  /// Lays the panel out for the current screen and advert settings.
  void Apply();

 protected:
  void Awake() override;
  void OnEnable() override { Apply(); }
  void Update() override;

 private:
  struct Rest {
    eng::Vec2 position;
    eng::Vec3 scale;
  };
  std::vector<Rest> rest_;
  int screenW_ = 0, screenH_ = 0;
  float dpi_ = 0;
};

}  // namespace content::ui
