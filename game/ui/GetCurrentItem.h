#pragma once
// GetCurrentItem: the album row's selection area. Each icon carries a 2D collider, so the icon
// the row scrolls into the area enters its trigger and becomes the one shown large.
#include "eng/core/Component.h"
#include "eng/core/Ref.h"

class ButtonItem;

class GetCurrentItem : public eng::Behaviour {
 public:
  eng::Ref<ButtonItem> CurrentItem;  // the icon that last entered the area

 protected:
  void OnTriggerEnter2D(eng::Collider2D& other) override;
};
