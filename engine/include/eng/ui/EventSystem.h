#pragma once
// Routes touches (the mouse is touch 0) to the UI: the topmost raycast target under a pointer
// takes its press; release over the same target clicks; movement past a threshold starts a drag.
// Runs once a frame after Update (the world's AfterUpdate), after the UI layout.
#include <map>
#include <vector>

#include "eng/core/World.h"
#include "eng/ui/PointerEvents.h"

namespace eng::ui {

class EventSystem final : public WorldModule {
 public:
  /// The current world's event system (created on first use).
  static EventSystem& Current();

  /// Right after the UI module's layout pass.
  int Order() const override { return 111; }
  void AfterUpdate() override { Process(); }

  /// Screen pixels a pointer travels before a drag starts.
  float dragThreshold = 10.0f;

  /// Reads this frame's touches and sends the pointer events. Called each frame.
  void Process();
  /// True when pointer `fingerId` (any touch, else the mouse, when -1) is over a UI raycast target now.
  bool IsPointerOverUI(int fingerId = -1) const;
  /// The topmost raycast target at `screen` pixels, or null.
  GameObject* RaycastTop(Vec2 screen) const;
  /// The object currently pressed by `fingerId`, or null.
  GameObject* PressedObject(int fingerId) const;

 private:
  struct PointerState {
    PointerEventData data;
    bool seen = false;
  };
  void Press(PointerState& s, Vec2 position);
  void Move(PointerState& s, Vec2 position);
  void Release(PointerState& s, Vec2 position);
  std::map<int, PointerState> pointers_;
};

}  // namespace eng::ui
