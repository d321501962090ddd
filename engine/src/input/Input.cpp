/*
 * Turns queued pointer and key events into per-frame input state, and answers the game's queries
 * from it. Events only accumulate until EndFrameInput, which replays them in arrival order,
 * updates held pointers and keys, and rebuilds the touch list. BeginFrame must run before it each
 * frame to clear the previous frame's presses and releases. The static queries read the current
 * World's state, and ScriptedInput feeds timed actions into the same queues as live events.
 */
#include "eng/input/Input.h"

#include <algorithm>

#include "eng/core/Log.h"
#include "eng/core/World.h"

namespace eng {

void InputState::PointerDown(int id, Vec2 p) { raw_.push_back({RawEvent::Down, id, p}); }
void InputState::PointerMove(int id, Vec2 p) { raw_.push_back({RawEvent::Move, id, p}); }
void InputState::PointerUp(int id, Vec2 p) { raw_.push_back({RawEvent::Up, id, p}); }
// Stored one higher so the sign can carry the direction even for key 0: down is 1, up is -1.
void InputState::KeyDown(int key) { keyEvents_.push_back(key + 1); }
void InputState::KeyUp(int key) { keyEvents_.push_back(-(key + 1)); }

void InputState::Feed(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Down: PointerDown(e.id, e.position); break;
    case InputEvent::Move: PointerMove(e.id, e.position); break;
    case InputEvent::Up: PointerUp(e.id, e.position); break;
    case InputEvent::KeyDown: KeyDown(e.id); break;
    case InputEvent::KeyUp: KeyUp(e.id); break;
  }
}

// Copies the queues without consuming them. Pointer events come first, then keys, so the order
// between the two kinds is not kept.
std::vector<InputEvent> InputState::Waiting() const {
  std::vector<InputEvent> out;
  for (const RawEvent& r : raw_) {
    const InputEvent::Kind kind = r.kind == RawEvent::Down ? InputEvent::Down
                                  : r.kind == RawEvent::Move ? InputEvent::Move
                                                             : InputEvent::Up;
    out.push_back({kind, r.id, r.position});
  }
  for (int k : keyEvents_) out.push_back({k > 0 ? InputEvent::KeyDown : InputEvent::KeyUp, k > 0 ? k - 1 : -k - 1});
  return out;
}

void InputState::BeginFrame() {
  // Drop what ended last frame; what is still down becomes stationary until it moves.
  std::erase_if(pointers_, [](const Pointer& p) { return !p.down && !p.endedPending; });
  mousePressed_ = mouseReleased_ = false;
  keysPressed_.clear();
}

