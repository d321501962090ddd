/*
 * Keeps one queue of ready-made objects per tag. Awake fills the queues with inactive copies, and
 * each spawn takes the front object and puts it straight back at the end. Nothing is ever returned
 * by the caller, so a long-held object can be moved and reused.
 */
#include "base/ObjectPooler.h"

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"

void ObjectPooler::Awake() {
  Instance = this;
  filled_.clear();
  for (const Pool& p : pools) {
    Filled f{p.tag, {}};
    for (int i = 0; i < p.size; ++i) {
      eng::GameObject* go = eng::Instantiate(p.prefab, &transform());
      if (!go) {
        eng::Log::Error("ObjectPooler: pool \"", p.tag, "\" has no prefab to fill it");
        // The pool is still added, with an empty queue, so its tag is known but spawning from it
        // returns null.
        break;
      }
      go->SetActive(false);
      f.queue.emplace_back(go);
    }
    filled_.push_back(std::move(f));
  }
}

ObjectPooler::Filled* ObjectPooler::Find(const std::string& tag) {
  for (Filled& f : filled_)
    if (f.tag == tag) return &f;
  return nullptr;
}

const ObjectPooler::Filled* ObjectPooler::Find(const std::string& tag) const {
  for (const Filled& f : filled_)
    if (f.tag == tag) return &f;
  return nullptr;
}

int ObjectPooler::PoolSize(const std::string& tag) const {
  const Filled* f = Find(tag);
  return f ? int(f->queue.size()) : 0;
}

eng::GameObject* ObjectPooler::SpawnFromPool(const std::string& tag, eng::Vec3 position, eng::Quat rotation) {
  Filled* f = Find(tag);
  if (!f) {
    eng::Log::Warning("Pool with tag ", tag, " doesn't exist.");
    return nullptr;
  }
  // Drop objects someone destroyed; the pool shrinks rather than hand out a dead one.
  while (!f->queue.empty() && !f->queue.front()) f->queue.pop_front();
  if (f->queue.empty()) return nullptr;
  eng::Ref<eng::GameObject> go = f->queue.front();
  f->queue.pop_front();
  // With A and B queued, requests yield A, B, then A again, even if A is still active.
  f->queue.push_back(go);
  go->SetActive(true);
  go->transform().SetPositionAndRotation(position, rotation);
  return go.Get();
}
