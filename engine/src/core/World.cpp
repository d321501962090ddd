#include "eng/core/World.h"

#include <algorithm>

#include "eng/async/Scheduler.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Scene.h"
#include "eng/input/Input.h"
#include "eng/tween/Tween.h"

namespace eng {

namespace {
thread_local World* gCurrent = nullptr;
enum ListId { kUpdate = 0, kLateUpdate = 1, kFixedUpdate = 2 };
}  // namespace

World::World() : previous_(gCurrent) {
  gCurrent = this;
  scenes_ = std::make_unique<SceneManager>(*this);
  scheduler_ = std::make_unique<Scheduler>(*this);
  tweens_ = std::make_unique<TweenManager>(*this);
  input_ = std::make_unique<InputState>();
}

World::~World() {
  tearingDown_ = true;
  scheduler_->StopAll();
  scenes_->UnloadAll();
  scheduler_->StopAll();  // anything OnDisable/OnDestroy started
  tweens_->KillAll(false);
  // Modules go last, newest first: colliders and renderers unregistered from them above.
  while (!moduleOrder_.empty()) {
    WorldModule* m = moduleOrder_.back();
    moduleOrder_.pop_back();
    for (auto it = modules_.begin(); it != modules_.end(); ++it)
      if (it->second.get() == m) {
        modules_.erase(it);
        break;
      }
  }
  objects_.clear();
  gCurrent = previous_;
}

World& World::Current() {
  ENG_ASSERT(gCurrent, "no World exists");
  return *gCurrent;
}

World* World::TryCurrent() { return gCurrent; }

void World::AddModule(std::type_index type, std::unique_ptr<WorldModule> module) {
  WorldModule* raw = module.get();
  modules_.emplace(type, std::move(module));
  moduleOrder_.push_back(raw);
  std::stable_sort(moduleOrder_.begin(), moduleOrder_.end(),
                   [](WorldModule* a, WorldModule* b) { return a->Order() < b->Order(); });
}

GameObject* World::NewObject() {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject()));
  GameObject* go = objects_.back().get();
  go->worldIndex_ = objects_.size() - 1;
  return go;
}

void World::EraseObject(GameObject* go) {
  std::size_t i = go->worldIndex_;
  ENG_ASSERT(i < objects_.size() && objects_[i].get() == go, "object index out of sync");
  if (i != objects_.size() - 1) {
    std::swap(objects_[i], objects_.back());
    objects_[i]->worldIndex_ = i;
  }
  objects_.pop_back();  // runs the object's destructor
}

void World::Awaken(Behaviour* b) {
  if (b->awoken_) return;
  b->awoken_ = true;
  b->Awake();
}

void World::QueueStart(Behaviour* b) {
  if (b->startQueued_ || b->started_) return;
  b->startQueued_ = true;
  startQueue_.push_back(b);
}

void World::Unregister(Behaviour* b) {
  for (int l = 0; l < 3; ++l) {
    int i = b->listIndex_[l];
    if (i >= 0) {
      lists_[l][static_cast<size_t>(i)] = nullptr;
      b->listIndex_[l] = -1;
      ++tombstones_;
    }
  }
  if (b->startQueued_) {
    std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
    b->startQueued_ = false;
  }
}

void World::RunStarts() {
  // Index loop: a Start may create components that start in this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Behaviour* b = startQueue_[i];
    if (!b) continue;
    b->startQueued_ = false;
    if (b->started_ || !b->isActiveAndEnabled()) continue;  // re-queued when enabled again
    b->started_ = true;
    for (int l = 0; l < 3; ++l) {
      b->listIndex_[l] = static_cast<int>(lists_[l].size());
      lists_[l].push_back(b);
    }
    b->Start();
  }
  startQueue_.clear();
}

