#pragma once
// The traversals the UI passes share: finding an object's UI parts with one cast per component,
// and walking a canvas tree in draw order with the inherited alpha, interactivity and clipping.
#include <algorithm>

#include "eng/core/GameObject.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/Graphic.h"
#include "eng/ui/RectMask.h"
#include "eng/ui/RectTransform.h"

namespace eng::ui {
class Canvas;
class LayoutGroup;
class LayoutElement;
class ContentSizeFitter;
}  // namespace eng::ui

namespace eng::ui::detail {

struct NodeParts {
  static constexpr int kMaxGraphics = 4;
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  RectMask* mask = nullptr;
  LayoutGroup* layout = nullptr;
  LayoutElement* element = nullptr;
  ContentSizeFitter* fitter = nullptr;
  Graphic* graphics[kMaxGraphics] = {};
  int graphicCount = 0;
};

void ScanParts(const GameObject& go, NodeParts& out);
/// The object's UI parts, cached and checked against its components' instance ids (never
/// reused), so a frame's passes cast each component once instead of at every look-up. The
/// reference is valid until the next PrunePartsCache.
const NodeParts& PartsOf(const GameObject& go);
/// Drops cache entries unused for a while; the UI module calls it once per layout pass.
void PrunePartsCache();

struct WalkState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocks = true;
  bool clipped = false;
  Rect clip;
};

Affine2 ToAffine(const Mat4& m);
Rect Intersect(const Rect& a, const Rect& b);

/// Calls visit(graphic, parts, state, toScreen) for every enabled graphic below `node` (included),
/// in draw order. Inactive objects and objects without a RectTransform end the descent.
template <class Visit>
void WalkTree(GameObject& node, WalkState state, Visit& visit) {
  if (!node.activeInHierarchy()) return;
  const NodeParts& parts = PartsOf(node);
  if (!parts.rect) return;
  if (parts.group && parts.group->enabled()) {
    if (parts.group->ignoreParentGroups) {
      state.alpha = 1.0f;
      state.interactable = state.blocks = true;
    }
    state.alpha *= parts.group->alpha;
    state.interactable = state.interactable && parts.group->interactable;
    state.blocks = state.blocks && parts.group->blocksRaycasts;
  }
  if (parts.graphicCount > 0) {
    Affine2 toScreen = ToAffine(node.transform().localToWorldMatrix());
    for (int i = 0; i < parts.graphicCount; ++i)
      if (parts.graphics[i]->enabled()) visit(*parts.graphics[i], parts, state, toScreen);
  }
  if (parts.mask && static_cast<Behaviour*>(parts.mask)->enabled()) {
    Rect box = parts.rect->ScreenRect();
    state.clip = state.clipped ? Intersect(state.clip, box) : box;
    state.clipped = true;
  }
  Transform& t = node.transform();
  for (int i = 0; i < t.childCount(); ++i) WalkTree(t.GetChild(i)->gameObject(), state, visit);
}

}  // namespace eng::ui::detail
