/*
 * Derives a rect's size and place from anchors, pivot and size delta, and keeps them in step with
 * the object's Transform. Sizes are computed on request by walking up the parents, while positions
 * are stored in anchored_ and written to the Transform by the Sync family. lastWritten_ and
 * lastRef_ record the last write, which lets Sync tell a direct move of the Transform from a
 * change in the parent. Setters sync before they change a value, so that such a move is read
 * against the old layout.
 */
#include "eng/ui/RectTransform.h"

#include <cmath>
#include <limits>
#include <vector>

#include "eng/core/GameObject.h"
#include "eng/ui/Canvas.h"
#include "UiWalk.h"

namespace eng::ui {

RectTransform* RectTransform::parentRect() const {
  const Transform* p = transform().parent();
  if (!p) return nullptr;
  // Sizes are resolved through the parents many times a pass; remember who the parent is.
  if (p == parentKey_)
    if (RectTransform* r = parentCache_.Get()) return r;
  RectTransform* r = detail::PartsOf(p->gameObject()).rect;
  parentKey_ = p;
  parentCache_ = r;
  return r;
}

// The canvas is looked up on the topmost rect; the walk ends at the first parent that has no
// RectTransform.
Canvas* RectTransform::canvas() const {
  const RectTransform* r = this;
  while (RectTransform* p = r->parentRect()) r = p;
  return detail::PartsOf(r->gameObject()).canvas;
}

Vec2 RectTransform::ParentSize() const {
  RectTransform* p = parentRect();
  return p ? p->rect().size() : Vec2(0, 0);
}

Vec2 RectTransform::ParentPivot() const {
  RectTransform* p = parentRect();
  return p ? p->pivot_ : Vec2(0.5f, 0.5f);
}

// Finds the point, in the parent's local space, where an anchored position of zero puts the pivot.
// For a 200 by 100 parent with a centred pivot and both anchors at (0, 1), that is (-100, 50).
Vec2 RectTransform::AnchorReference(Vec2 parentSize, Vec2 parentPivot) const {
  Vec2 parentMin = -parentPivot * parentSize;
  Vec2 lo = parentMin + anchorMin_ * parentSize;
  Vec2 hi = parentMin + anchorMax_ * parentSize;
  return lo + (hi - lo) * pivot_;
}

Rect RectTransform::rect() const {
  Vec2 s = sizeDelta_;
  // Anchors set apart stretch the rect with its parent: a parent 200 wide, anchors 0 to 1 and a
  // delta of -20 give 180.
  if (RectTransform* p = parentRect()) s += p->rect().size() * (anchorMax_ - anchorMin_);
  Vec2 lo = -pivot_ * s;
  return {lo.x, lo.y, s.x, s.y};
}

// Keeps the local z and skips a write that would change nothing. lastWritten_ must be updated
// here, or the next Sync would take this write for an outside move.
void RectTransform::Write(Vec2 local) {
  Transform& t = transform();
  Vec3 lp = t.localPosition();
  if (lp.x != local.x || lp.y != local.y) t.SetLocalPosition({local.x, local.y, lp.z});
  lastWritten_ = local;
}

void RectTransform::SyncWithParent(Vec2 parentSize, Vec2 parentPivot) {
  Vec2 ref = AnchorReference(parentSize, parentPivot);
  Vec2 cur(transform().localPosition());
  const Transform* parent = transform().parent();
  if (!synced_ || parent != syncedParent_) {
    anchored_ = cur - ref;  // new, or reparented keeping its place: the Transform is the truth
    synced_ = true;
    syncedParent_ = parent;
  } else if (cur != lastWritten_) {
    // Measured from the old reference, since that was in force when the Transform was moved; the
    // new one may already include a parent resize.
    anchored_ = cur - lastRef_;  // the Transform was moved directly: follow it
  }
  lastRef_ = ref;
  Write(anchored_ + ref);
}

// With no parent rect the reference is zero, so the anchored position equals the local position.
void RectTransform::SyncAsRoot() {
  Vec2 cur(transform().localPosition());
  const Transform* parent = transform().parent();
  if (!synced_ || parent != syncedParent_ || cur != lastWritten_) anchored_ = cur;
  synced_ = true;
  syncedParent_ = parent;
  lastRef_ = {0, 0};
  Write(anchored_);
}

void RectTransform::Sync() {
  if (RectTransform* p = parentRect()) SyncWithParent(p->rect().size(), p->pivot_);
  else SyncAsRoot();
}

void RectTransform::ForceUpdate() {
  std::vector<RectTransform*> chain;
  for (RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
  // Runs from the root down, refreshing the root's canvas before any rect is synced, because sizes
  // below derive from the root's.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    RectTransform* r = *it;
    if (it == chain.rbegin()) {
      if (Canvas* c = r->GetComponent<Canvas>()) c->Refresh();
    }
    r->Sync();
  }
}

// Answers as Sync would, but writes nothing, so reading a position has no side effects.
Vec2 RectTransform::anchoredPosition() const {
  Vec2 cur(transform().localPosition());
  if (!synced_ || transform().parent() != syncedParent_) {
    RectTransform* p = parentRect();
    return p ? cur - AnchorReference(p->rect().size(), p->pivot_) : cur;
  }
  return cur != lastWritten_ ? cur - lastRef_ : anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  // Brings lastRef_ up to date for the write below.
  Sync();
  anchored_ = p;
  Write(p + lastRef_);
}

void RectTransform::SetAnchorMin(Vec2 a) { SetAnchors(a, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 a) { SetAnchors(anchorMin_, a); }
void RectTransform::SetAnchors(Vec2 lo, Vec2 hi) {
  Sync();
  anchorMin_ = lo;
  anchorMax_ = hi;
  // anchored_ stays the same while the reference moves, so the object itself shifts.
  Sync();
}
void RectTransform::SetPivot(Vec2 p) {
  Sync();
  pivot_ = p;
  Sync();
}
// The size plays no part in this rect's own reference point, so no second Sync is needed.
void RectTransform::SetSizeDelta(Vec2 s) {
  Sync();
  sizeDelta_ = s;
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vec2(1, 1) - pivot_); }

// Moves the lower left corner and holds the upper right. With offsets -50 and 50, pivot 0.5 and v
// = -30, the size becomes 80 and the position 10.
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 hi = offsetMax();
  sizeDelta_ = hi - v;
  SetAnchoredPosition(v + sizeDelta_ * pivot_);
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 lo = offsetMin();
  sizeDelta_ = v - lo;
  SetAnchoredPosition(lo + sizeDelta_ * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  Vec2 s = sizeDelta_;
  // Takes off what the anchors already supply: for 150 under a parent 200 wide with anchors 0 to
  // 1, the delta is -50.
  s[i] = size - ParentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(s);
}

// The order is lower left, upper left, upper right, lower right, as named in the rect's own space.
void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  Rect r = rect();
  const Mat4& m = transform().localToWorldMatrix();
  const Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) corners[i] = Vec3(m * Vec4(local[i], 0, 1));
}

