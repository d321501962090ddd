#pragma once
// Ref<T>: the one way an object holds another. Reads null once the target has been destroyed.
#include <cstddef>
#include <memory>

#include "eng/core/Object.h"

namespace eng {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.Get());
  }

  /// The target, or null if there is none or it has been destroyed.
  T* Get() const { return token_ && token_->object ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  /// Explicit, so that a handle never turns into a raw pointer unnoticed: a pointer kept past
  /// the target's destruction no longer reads null. Prefer Get() where it must be one.
  explicit operator T*() const { return Get(); }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    token_ = target ? static_cast<const Object*>(target)->LifeToken() : nullptr;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<detail::LifeToken> token_;
};

/// True when `object` is alive (not null, not destroyed).
template <class T>
bool IsAlive(const Ref<T>& r) {
  return static_cast<bool>(r);
}

}  // namespace eng
