#pragma once
// The layout box of a UI object. It sits beside the object's Transform: the Transform's local
// position is the pivot's place in the parent box (canvas units, parent pivot at the origin), so
// transform tweens, reparenting and world positions (screen pixels) all keep working on UI objects.
// The anchored position is the pivot's offset from the anchor reference point.
#include <string>

#include "eng/core/Component.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"
#include "eng/ui/UiTypes.h"

namespace eng {
class Transform;
}

namespace eng::ui {

class Canvas;

class RectTransform final : public Component, public detail::UiPart {
 public:
  detail::UiPartKind UiKind() const override { return detail::UiPartKind::Rect; }

  // Anchors and pivot are fractions of the parent box (0..1, origin bottom left).
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  /// Size minus the anchors' span, in canvas units.
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 a);
  void SetAnchorMax(Vec2 a);
  /// Both anchors at once (a point when equal, a stretch when not).
  void SetAnchors(Vec2 min, Vec2 max);
  /// Moves the pivot; the anchored position stays, so the box moves.
  void SetPivot(Vec2 p);
  void SetSizeDelta(Vec2 s);

  /// Canvas units from the anchor reference point to the pivot.
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  /// Lower-left and upper-right corners relative to the anchors (canvas units).
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  /// Sets the size along `axis` keeping the anchors: sizeDelta absorbs the difference.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// The box in its own space (pivot at the origin), canvas units, computed from the parents now.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }

  /// The four corners in screen pixels: bottom left, top left, top right, bottom right.
  void GetWorldCorners(Vec3 corners[4]) const;
  /// The screen-pixel bounding box of the corners.
  Rect ScreenRect() const;
  /// The bounding box in canvas units, origin at the canvas's lower-left corner (the reference
  /// layout's coordinates). Equals ScreenRect outside a canvas.
  Rect CanvasRect() const;
  /// `screen` (pixels) in this box's own space (canvas units, pivot at the origin).
  Vec2 ScreenToLocalPoint(Vec2 screen) const;
  /// Whether `screen` pixels fall inside the box (edges included).
  bool ContainsScreenPoint(Vec2 screen) const;

  /// The parent's RectTransform, or null for a root.
  RectTransform* parentRect() const;
  /// The Canvas at the root of this UI tree; null when there is none.
  Canvas* canvas() const;

  /// Brings the Transform in line with the anchors and the parents' boxes now (the UI module
  /// does this every frame; game code needs it only to read world positions mid-frame).
  void ForceUpdate();

  // Used by the layout pass: sync against a parent box of `parentSize` with pivot `parentPivot`.
  void SyncWithParent(Vec2 parentSize, Vec2 parentPivot);
  void SyncAsRoot();

 private:
  Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot) const;
  Vec2 ParentSize() const;
  Vec2 ParentPivot() const;
  void Sync();
  void Write(Vec2 local);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100.0f, 100.0f};
  Vec2 anchored_{0, 0};
  // What the last sync wrote into the Transform and against which reference point: a Transform
  // changed since then (a tween, a reparent) moved the anchored position with it.
  Vec2 lastRef_{0, 0};
  Vec2 lastWritten_{0, 0};
  const Transform* syncedParent_ = nullptr;
  mutable const Transform* parentKey_ = nullptr;
  mutable Ref<RectTransform> parentCache_;
  bool synced_ = false;
};

/// Creates an active UI object with a RectTransform under `parent` (null: a scene root).
/// Owned by the world; valid until destroyed.
RectTransform* CreateUiObject(std::string name, RectTransform* parent);
/// Same, under any Transform.
RectTransform* CreateUiObject(std::string name, Transform* parent);
/// The object's RectTransform, added when missing.
RectTransform& RequireRect(GameObject& go);

}  // namespace eng::ui
