#include "UiWalk.h"

#include "eng/ui/Canvas.h"
#include "eng/ui/ContentSizeFitter.h"
#include "eng/ui/LayoutElement.h"
#include "eng/ui/LayoutGroup.h"

namespace eng::ui::detail {

void ScanParts(const GameObject& go, NodeParts& out) {
  for (const auto& c : go.components()) {
    auto* part = dynamic_cast<UiPart*>(c.get());
    if (!part) continue;
    switch (part->UiKind()) {
      case UiPartKind::Rect: out.rect = static_cast<RectTransform*>(part); break;
      case UiPartKind::Canvas: out.canvas = static_cast<Canvas*>(part); break;
      case UiPartKind::Graphic:
        if (out.graphicCount < NodeParts::kMaxGraphics) out.graphics[out.graphicCount++] = static_cast<Graphic*>(part);
        break;
      case UiPartKind::CanvasGroup: out.group = static_cast<CanvasGroup*>(part); break;
      case UiPartKind::Mask: out.mask = static_cast<RectMask*>(part); break;
      case UiPartKind::LayoutGroup: out.layout = static_cast<LayoutGroup*>(part); break;
      case UiPartKind::LayoutElement: out.element = static_cast<LayoutElement*>(part); break;
      case UiPartKind::SizeFitter: out.fitter = static_cast<ContentSizeFitter*>(part); break;
    }
  }
}

Affine2 ToAffine(const Mat4& m) { return {Vec2(m[0]), Vec2(m[1]), Vec2(m[3])}; }

Rect Intersect(const Rect& a, const Rect& b) {
  Vec2 lo = glm::max(a.min(), b.min());
  Vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
  return Rect::MinMax(lo, hi);
}

}  // namespace eng::ui::detail
