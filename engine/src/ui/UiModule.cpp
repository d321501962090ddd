/*
 * Turns the registered canvases into one frame of UI. Render lays out every root canvas top down,
 * then walks the same trees to fill a single draw list, which goes to the renderer if the world
 * has one. Layout has to come first, because the draw walk reads the rectangles it settles.
 * RaycastAll uses the same walk, so hits follow the drawing order and the masks.
 */
#include "eng/ui/UiModule.h"

#include <algorithm>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/render/RenderModule.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/ContentSizeFitter.h"
#include "eng/ui/LayoutGroup.h"
#include "DrawBuilder.h"
#include "UiWalk.h"

namespace eng::ui {

namespace {

// Top down: a box's size must be known before its children are placed in it.
void LayoutNode(GameObject& go, bool root, Vec2 parentSize, Vec2 parentPivot) {
  if (!go.activeInHierarchy()) return;
  const detail::NodeParts& parts = detail::PartsOf(go);
  RectTransform* rt = parts.rect;
  if (!rt) return;
  Vec2 size = rt->sizeDelta();
  if (!root) {
    // The fitter runs before the size is worked out below, so that a size it sets is the one the
    // children get.
    if (parts.fitter && parts.fitter->enabled()) parts.fitter->Apply();
    rt->SyncWithParent(parentSize, parentPivot);
    // Anchors add a share of the parent: with a parent 400 wide, anchors 0 to 1 and a sizeDelta of
    // -20, the width is 400 * 1 - 20 = 380.
    size = rt->sizeDelta() + parentSize * (rt->anchorMax() - rt->anchorMin());
  }
  // Arranging comes before the descent, so the children are visited with the placement their
  // layout group gave them.
  if (parts.layout && parts.layout->enabled()) parts.layout->Arrange();
  Transform& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i) LayoutNode(t.GetChild(i)->gameObject(), false, size, rt->pivot());
}

}  // namespace

UiModule& UiModule::Get() { return World::Current().Module<UiModule>(); }

UiModule::UiModule() : atlas_(std::make_shared<SpriteAtlas>("ui-atlas")) {}
UiModule::~UiModule() = default;

void UiModule::Register(Canvas* canvas) {
  for (auto& c : canvases_)
    if (c.Get() == canvas) return;
  canvases_.emplace_back(canvas);
}

void UiModule::Unregister(Canvas* canvas) {
  // Entries whose canvas has died are swept out along with the one asked for.
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

std::vector<Canvas*> UiModule::SortedCanvases() const {
  std::vector<Canvas*> out;
  for (const auto& ref : canvases_) {
    Canvas* c = ref.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    Transform* parent = c->transform().parent();
    if (parent && parent->gameObject().GetComponentInParent<Canvas>(true)) continue;  // nested: drawn by its root
    out.push_back(c);
  }
  // The sort is stable, so canvases with equal sortingOrder stay in registration order from frame
  // to frame.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void UiModule::Layout() {
  // Pruning can end the life of references from PartsOf, so it happens before the recursion takes
  // hold of them.
  detail::PrunePartsCache();
  for (Canvas* c : SortedCanvases()) {
    c->Refresh();
    LayoutNode(c->gameObject(), true, {0, 0}, {0.5f, 0.5f});
  }
}

const DrawList2D& UiModule::BuildDrawList() {
  drawList_.Clear();
  detail::DrawBuilder out(drawList_);
  auto visit = [&out](Graphic& g, const detail::NodeParts& parts, const detail::WalkState& st, const detail::Affine2& m) {
    // Group alpha multiplies the graphic's own: a tint alpha of 0.8 under a group at 0.5 draws at
    // 0.4.
    Vec4 mul = g.tint() * Vec4(1, 1, 1, st.alpha);
    if (mul.w <= 0 || g.alpha() <= 0) return;
    if (st.clipped) {
      if (st.clip.width <= 0 || st.clip.height <= 0) return;
      Rect box = parts.rect->ScreenRect();
      // The comparisons are strict, so a box that merely touches the clip edge is still drawn:
      // with a clip from 100 to 300, a box starting at 300 passes and one at 301 is skipped.
      if (box.x > st.clip.x + st.clip.width || box.y > st.clip.y + st.clip.height || box.x + box.width < st.clip.x ||
          box.y + box.height < st.clip.y)
        return;  // scrolled out of its mask
    }
    out.SetClip(st.clipped, st.clip);
    g.Populate(out, m, mul);
  };
  for (Canvas* c : SortedCanvases()) detail::WalkTree(c->gameObject(), detail::WalkState{}, visit);
  return drawList_;
}

void UiModule::Render() {
  Layout();
  BuildDrawList();
  // Find, not create: a world without a renderer (a UI test) keeps the list to itself.
  if (auto* render = World::Current().FindModule<RenderModule>()) render->SubmitUi(drawList_);
}

std::vector<RaycastHit> UiModule::RaycastAll(Vec2 screen) const {
  std::vector<RaycastHit> hits;
  auto visit = [&](Graphic& g, const detail::NodeParts& parts, const detail::WalkState& st, const detail::Affine2&) {
    if (!g.raycastTarget || !st.blocks) return;
    if (st.clipped && !st.clip.Contains(screen)) return;
    if (!parts.rect->ContainsScreenPoint(screen)) return;
    hits.push_back({&g.gameObject(), &g});
  };
  for (Canvas* c : SortedCanvases()) detail::WalkTree(c->gameObject(), detail::WalkState{}, visit);
  // The walk goes in draw order, where later graphics cover earlier ones; reversing puts the
  // topmost hit first.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

FontRef UiModule::DefaultFont(bool bold) {
  FontRef& f = bold ? bold_ : regular_;
  if (!f) f = Font::Load(bold ? boldPath_ : fontPath_);
  return f;
}

void UiModule::SetFontPaths(std::string regular, std::string bold) {
  fontPath_ = std::move(regular);
  boldPath_ = std::move(bold);
  regular_.reset();
  bold_.reset();
  ++fontGeneration_;
}

void UiModule::SetSpriteAtlas(std::shared_ptr<SpriteAtlas> atlas) {
  // A null atlas is replaced by a new one, so atlas_ always points to something.
  atlas_ = atlas ? std::move(atlas) : std::make_shared<SpriteAtlas>("ui-atlas");
}

void UiModule::WarnOnce(const std::string& key, const std::string& message) {
  // The insert succeeds only for a new key; a later message under the same key is dropped even if
  // its text differs.
  if (warned_.insert(key).second) Log::Warning(message);
}

}  // namespace eng::ui