void InputState::EndFrameInput() {
  for (const RawEvent& e : raw_) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == e.id; });
    // Updated for every mouse event, so the position follows the mouse even with no button held.
    if (e.id == kMouseId) mousePos_ = e.position;
    switch (e.kind) {
      case RawEvent::Down:
        // A Down for an id still held changes nothing; an id that has ended starts over as a new
        // pointer.
        if (it == pointers_.end() || !it->down) {
          if (it != pointers_.end()) pointers_.erase(it);
          pointers_.push_back({e.id, e.position, e.position});
        }
        if (e.id == kMouseId) {
          mouseDown_ = true;
          mousePressed_ = true;
        }
        break;
      case RawEvent::Move:
        if (it != pointers_.end() && it->down) it->position = e.position;
        break;
      case RawEvent::Up:
        if (it != pointers_.end() && it->down) {
          it->position = e.position;
          it->down = false;
          it->endedPending = true;
        }
        if (e.id == kMouseId && mouseDown_) {
          mouseDown_ = false;
          mouseReleased_ = true;
        }
        break;
    }
  }
  raw_.clear();
  for (int k : keyEvents_) {
    if (k > 0) {
      if (std::find(keys_.begin(), keys_.end(), k - 1) == keys_.end()) keys_.push_back(k - 1);
      // Recorded apart from keys_, so a key pressed and released within one frame still counts as
      // pressed that frame.
      keysPressed_.push_back(k - 1);
    } else {
      std::erase(keys_, -k - 1);
    }
  }
  keyEvents_.clear();

  touches_.clear();
  int nextFinger = 0;
  for (Pointer& p : pointers_) {
    if (p.id == kMouseId && !mouseAsTouch_) continue;
    Touch t;
    t.fingerId = p.id == kMouseId ? 0 : p.id;
    nextFinger = std::max(nextFinger, t.fingerId + 1);
    t.position = p.position;
    // Measured from the last reported position, so several moves in a frame add up: from x 10
    // through 12 to 15 gives 5.
    t.deltaPosition = p.position - p.lastReported;
    if (p.began) {
      // A tap that went down and up within one frame is still seen as Began first.
      t.phase = TouchPhase::Began;
      t.deltaPosition = {0, 0};
      p.began = false;
    } else if (p.endedPending) {
      t.phase = TouchPhase::Ended;
      // Cleared only once Ended is reported. A tap within one frame reports Began now, survives
      // the next BeginFrame through this flag, reports Ended, and is dropped by the BeginFrame
      // after that.
      p.endedPending = false;
    } else {
      t.phase = (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    p.lastReported = p.position;
    touches_.push_back(t);
  }
  (void)nextFinger;
}

bool InputState::key(int k) const { return std::find(keys_.begin(), keys_.end(), k) != keys_.end(); }
bool InputState::keyPressedThisFrame(int k) const {
  return std::find(keysPressed_.begin(), keysPressed_.end(), k) != keysPressed_.end();
}

namespace {
InputState& In() { return World::Current().input(); }
}  // namespace

namespace {
// While game input is held the game sees no touches, which also switches off the touch half of the
// mouse button queries.
const std::vector<Touch>& GameTouches() {
  static const std::vector<Touch> none;
  return In().gameInputHeld() ? none : In().touches();
}
}  // namespace

int Input::touchCount() { return static_cast<int>(GameTouches().size()); }
Touch Input::GetTouch(int index) {
  const auto& t = GameTouches();
  if (index < 0 || index >= static_cast<int>(t.size())) {
    Log::Error("Input::GetTouch: index ", index, " out of range (", t.size(), " touches)");
    return {};
  }
  return t[static_cast<size_t>(index)];
}
// Button 0 is also driven by the first touch, so code written for a mouse works with a finger.
bool Input::GetMouseButton(int b) { return (!In().gameInputHeld() && In().mouseHeld(b)) || (b == 0 && touchCount() > 0 && GetTouch(0).phase != TouchPhase::Ended); }
bool Input::GetMouseButtonDown(int b) { return (!In().gameInputHeld() && In().mousePressedThisFrame(b)) || (b == 0 && touchCount() > 0 && GetTouch(0).phase == TouchPhase::Began); }
bool Input::GetMouseButtonUp(int b) { return (!In().gameInputHeld() && In().mouseReleasedThisFrame(b)) || (b == 0 && touchCount() > 0 && GetTouch(0).phase == TouchPhase::Ended); }
Vec2 Input::mousePosition() {
  if (touchCount() > 0) return GetTouch(0).position;
  return In().mousePosition();
}
bool Input::GetKey(int key) { return In().key(key); }
bool Input::GetKeyDown(int key) { return In().keyPressedThisFrame(key); }

// With frame 10 and frames 4, Down falls on 10, quarter-step moves on 11 to 14, and Up on 15. At
// least one step is forced, which keeps the division valid.
void ScriptedInput::Swipe(long frame, Vec2 from, Vec2 to, int frames, int id) {
  frames = std::max(frames, 1);
  Down(frame, from, id);
  for (int i = 1; i <= frames; ++i) Move(frame + i, from + (to - from) * (float(i) / float(frames)), id);
  Up(frame + frames + 1, to, id);
}

void ScriptedInput::Feed(InputState& input, long frame) {
  for (const Action& a : actions_) {
    if (a.frame != frame) continue;
    switch (a.kind) {
      case Action::Down: input.PointerDown(a.id, a.position); break;
      case Action::Move: input.PointerMove(a.id, a.position); break;
      case Action::Up: input.PointerUp(a.id, a.position); break;
    }
  }
  // Earlier frames are removed too, so actions for a frame that was never fed are dropped, not
  // sent late.
  std::erase_if(actions_, [frame](const Action& a) { return a.frame <= frame; });
}

}  // namespace eng
