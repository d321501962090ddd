#pragma once
// Physics messages, 3D and 2D alike: who hears about a pair, and how the messages of a pass go
// out once the pass is over.
#include <utility>
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/GameObject.h"
#include "eng/core/Ref.h"

namespace eng::detail {

/// Queues `m` for `own`, the collider's object, and again for `body`, the object of the body it
/// belongs to, when that is another object. `Message` has a Ref<GameObject> `receiver`.
template <class Message>
void AddReceivers(std::vector<Message>& out, GameObject* own, GameObject* body, Message m) {
  m.receiver = Ref<GameObject>(own);
  out.push_back(m);
  if (body && body != own) {
    m.receiver = Ref<GameObject>(body);
    out.push_back(std::move(m));
  }
}

/// Calls `send(behaviour, message)` for each behaviour on each message's receiver and returns
/// how many calls were made. `Message` has Refs `receiver`, `self` and `other`.
/// Handlers may destroy, disable or move anything. The messages describe the pass that just ran:
/// a handler's changes to colliders count from the next pass, so which pair comes first decides
/// nothing, except that a receiver an earlier handler switched off (inactive object, disabled
/// behaviour) hears no more. Everything goes through Refs, so a collider or receiver destroyed
/// outright is skipped.
template <class Message, class Send>
int Deliver(const std::vector<Message>& messages, Send&& send) {
  int sent = 0;
  std::vector<Ref<Behaviour>> targets;
  for (const Message& m : messages) {
    GameObject* go = m.receiver.Get();
    if (!go || !go->activeInHierarchy() || !m.self || !m.other) continue;
    targets.clear();
    for (const auto& c : go->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
    for (auto& ref : targets) {
      Behaviour* b = ref.Get();
      if (!b || !b->isActiveAndEnabled()) continue;
      if (!m.self || !m.other || !go->activeInHierarchy()) break;
      ++sent;
      send(*b, m);
    }
  }
  return sent;
}

}  // namespace eng::detail
