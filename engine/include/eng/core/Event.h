#pragma once
// A multicast event: listeners added and removed by id, invoked in the order they were added.
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  /// Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
  }
  void RemoveListener(int id) {
    for (auto& [lid, l] : listeners_)
      if (lid == id) l = nullptr;  // cleared, not erased: removal may happen during Invoke
  }
  void RemoveAllListeners() {
    for (auto& entry : listeners_) entry.second = nullptr;
  }
  /// Calls every listener present when the call starts; ones added during it wait for the next call.
  void Invoke(Args... args) {
    size_t n = listeners_.size();
    ++depth_;
    for (size_t i = 0; i < n && i < listeners_.size(); ++i)
      if (listeners_[i].second) {
        auto copy = listeners_[i].second;
        copy(args...);
      }
    if (--depth_ == 0) std::erase_if(listeners_, [](const auto& e) { return !e.second; });
  }
  size_t ListenerCount() const {
    size_t n = 0;
    for (const auto& e : listeners_) n += static_cast<bool>(e.second);
    return n;
  }

 private:
  int nextId_ = 1;
  int depth_ = 0;
  std::vector<std::pair<int, Listener>> listeners_;
};

}  // namespace eng
