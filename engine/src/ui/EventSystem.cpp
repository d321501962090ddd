/*
 * Turns the frame's touches into pointer events on UI objects. Process keeps one PointerState per
 * finger id and passes it through Press, Move and Release; from the topmost object hit, the
 * parents are searched upwards for a handler. The object chosen at Press stays the one to be
 * released, wherever the finger goes, unless a drag on another object takes over.
 */
#include "eng/ui/EventSystem.h"

#include <vector>

#include "eng/core/GameObject.h"
#include "eng/input/Input.h"
#include "eng/ui/UiModule.h"

namespace eng::ui {

namespace {

// A component that is not a Behaviour has no enabled state and counts as enabled.
bool Enabled(Component* c) {
  auto* b = dynamic_cast<Behaviour*>(c);
  return !b || b->isActiveAndEnabled();
}

template <class H>
bool HasHandler(const GameObject& go) {
  for (const auto& c : go.components())
    if (dynamic_cast<H*>(c.get()) && Enabled(c.get())) return true;
  return false;
}

// The object at or above `go` that handles H, or null.
template <class H>
GameObject* FindHandler(GameObject* go) {
  for (GameObject* g = go; g;) {
    if (HasHandler<H>(*g)) return g;
    Transform* p = g->transform().parent();
    g = p ? &p->gameObject() : nullptr;
  }
  return nullptr;
}

// Calls `fn` on every enabled H of `go`; handlers may destroy or disable each other meanwhile.
template <class H, class F>
bool Execute(GameObject* go, F fn) {
  if (!go) return false;
  // Gathered before any call, because a handler that adds or removes components would upset the
  // loop over them.
  std::vector<Ref<Component>> targets;
  for (const auto& c : go->components())
    if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  bool any = false;
  for (auto& ref : targets) {
    Component* c = ref.Get();
    if (!c || !Enabled(c)) continue;
    fn(*dynamic_cast<H*>(c));
    any = true;
  }
  return any;
}

}  // namespace

EventSystem& EventSystem::Current() { return World::Current().Module<EventSystem>(); }

GameObject* EventSystem::RaycastTop(Vec2 screen) const {
  auto* ui = World::Current().FindModule<UiModule>();
  if (!ui) return nullptr;
  auto hits = ui->RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverUI(int fingerId) const {
  const auto& touches = World::Current().input().touches();
  // A negative id asks about any touch, or the mouse when there is none; an id that is not down
  // gives false.
  if (fingerId >= 0) {
    for (const Touch& t : touches)
      if (t.fingerId == fingerId) return RaycastTop(t.position) != nullptr;
    return false;
  }
  if (touches.empty()) return RaycastTop(World::Current().input().mousePosition()) != nullptr;
  for (const Touch& t : touches)
    if (RaycastTop(t.position)) return true;
  return false;
}

GameObject* EventSystem::PressedObject(int fingerId) const {
  auto it = pointers_.find(fingerId);
  return it == pointers_.end() ? nullptr : it->second.data.pointerPress.Get();
}

void EventSystem::Press(PointerState& s, Vec2 position) {
  PointerEventData& e = s.data;
  e.position = e.pressPosition = position;
  e.delta = {0, 0};
  e.dragging = false;
  e.eligibleForClick = true;
  e.useDragThreshold = true;
  GameObject* hit = RaycastTop(position);
  e.pointerCurrentRaycast = hit;
  e.rawPointerPress = hit;
  GameObject* press = FindHandler<PointerDownHandler>(hit);
  if (press) Execute<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
  else press = FindHandler<PointerClickHandler>(hit);
  e.pointerPress = press;
  GameObject* drag = FindHandler<DragHandler>(hit);
  e.pointerDrag = drag;
  // Called before any movement, so the handler can clear useDragThreshold to make the drag start
  // on the next move.
  if (drag) Execute<InitializePotentialDragHandler>(drag, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::Move(PointerState& s, Vec2 position) {
  PointerEventData& e = s.data;
  e.delta = position - e.position;
  e.position = position;
  GameObject* drag = e.pointerDrag.Get();
  if (!drag) return;
  const bool moved = e.delta.x != 0 || e.delta.y != 0;
  if (!e.dragging) {
    Vec2 d = position - e.pressPosition;
    // Squared lengths are compared: with a threshold of 10, a move of (6, 8) gives 100 against 100
    // and starts the drag. The distance is from the press point, so slow moves add up.
    if (e.useDragThreshold && d.x * d.x + d.y * d.y < dragThreshold * dragThreshold) return;
    e.dragging = true;
    // The drag takes the pointer: a press on something else (a button in a list) is let go unclicked.
    if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
      Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
      e.eligibleForClick = false;
      e.pointerPress = nullptr;
    }
    Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
    Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(e); });
    return;
  }
  // A finger that holds still sends no OnDrag; the first one above goes out with the begin event
  // regardless.
  if (moved) Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(PointerState& s, Vec2 position) {
  PointerEventData& e = s.data;
  e.delta = position - e.position;
  e.position = position;
  GameObject* hit = RaycastTop(position);
  e.pointerCurrentRaycast = hit;
  if (GameObject* press = e.pointerPress.Get()) {
    Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    // A click needs the release to land on the pressed object or on a child that leaves clicks to
    // it.
    if (e.eligibleForClick && FindHandler<PointerClickHandler>(hit) == press)
      Execute<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
  }
  // Only a drag that was begun gets an end.
  if (GameObject* drag = e.pointerDrag.Get(); drag && e.dragging)
    Execute<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(e); });
  e.dragging = false;
  e.pointerPress = nullptr;
  e.pointerDrag = nullptr;
}

void EventSystem::Process() {
  World& world = World::Current();
  // Copy: handlers may change the scene, never the input of this frame.
  const std::vector<Touch> touches = world.input().touches();
  // Marks still false after the touches are read show which fingers vanished.
  for (auto& [id, s] : pointers_) s.seen = false;
  for (const Touch& t : touches) {
    auto it = pointers_.find(t.fingerId);
    if (t.phase == TouchPhase::Began) {
      // The id is in use again without an end: the old press is finished first, so its object gets
      // its release.
      if (it != pointers_.end()) Release(it->second, it->second.data.position);
      PointerState& s = pointers_[t.fingerId];
      s = PointerState{};
      s.data.pointerId = t.fingerId;
      s.seen = true;
      Press(s, t.position);
      continue;
    }
    if (it == pointers_.end()) continue;  // went down before the UI existed
    PointerState& s = it->second;
    s.seen = true;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      // The last stretch reaches the drag handler before the drag ends.
      if (t.position != s.data.position) Move(s, t.position);
      Release(s, t.position);
      pointers_.erase(it);
    } else {
      Move(s, t.position);
    }
  }
  // A touch that vanished without ending is let go where it was last seen.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (!it->second.seen) {
      Release(it->second, it->second.data.position);
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng::ui