void World::RunList(int list) {
  auto& v = lists_[list];
  const unsigned skip = list == kUpdate       ? Behaviour::kNoUpdate
                        : list == kLateUpdate ? Behaviour::kNoLateUpdate
                                              : Behaviour::kNoFixedUpdate;
  const size_t n = v.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = v[i];
    // enabledCalled_ is "active and enabled" kept on the behaviour itself: one cache line each.
    if (!b || !b->enabledCalled_) continue;
    switch (list) {
      case kUpdate: b->Update(); break;
      case kLateUpdate: b->LateUpdate(); break;
      default: b->FixedUpdate(); break;
    }
    // The base hooks flag themselves: a behaviour that does not override one leaves its list.
    if ((b->flags_ & skip) && v[i] == b) {
      v[i] = nullptr;
      b->listIndex_[list] = -1;
      ++tombstones_;
    }
  }
}

void World::CompactLists() {
  if (tombstones_ < 64) return;
  for (int l = 0; l < 3; ++l) {
    auto& v = lists_[l];
    size_t w = 0;
    for (size_t r = 0; r < v.size(); ++r) {
      if (!v[r]) continue;
      v[w] = v[r];
      v[w]->listIndex_[l] = static_cast<int>(w);
      ++w;
    }
    v.resize(w);
  }
  tombstones_ = 0;
}

void World::ForEachModule(const std::function<void(WorldModule&)>& fn) {
  // A hook may create a module (its first collider, say): walk a copy. Modules live until
  // teardown, so the copied pointers stay valid; a new one joins from the next phase.
  const std::vector<WorldModule*> snapshot = moduleOrder_;
  for (WorldModule* m : snapshot) fn(*m);
}

void World::RunFixedSteps() {
  TimeState& t = time_;
  t.fixedAccumulator += t.deltaTime;
  // A small tolerance keeps 0.02 s frames from losing a step to float rounding.
  while (t.fixedAccumulator >= t.fixedDeltaTime - 1e-6f) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    RunList(kFixedUpdate);
    scheduler_->ResumeFixedStep();
    ForEachModule([&](WorldModule& m) { m.FixedStep(t.fixedDeltaTime); });
    t.inFixedStep = false;
  }
  if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;
}

void World::Frame(float dt) {
  TimeState& t = time_;
  if (dt < 0) dt = 0;
  t.frameCount++;
  t.unscaledDeltaTime = dt;
  t.unscaledTime += dt;
  t.realtime += dt;
  t.deltaTime = std::min(dt, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  // 0. Scenes asked for by an asynchronous load are built (the frame that asked was shown).
  scenes_->BuildPending();
  // 1. Platform events into input: touches with phases and per-frame deltas.
  input_->BeginFrame();
  if (pollInput) pollInput();
  input_->EndFrameInput();
  // 2. Fixed steps: FixedUpdate, fixed-step routines, physics and its messages.
  RunFixedSteps();
  // 3. Start of new components, then Update.
  RunStarts();
  RunList(kUpdate);
  // 4. Routines whose wait is over resume; tweens advance; then animation.
  scheduler_->ResumeDue();
  tweens_->Advance(t.deltaTime, dt);
  ForEachModule([](WorldModule& m) { m.AfterUpdate(); });
  // 5. LateUpdate.
  RunList(kLateUpdate);
  // 6. Render (3D, then UI); audio mixes on its own thread.
  ForEachModule([](WorldModule& m) { m.Render(); });
  // 7. Deferred destroys, scene activations and unloads.
  ForEachModule([](WorldModule& m) { m.EndFrame(); });
  FlushDestroys();
  scenes_->ProcessPending();
  FlushDestroys();
  CompactLists();
}

void World::QueueDestroy(GameObject* go, float delay) {
  if (go->destroyPending_) return;
  if (delay <= 0) go->destroyPending_ = true;
  pendingDestroys_.push_back({go->LifeToken(), go, nullptr, time_.time + std::max(delay, 0.0f)});
}

void World::QueueDestroy(Component* c) {
  if (c->destroyPending_) return;
  c->destroyPending_ = true;
  pendingDestroys_.push_back({c->LifeToken(), nullptr, c, 0.0f});
}

void World::FlushDestroys() {
  // OnDestroy may destroy more: keep going until nothing due is left.
  for (int guard = 0; guard < 64; ++guard) {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : pendingDestroys_) {
      if (p.atTime <= time_.time + 1e-6f) due.push_back(std::move(p));
      else later.push_back(std::move(p));
    }
    pendingDestroys_ = std::move(later);
    if (due.empty()) return;
    for (auto& p : due) {
      auto* token = static_cast<detail::LifeToken*>(p.token.get());
      if (!token->object) continue;  // already gone with a parent
      if (p.object) DestroyNow(p.object);
      else DestroyComponentNow(p.component);
    }
  }
  Log::Warning("World: destroy cascade did not settle after 64 rounds");
}

