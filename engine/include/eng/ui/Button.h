#pragma once
// A pressable control: it tints its target graphic (dimmed when not interactable, darker while
// held), shrinks a little while held, and fires onClick when released over itself.
#include "eng/core/Event.h"
#include "eng/core/Ref.h"
#include "eng/ui/Graphic.h"
#include "eng/ui/PointerEvents.h"

namespace eng::ui {

class Button : public Behaviour, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  Event<> onClick;
  /// The graphic it tints; the object's own graphic when null.
  Ref<Graphic> targetGraphic;
  Vec4 normalColor{1, 1, 1, 1};
  Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
  Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Scale factor while held (1 turns it off).
  float pressedScale = 0.95f;

  bool interactable() const { return interactable_; }
  /// false dims the target graphic and ignores presses; a held press is let go unclicked.
  void SetInteractable(bool on);
  /// Interactable, enabled, active, and every canvas group above allows interaction.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  void RefreshVisual();
  void EndPress();
  bool interactable_ = true;
  bool pressed_ = false;
  Vec3 restScale_{1, 1, 1};
};

}  // namespace eng::ui
