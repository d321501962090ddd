#pragma once
// What a pointer (a finger or the mouse) tells the UI, and the small interfaces a component
// implements to hear it. The event system finds the handler on the object under the pointer
// or the nearest parent that has one, and calls every enabled handler of that object.
#include "eng/core/Math.h"
#include "eng/core/Ref.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

struct PointerEventData {
  int pointerId = 0;           // the touch's finger id
  Vec2 position{0, 0};         // screen pixels
  Vec2 delta{0, 0};            // since the last event, pixels
  Vec2 pressPosition{0, 0};    // screen pixels where the press began
  Ref<GameObject> pointerCurrentRaycast;  // topmost hit now
  Ref<GameObject> pointerPress;           // the object handling the press (null once a drag took over)
  Ref<GameObject> rawPointerPress;        // what was hit at the press
  Ref<GameObject> pointerDrag;            // the object handling drags
  bool dragging = false;
  bool eligibleForClick = false;
  /// A potential-drag handler may clear this to start dragging at the first movement.
  bool useDragThreshold = true;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
/// Called on release over the object that took the press, unless a drag took it over.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
/// Called at the press on the object that will receive drags.
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace eng::ui
