/*
 * Measures and places children in a row or column, and fits a box to its content. PreferredSizeOf
 * and LayoutGroup::PreferredSize call each other, so nested groups are measured from the inside
 * out. Arrange then sizes the direct children and writes their rects, while
 * ContentSizeFitter::Apply resizes its own rect from the same measurement. Both axes share one
 * code path: index 0 is horizontal and 1 vertical, with a as the main axis and c as the cross
 * axis.
 */
#include "eng/ui/LayoutGroup.h"

#include <algorithm>

#include "eng/core/GameObject.h"
#include "eng/ui/ContentSizeFitter.h"
#include "eng/ui/LayoutElement.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Text.h"
#include "UiWalk.h"

namespace eng::ui {

// The current size is the starting point. An enabled layout group replaces it, or failing that the
// first enabled Text, and an enabled LayoutElement then overrides each axis on its own. A negative
// preferred value there means the axis is not overridden.
Vec2 PreferredSizeOf(RectTransform& rect) {
  const detail::NodeParts& parts = detail::PartsOf(rect.gameObject());
  Vec2 pref = rect.rect().size();
  if (parts.layout && parts.layout->enabled()) {
    pref = parts.layout->PreferredSize();
  } else {
    for (int i = 0; i < parts.graphicCount; ++i)
      if (auto* text = dynamic_cast<Text*>(parts.graphics[i]); text && text->enabled()) {
        pref = {text->preferredWidth(), text->preferredHeight()};
        break;
      }
  }
  if (parts.element && parts.element->enabled()) {
    if (parts.element->preferredWidth >= 0) pref.x = parts.element->preferredWidth;
    if (parts.element->preferredHeight >= 0) pref.y = parts.element->preferredHeight;
  }
  return pref;
}

void LayoutGroup::Awake() { RequireRect(gameObject()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.GetChild(i)->gameObject();
    if (!child.activeSelf()) continue;
    const detail::NodeParts& parts = detail::PartsOf(child);
    if (!parts.rect) continue;
    if (parts.element && parts.element->enabled() && parts.element->ignoreLayout) continue;
    out.push_back(parts.rect);
  }
  return out;
}

// Adds up sizes along the main axis and takes the largest across it. In a row, children 50 and 30
// wide with spacing 10 and padding of 5 on both sides need 50 + 30 + 10 + 10 = 100.
Vec2 LayoutGroup::PreferredSize() const {
  const int a = mainAxis_, c = 1 - a;
  const bool control[2] = {childControlWidth, childControlHeight};
  std::vector<RectTransform*> kids = LayoutChildren();
  Vec2 out(0, 0);
  for (RectTransform* k : kids) {
    Vec2 s = (control[0] || control[1]) ? PreferredSizeOf(*k) : k->rect().size();
    Vec2 cur = k->rect().size();
    // An axis the group does not control counts at its present size, as it does in Arrange.
    for (int ax = 0; ax < 2; ++ax)
      if (!control[ax]) s[ax] = cur[ax];
    out[a] += s[a];
    out[c] = std::max(out[c], s[c]);
  }
  if (!kids.empty()) out[a] += spacing * float(kids.size() - 1);
  out += Vec2(padding.left + padding.right, padding.top + padding.bottom);
  return out;
}

void LayoutGroup::Arrange() {
  RectTransform& self = RequireRect(gameObject());
  const int a = mainAxis_, c = 1 - a;
  const Vec2 size = self.rect().size();
  const Vec2 avail = size - Vec2(padding.left + padding.right, padding.top + padding.bottom);
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  std::vector<RectTransform*> kids = LayoutChildren();
  // Below, size() - 1 would wrap round and the division by the child count would fail with no
  // children.
  if (kids.empty()) return;
  std::vector<Vec2> sizes(kids.size());
  float total = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    Vec2 cur = kids[i]->rect().size();
    Vec2 pref = (control[0] || control[1]) ? PreferredSizeOf(*kids[i]) : cur;
    Vec2& s = sizes[i];
    s[a] = control[a] ? pref[a] : cur[a];
    s[c] = control[c] ? (expand[c] ? avail[c] : pref[c]) : cur[c];
    total += s[a];
  }
  total += spacing * float(kids.size() - 1);
  if (control[a] && expand[a] && total < avail[a]) {
    // Spare room is shared equally: 300 available, 240 used and three children gives each 20 more.
    // Children are not shrunk when the run is too long.
    float extra = (avail[a] - total) / float(kids.size());
    for (Vec2& s : sizes) s[a] += extra;
    total = avail[a];
  }
  // Fractions measured from the left and from the top, the way the run is laid down.
  const Vec2 align = AnchorFraction(childAlignment);
  // The alignment's y fraction counts from the bottom, but the run is laid from the top.
  const float fromLeft = align.x, fromTop = 1.0f - align.y;
  const float mainFrac = a == 0 ? fromLeft : fromTop;
  const float crossFrac = a == 0 ? fromTop : fromLeft;
  const float mainPad = a == 0 ? padding.left : padding.top;
  const float crossPad = a == 0 ? padding.top : padding.left;
  // When the run is longer than the space, the difference is negative, so a centred run sticks out
  // equally at both ends.
  float cursor = mainPad + (avail[a] - total) * mainFrac;
  for (size_t i = 0; i < kids.size(); ++i) {
    RectTransform& k = *kids[i];
    const Vec2 s = sizes[i];
    const float cross = crossPad + (avail[c] - s[c]) * crossFrac;
    const float x = a == 0 ? cursor : cross;
    const float y = a == 0 ? cross : cursor;
    // Pinned to the parent's top left corner, a child's anchored position is simply its offset
    // from there. The comparisons here and below avoid writing values that have not changed.
    if (k.anchorMin() != Vec2(0, 1) || k.anchorMax() != Vec2(0, 1)) k.SetAnchors({0, 1}, {0, 1});
    if (k.sizeDelta() != s) k.SetSizeDelta(s);
    const Vec2 pv = k.pivot();
    // y is negated because it points up in the rect but the run goes down. With x = 10, y = 10, a
    // size of 40 by 20 and a centred pivot, the target is (30, -20).
    const Vec2 target(x + s.x * pv.x, -(y + s.y * (1.0f - pv.y)));
    if (k.anchoredPosition() != target) k.SetAnchoredPosition(target);
    cursor += s[a] + spacing;
  }
}

void LayoutElement::Awake() { RequireRect(gameObject()); }

void ContentSizeFitter::Awake() { RequireRect(gameObject()); }

void ContentSizeFitter::Apply() {
  if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
  RectTransform& rt = RequireRect(gameObject());
  // Both axes use this one measurement, taken before either is resized.
  const Vec2 pref = PreferredSizeOf(rt);
  const Vec2 cur = rt.rect().size();
  if (horizontalFit == FitMode::PreferredSize && cur.x != pref.x) rt.SetSizeWithCurrentAnchors(Axis::Horizontal, pref.x);
  if (verticalFit == FitMode::PreferredSize && cur.y != pref.y) rt.SetSizeWithCurrentAnchors(Axis::Vertical, pref.y);
}

}  // namespace eng::ui
