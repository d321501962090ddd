#pragma once
// An on-screen stick that appears where the finger goes down inside its area: the background
// jumps under the finger, the knob follows it within a radius, and the axes read -1..1.
// The object's box is the touch area (give it a graphic, transparent is fine, to be hit).
#include "eng/core/Component.h"
#include "eng/core/Ref.h"
#include "eng/ui/PointerEvents.h"

namespace eng::ui {

class RectTransform;

class FloatingJoystick : public Behaviour,
                         public PointerDownHandler,
                         public PointerUpHandler,
                         public InitializePotentialDragHandler,
                         public DragHandler {
 public:
  /// The ring that appears under the finger; a child of this object. Hidden while released.
  Ref<RectTransform> background;
  /// The knob; a child of the background, centred on it at rest.
  Ref<RectTransform> handle;
  /// The knob's reach as a fraction of the background's half width.
  float handleRange = 1.0f;
  /// Deflections shorter than this (0..1) read as zero.
  float deadZone = 0.0f;

  /// -1 (left) .. 1 (right).
  float Horizontal() const { return input_.x; }
  /// -1 (down) .. 1 (up).
  float Vertical() const { return input_.y; }
  /// Both axes; its length is at most 1.
  Vec2 Direction() const { return input_; }
  bool isHeld() const { return pointer_ >= 0; }
  /// Lets go: axes zero, knob centred, background hidden.
  void Release();
  /// The same release, under the name the game's controls call it by.
  void TurnOfJoystick() { Release(); }
  /// The knob's reach in canvas units.
  float Radius() const;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  void Follow(Vec2 screen);
  Vec2 input_{0, 0};
  int pointer_ = -1;
};

}  // namespace eng::ui
