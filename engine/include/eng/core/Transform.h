#pragma once
// Position, rotation and scale in a parent-child hierarchy. World values are cached and
// recomputed lazily after a change anywhere above.
#include <memory>
#include <string_view>
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Math.h"

namespace eng {

class Transform final : public Component {
 public:
  Transform();
  ~Transform() override;

  // Local values, relative to the parent: position in the parent's space (metres before the
  // parent's scale), scale as factors.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  /// Degrees, each in [0, 360) when read.
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(Vec3 degrees);

  // World values: position in metres; lossyScale is the product of the local scales up the chain
  // (rotation ignored).
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  /// Degrees, each in [0, 360) when read.
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 degrees);
  void SetPositionAndRotation(Vec3 p, Quat q);

  /// Unit directions of the local +z, +x and +y axes in world space.
  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  /// Points go through position, rotation and scale; directions through rotation only, so their
  /// length is kept.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const;
  Vec3 InverseTransformDirection(Vec3 world) const;

  /// Moves by `delta` metres, along the object's own axes unless `worldSpace` (scale ignored).
  void Translate(Vec3 delta, bool worldSpace = false);
  /// Turns by Euler angles in degrees, about the object's own axes unless `worldSpace`.
  void Rotate(Vec3 eulerDegrees, bool worldSpace = false);
  /// Turns forward toward `target`'s world position.
  void LookAt(Vec3 target, Vec3 worldUp = kVec3Up);
  void LookAt(const Transform& target, Vec3 worldUp = kVec3Up) { LookAt(target.position(), worldUp); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Moves this object under `parent` (null: a root of its scene). With `keepWorld` the world
  /// position, rotation and scale stay as they were; otherwise the local ones do.
  void SetParent(Transform* parent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  /// Direct child by name; a path "a/b" descends. Null when absent.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;
  Transform* root();
  /// A copy of the list of direct children.
  std::vector<Transform*> Children() const;

  /// Bumped whenever this transform's world matrix may have changed (renderers cache on it).
  std::uint64_t worldVersion() const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class World;
  void MarkDirty();
  void UpdateWorld() const;

  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable bool dirty_ = true;
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable std::uint64_t version_ = 1;
};

}  // namespace eng