void World::Teardown(GameObject* go) {
  if (go->dying_) return;
  go->dying_ = true;
  go->destroyPending_ = true;
  std::vector<Ref<Behaviour>> behaviours;
  for (auto& c : go->components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
  for (auto& ref : behaviours)
    if (Behaviour* b = ref.Get(); b && b->enabledCalled_) {
      b->enabledCalled_ = false;
      b->StopAllRoutines();
      b->OnDisable();
    }
  for (auto& ref : behaviours)
    if (Behaviour* b = ref.Get()) {
      b->StopAllRoutines();
      Unregister(b);
      if (b->awoken_) b->OnDestroy();
    }
  std::vector<Ref<Transform>> children(go->transform_.children_.begin(), go->transform_.children_.end());
  for (auto& child : children)
    if (child) Teardown(&child->gameObject());
}

void World::DestroyNow(GameObject* go) {
  if (!go || go->dying_) return;
  Ref<GameObject> alive(go);
  Teardown(go);
  if (!alive) return;
  // Detach from the hierarchy, then free the subtree bottom-up.
  Transform& t = go->transform_;
  if (t.parent_) {
    auto& list = t.parent_->children_;
    list.erase(std::find(list.begin(), list.end(), &t));
    t.parent_ = nullptr;
  } else if (go->scene_) {
    go->scene_->RemoveRoot(go);
  }
  go->scene_ = nullptr;
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    order.push_back(g);
    for (Transform* c : g->transform_.children_) stack.push_back(&c->gameObject());
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject* g = *it;
    // Late additions (a hook that added a component during teardown) are unregistered too.
    for (auto& c : g->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) Unregister(b);
    g->transform_.children_.clear();
    EraseObject(g);
  }
}

void World::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject_;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    Ref<Behaviour> alive(b);
    if (b->enabledCalled_) {
      b->enabledCalled_ = false;
      b->StopAllRoutines();
      b->OnDisable();
    }
    if (!alive) return;
    b->StopAllRoutines();
    Unregister(b);
    if (b->awoken_) b->OnDestroy();
    if (!alive) return;
  }
  auto& comps = go->components_;
  auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
  if (it != comps.end()) comps.erase(it);
}

void World::ForEachLiveObject(const std::function<void(GameObject&)>& visit) {
  std::vector<GameObject*> stack;
  for (Scene* s : scenes_->LoadedScenes()) {
    if (!s->isActivated()) continue;
    for (auto it = s->roots_.rbegin(); it != s->roots_.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      if (g->destroyPending_) continue;
      visit(*g);
      auto& ch = g->transform_.children_;
      for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
  }
}

void World::SendApplicationPause(bool paused) {
  std::vector<Ref<Behaviour>> targets;
  ForEachLiveObject([&](GameObject& g) {
    if (!g.activeInHierarchy()) return;
    for (auto& c : g.components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enabled_) targets.emplace_back(b);
  });
  for (auto& r : targets)
    if (r) r->OnApplicationPause(paused);
}

}  // namespace eng
