#pragma once
// Pages for a scroll view: on release the content glides so the nearest page (a direct child of
// the content) sits at the viewport's centre; a quick flick moves one page on. Put it beside
// the ScrollRect; it scrolls along the rect's horizontal axis, or the vertical one when the
// rect is vertical only.
#include <vector>

#include "eng/core/Event.h"
#include "eng/core/Component.h"
#include "eng/core/Ref.h"
#include "eng/ui/PointerEvents.h"

namespace eng::ui {

class ScrollRect;
class RectTransform;

class SnapScrollView : public Behaviour, public EndDragHandler {
 public:
  /// Null: the ScrollRect on this object.
  Ref<ScrollRect> scrollRect;
  /// Seconds of real time of the glide to a page (the scroll rect's clock).
  float snapTime = 0.15f;
  /// Release speed (canvas units per second) above which the view moves one page on.
  float flickSpeed = 600.0f;
  /// Called with the new page index when the current page changes.
  Event<int> onPageChanged;

  int currentPage() const { return current_; }
  /// Active direct children of the content.
  int pageCount() const;
  void Next() { GoToPage(current_ + 1); }
  void Previous() { GoToPage(current_ - 1); }
  /// Glides to `page` (clamped), or jumps there without `animate`.
  void GoToPage(int page, bool animate = true);
  /// The page whose centre is nearest the viewport's centre now.
  int NearestPage() const;

  void OnEndDrag(PointerEventData& e) override;

 private:
  ScrollRect* Rect() const;
  int MainAxis() const;
  std::vector<RectTransform*> Pages() const;
  float PageOffset(RectTransform& page) const;  // view centre minus page centre along the axis
  int current_ = 0;
};

}  // namespace eng::ui
