#pragma once
// Base of everything that can be destroyed and referred to by Ref<T>.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class Object;

namespace detail {
/// Shared by an object and every Ref to it; `object` becomes null when the object is gone.
struct LifeToken {
  Object* object = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;

  /// Unique for the run; never reused.
  std::uint64_t InstanceId() const { return id_; }
  /// True once Destroy was called on this object (it still exists until the end of the frame).
  bool IsDestroyPending() const { return destroyPending_; }

  const std::shared_ptr<detail::LifeToken>& LifeToken() const { return token_; }

 protected:
  friend class World;
  bool destroyPending_ = false;

 private:
  std::uint64_t id_;
  std::shared_ptr<detail::LifeToken> token_;
};

}  // namespace eng
