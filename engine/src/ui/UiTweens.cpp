/*
 * Builds tweens for UI properties. Each factory hands Make a getter, a setter, an end value and a
 * duration, and Make wraps the pair so that both check the target before touching it.
 */
#include "eng/ui/UiTweens.h"

#include "eng/ui/CanvasGroup.h"
#include "eng/ui/Graphic.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"

namespace eng::Tweens {

namespace {
// The setters go through a Ref: completing or killing a tween after its target died is harmless.
template <class T, class V, class Get, class Set>
Tween Make(T& target, Get get, Set set, V end, float duration) {
  Ref<T> ref(&target);
  // With the target gone the getter yields a default V, and the setter below does nothing.
  Tween t = To(std::function<V()>([ref, get]() -> V { return ref ? get(*ref) : V{}; }),
               std::function<void(V)>([ref, set](V v) {
                 if (ref) set(*ref, v);
               }),
               end, duration);
  t.SetTarget(&target);
  return t;
}
}  // namespace

Tween FillAmount(ui::Image& image, float end, float duration) {
  return Make(image, [](ui::Image& i) { return i.fillAmount(); }, [](ui::Image& i, float v) { i.SetFillAmount(v); }, end, duration);
}

Tween Fade(ui::Graphic& graphic, float end, float duration) {
  return Make(graphic, [](ui::Graphic& g) { return g.alpha(); }, [](ui::Graphic& g, float v) { g.SetAlpha(v); }, end, duration);
}

Tween Fade(ui::CanvasGroup& group, float end, float duration) {
  // WalkTree multiplies this alpha into everything below the group, so one tween fades a whole
  // subtree, apart from nested groups that ignore their parents.
  return Make(group, [](ui::CanvasGroup& g) { return g.alpha; }, [](ui::CanvasGroup& g, float v) { g.alpha = v; }, end, duration);
}

Tween Color(ui::Graphic& graphic, Vec4 end, float duration) {
  return Make(graphic, [](ui::Graphic& g) { return g.color(); }, [](ui::Graphic& g, Vec4 v) { g.SetColor(v); }, end, duration);
}

Tween AnchorPos(ui::RectTransform& rect, Vec2 end, float duration) {
  return Make(rect, [](ui::RectTransform& r) { return r.anchoredPosition(); },
              [](ui::RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); }, end, duration);
}

Tween AnchorPosX(ui::RectTransform& rect, float end, float duration) {
  return Make(rect, [](ui::RectTransform& r) { return r.anchoredPosition().x; },
              [](ui::RectTransform& r, float v) { r.SetAnchoredPosition({v, r.anchoredPosition().y}); }, end, duration);
}

Tween AnchorPosY(ui::RectTransform& rect, float end, float duration) {
  return Make(rect, [](ui::RectTransform& r) { return r.anchoredPosition().y; },
              [](ui::RectTransform& r, float v) { r.SetAnchoredPosition({r.anchoredPosition().x, v}); }, end, duration);
}

Tween SizeDelta(ui::RectTransform& rect, Vec2 end, float duration) {
  // With stretched anchors this value is an offset from the parent's size, so tweening it to 0
  // ends at the size of the anchored area.
  return Make(rect, [](ui::RectTransform& r) { return r.sizeDelta(); }, [](ui::RectTransform& r, Vec2 v) { r.SetSizeDelta(v); },
              end, duration);
}

}  // namespace eng::Tweens
