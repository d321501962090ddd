/*
 * Finds and remembers the UI components of game objects for the layout, draw and raycast passes.
 * PartsOf answers from a per-thread cache and rescans when the component list has changed;
 * PrunePartsCache advances the clock by which unused entries age.
 */
#include "UiWalk.h"

#include <unordered_map>
#include <vector>

#include "eng/ui/Canvas.h"
#include "eng/ui/ContentSizeFitter.h"
#include "eng/ui/LayoutElement.h"
#include "eng/ui/LayoutGroup.h"

namespace eng::ui::detail {

void ScanParts(const GameObject& go, NodeParts& out) {
  for (const auto& c : go.components()) {
    auto* part = dynamic_cast<UiPart*>(c.get());
    if (!part) continue;
    // The static casts trust UiKind, so a part must report the kind of its real class. Where two
    // parts share a kind other than Graphic, the last one wins.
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

namespace {
struct CachedParts {
  std::uint64_t objectId = 0;
  std::vector<std::uint64_t> componentIds;
  NodeParts parts;
  std::uint64_t lastUse = 0;
};
// Per thread like the current World; entries of other worlds fail the id check and age out.
thread_local std::unordered_map<const GameObject*, CachedParts> gParts;
thread_local std::uint64_t gTick = 0;
constexpr std::uint64_t kMaxAge = 300;
}  // namespace

const NodeParts& PartsOf(const GameObject& go) {
  const auto& comps = go.components();
  // References into an unordered_map survive later inserts, so callers may keep theirs while a
  // recursion adds entries.
  CachedParts& c = gParts[&go];
  c.lastUse = gTick;
  // The address alone proves nothing, since a new object can reuse it; the ids and their order
  // must match too.
  bool valid = c.objectId == go.InstanceId() && c.componentIds.size() == comps.size();
  for (size_t i = 0; valid && i < comps.size(); ++i) valid = comps[i]->InstanceId() == c.componentIds[i];
  if (valid) return c.parts;
  c.objectId = go.InstanceId();
  c.componentIds.clear();
  for (const auto& comp : comps) c.componentIds.push_back(comp->InstanceId());
  c.parts = {};
  ScanParts(go, c.parts);
  return c.parts;
}

void PrunePartsCache() {
  if (++gTick % kMaxAge != 0) return;
  // The sweep runs on every 300th call: at tick 600 an entry last used at 299 goes, while one used
  // at 300 stays until a later sweep.
  std::erase_if(gParts, [](const auto& kv) { return kv.second.lastUse + kMaxAge < gTick; });
}

Affine2 ToAffine(const Mat4& m) { return {Vec2(m[0]), Vec2(m[1]), Vec2(m[3])}; }

Rect Intersect(const Rect& a, const Rect& b) {
  Vec2 lo = glm::max(a.min(), b.min());
  // Clamping to lo keeps the size from going negative: spans 0 to 10 and 20 to 30 give lo = hi =
  // 20, an empty rectangle that BuildDrawList skips.
  Vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
  return Rect::MinMax(lo, hi);
}

}  // namespace eng::ui::detail
