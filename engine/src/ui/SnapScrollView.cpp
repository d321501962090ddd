/*
 * Settles a ScrollRect on one of its pages when a drag ends. Pages are the active children of the
 * scroll content that have a RectTransform; they are gathered afresh on each call, so indices
 * shift when a child is switched on or off. OnEndDrag chooses a target from the nearest page and
 * the release speed, and GoToPage clamps it, moves the content and reports a change.
 */
#include "eng/ui/SnapScrollView.h"

#include <cmath>

#include "eng/core/GameObject.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/ScrollRect.h"

namespace eng::ui {

ScrollRect* SnapScrollView::Rect() const {
  if (ScrollRect* s = scrollRect.Get()) return s;
  return GetComponent<ScrollRect>();
}

// Vertical only when the ScrollRect scrolls vertically and not horizontally; with both enabled the
// axis is horizontal.
int SnapScrollView::MainAxis() const {
  ScrollRect* s = Rect();
  return s && !s->horizontal && s->vertical ? 1 : 0;
}

std::vector<RectTransform*> SnapScrollView::Pages() const {
  std::vector<RectTransform*> out;
  ScrollRect* s = Rect();
  RectTransform* content = s ? s->content.Get() : nullptr;
  if (!content) return out;
  Transform& t = content->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.GetChild(i)->gameObject();
    if (!child.activeSelf()) continue;
    if (auto* rt = child.GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

int SnapScrollView::pageCount() const { return static_cast<int>(Pages().size()); }

// The signed move along the main axis that brings the page's centre to the view's centre. Rect()
// must not be null here.
float SnapScrollView::PageOffset(RectTransform& page) const {
  RectTransform& view = Rect()->viewRect();
  const int ax = MainAxis();
  Vec3 centre = page.transform().TransformPoint(Vec3(page.rect().center(), 0));
  Vec2 inView = view.ScreenToLocalPoint(Vec2(centre));
  return view.rect().center()[ax] - inView[ax];
}

int SnapScrollView::NearestPage() const {
  if (!Rect()) return 0;
  auto pages = Pages();
  int best = 0;
  float bestDist = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    float d = std::fabs(PageOffset(*pages[i]));
    // The strict comparison lets the earlier page win a tie.
    if (i == 0 || d < bestDist) {
      best = static_cast<int>(i);
      bestDist = d;
    }
  }
  return best;
}

void SnapScrollView::GoToPage(int page, bool animate) {
  ScrollRect* s = Rect();
  RectTransform* content = s ? s->content.Get() : nullptr;
  if (!content) return;
  auto pages = Pages();
  if (pages.empty()) return;
  page = std::clamp(page, 0, static_cast<int>(pages.size()) - 1);
  Vec2 target = content->anchoredPosition();
  target[MainAxis()] += PageOffset(*pages[static_cast<size_t>(page)]);
  if (animate) {
    s->ScrollTo(target, snapTime);
  } else {
    s->StopMovement();
    content->SetAnchoredPosition(target);
  }
  // The page counts as current as soon as the glide starts, not when it arrives.
  if (page != current_) {
    current_ = page;
    onPageChanged.Invoke(page);
  }
}

void SnapScrollView::OnEndDrag(PointerEventData&) {
  ScrollRect* s = Rect();
  if (!s) return;
  const int ax = MainAxis();
  // Read before GoToPage, because both ScrollTo and StopMovement clear the velocity.
  const float v = s->velocity()[ax];
  int target = NearestPage();
  // A flick that did not carry the view past half a page still turns one page. Content moving
  // right shows earlier pages; content moving up shows later ones (pages run downwards).
  if (std::fabs(v) > flickSpeed && target == current_) target += (ax == 0) == (v > 0) ? -1 : 1;
  GoToPage(target);
}

}  // namespace eng::ui