Rect RectTransform::ScreenRect() const {
  Vec3 c[4];
  GetWorldCorners(c);
  Vec2 lo(c[0]), hi(c[0]);
  // Taking extremes over all four corners gives an upright box even when the rect is rotated.
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, Vec2(c[i]));
    hi = glm::max(hi, Vec2(c[i]));
  }
  return Rect::MinMax(lo, hi);
}

// The result is measured from the root's lower left corner in root units; for the root itself it
// is the plain screen rect.
Rect RectTransform::CanvasRect() const {
  const RectTransform* root = this;
  while (RectTransform* p = root->parentRect()) root = p;
  Rect s = ScreenRect();
  if (root == this) return s;
  const Rect r = root->rect();
  Vec2 lo = root->ScreenToLocalPoint(s.min()) - r.min();
  Vec2 hi = root->ScreenToLocalPoint(s.max()) - r.min();
  return Rect::MinMax(glm::min(lo, hi), glm::max(lo, hi));
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screen) const {
  detail::Affine2 a = detail::ToAffine(transform().localToWorldMatrix());
  float det = a.ax.x * a.ay.y - a.ay.x * a.ax.y;
  // A box scaled to nothing contains no point.
  if (std::fabs(det) < 1e-12f) return Vec2(std::numeric_limits<float>::infinity());
  Vec2 d = screen - a.t;
  return {(d.x * a.ay.y - d.y * a.ay.x) / det, (a.ax.x * d.y - a.ax.y * d.x) / det};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Rect r = rect();
  Vec2 p = ScreenToLocalPoint(screen);
  return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height;
}

RectTransform* CreateUiObject(std::string name, RectTransform* parent) {
  return CreateUiObject(std::move(name), parent ? &parent->transform() : nullptr);
}

RectTransform* CreateUiObject(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

RectTransform& RequireRect(GameObject& go) {
  if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
  return *go.AddComponent<RectTransform>();
}

}  // namespace eng::ui
