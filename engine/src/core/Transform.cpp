/*
 * Keeps a tree of positions, rotations and scales, with the local values as the stored truth and
 * the world matrix and rotation as lazily rebuilt caches. Setters change a local value and mark
 * the subtree dirty; the next read that needs a cache rebuilds it, ancestors first. World-space
 * setters convert through the parent and end in the local ones. Reparenting also keeps the scene's
 * root list, the object's scene and its active state in step.
 */
#include "eng/core/Transform.h"

#include <algorithm>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Scene.h"

namespace eng {

namespace {
// Shared by all transforms, so no two rebuilds get the same number.
std::uint64_t gVersion = 1;
}

Transform::Transform() = default;
Transform::~Transform() = default;

void Transform::MarkDirty() {
  // Invariant: a dirty transform has only dirty descendants, so we can stop early.
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  if (parent_) {
    // Reading the parent's matrix cleans the parent first, so this transform is not left clean
    // under a dirty one. MarkDirty's early return depends on that.
    world_ = parent_->localToWorldMatrix() * local;
    worldRotation_ = parent_->rotation() * localRotation_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
  version_ = ++gVersion;
}

// Rebuilds before answering, so a caller can keep the number and compare it later to detect a
// move, including one made by an ancestor. Several changes between two reads show up as one new
// number.
std::uint64_t Transform::worldVersion() const {
  UpdateWorld();
  return version_;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(Quat q) {
  // Normalising on each store stops rounding from repeated Rotate calls from building up.
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}
Vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(Vec3 d) { SetLocalRotation(QuatFromEuler(d)); }

const Mat4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// Roots are common (road pieces, tween targets): their world values are the local ones.
Vec3 Transform::position() const { return parent_ ? Vec3(localToWorldMatrix()[3]) : localPosition_; }
Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  UpdateWorld();
  return worldRotation_;
}
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  // Multiplies axis by axis and ignores rotation, so under a rotated parent with uneven scale the
  // result only approximates what the world matrix does.
  for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::SetPosition(Vec3 p) {
  if (parent_) SetLocalPosition(parent_->InverseTransformPoint(p));
  else SetLocalPosition(p);
}
void Transform::SetRotation(Quat q) {
  // World rotation is parent * local, so the parent's inverse goes on the left to solve for local.
  if (parent_) SetLocalRotation(glm::inverse(parent_->rotation()) * q);
  else SetLocalRotation(q);
}
Vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(Vec3 d) { SetRotation(QuatFromEuler(d)); }
void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::forward() const { return rotation() * kVec3Forward; }
Vec3 Transform::right() const { return rotation() * kVec3Right; }
Vec3 Transform::up() const { return rotation() * kVec3Up; }

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.0f)); }
Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f)); }
Vec3 Transform::TransformDirection(Vec3 local) const { return rotation() * local; }
Vec3 Transform::InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

void Transform::Translate(Vec3 delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vec3 e, bool worldSpace) {
  Quat q = QuatFromEuler(e);
  // Multiplying on the left turns about the world axes; on the right, as below, about the
  // transform's own axes.
  if (worldSpace) SetRotation(q * rotation());
  else SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
  Vec3 dir = target - position();
  // A target within about 1e-6 units gives no usable direction, so the current rotation stays.
  if (SqrMagnitude(dir) < 1e-12f) return;
  SetRotation(LookRotation(dir, worldUp));
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform::GetChild: index ", index, " out of range on '", gameObject().name, "'");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject().name == head) {
      if (slash == std::string_view::npos) return c;
      // For "arm/hand", head is "arm" and the search goes on in that child with "hand". If this
      // "arm" has no "hand", the loop tries the next sibling of the same name.
      if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    const auto& list = parent_->children_;
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
  }
  if (Scene* s = gameObject().scene()) {
    const auto& roots = s->GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    return static_cast<int>(it - roots.begin());
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the erase, so size() no longer counts this transform: among four siblings the
    // highest index is 3, which inserts at the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
  } else if (Scene* s = gameObject().scene()) {
    s->RemoveRoot(&gameObject());
    s->AddRoot(&gameObject(), index);
  }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as its own child here, which lets SetParent refuse both itself and its
// descendants with one check.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

std::vector<Transform*> Transform::Children() const { return children_; }

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Error("SetParent: '", gameObject().name, "' cannot become a child of its own descendant");
    return;
  }
  // The world pose has to be captured before parent_ changes, because all three reads go through
  // the parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();

  GameObject& go = gameObject();
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
  } else if (go.scene_) {
    go.scene_->RemoveRoot(&go);
  }
  parent_ = newParent;
  Scene* scene = nullptr;
  if (newParent) {
    newParent->children_.push_back(this);
    scene = newParent->gameObject().scene_;
  } else {
    // A detached object stays in the scene it was in and becomes one of its roots.
    scene = go.scene_;
    if (scene) scene->AddRoot(&go);
  }
  if (scene != go.scene_) go.SetSceneRecursive(scene);

  dirty_ = false;  // force MarkDirty to walk the subtree
  MarkDirty();
  if (keepWorld) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(wp);
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
      Vec3 ps = parent_->lossyScale();
      // Undoes lossyScale per axis: world scale 6 under a parent scale of 3 gives local 2. A
      // parent axis of zero yields 0 instead of a division by zero.
      localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
    dirty_ = false;
    MarkDirty();
  }
  // Comes last, so whatever it triggers sees the final parent and pose. A child follows its new
  // parent's active state; a root follows whether its scene is activated.
  go.RefreshActive(parent_ ? parent_->gameObject().activeInHierarchy() : (go.scene_ && go.scene_->isActivated()));
}

}  // namespace eng
